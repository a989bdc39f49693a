#pragma once

#include <array>
#include <functional>
#include <string>

#include "core/EventManager.h"
#include "core/EventNames.h"
#include "data/ColorSO.h"
#include "gameplay/CarSprayPainter.h"
#include "gameplay/ColorContainer.h"
#include "gameplay/IndicatorHandle.h"
#include "gameplay/InputHandler.h"
#include "gameplay/SprayPainter.h"
#include "gameplay/TapVolumeInput.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "presentation/CameraHandle.h"
#include "support/BusRecorder.h"
#include "support/InterfaceTest.h"

namespace tarnwick {

// The spraying corner of the paint shop, built in code: the bus, the touch input and the tap
// input; an interface with one button along the bottom of the screen (screen pixels 0..1080 x
// 0..200); the camera rig at (0, 0, -10) looking along +z, with the main camera and the idle
// hint; the car at the origin; three colour containers in a row in front of the camera; the car
// gun at (3, 0, -2) and the sticker gun (switched off) at (2, 0, -2), each with a socket for
// the containers, spray jets, smoke and body materials.
//
// A test changes what it needs, then calls Open(): the scene loads and the level is playing.
class SprayShopTest : public InterfaceTest {
protected:
    static constexpr int kContainers = 3;

    SprayShopTest() {
        bus = &Create("EventManager").AddComponent<EventManager>();
        recorder.Attach(*bus);
        Create("InputHandler").AddComponent<InputHandler>();
        Create("TapVolumeInput").AddComponent<TapVolumeInput>();
        BuildInterface();
        BuildCameraRig();
        car = &Create("Car");
        BuildCarGun();
        BuildStickerGun();
        BuildContainers();
        MakeColors();
    }

    // Loads the scene and starts the level: the touch input now reads the play area.
    void Open() {
        Load();
        Step();
        EventManager::TriggerEvent(EventNames::GameplayStarted);
    }

    // What the containers' appear animation and the director do: show them, make them tappable.
    void BringContainersIn() {
        for (ColorContainer* container : containers) {
            container->gameObject().SetActive(true);
            container->myCollider->SetEnabled(true);
        }
    }

    // Where the object stands on the screen, in pixels.
    Vector2 ScreenPointOf(const GameObject& object) {
        Vector3 point = camera->WorldToScreenPoint(object.transform().position());
        return {point.x, point.y};
    }

    // Steps until the test holds, at most the given frames; answers the frames stepped.
    int StepUntil(const std::function<bool()>& done, int maxFrames = 1000) {
        for (int frame = 1; frame <= maxFrames; ++frame) {
            Step();
            if (done()) return frame;
        }
        ADD_FAILURE() << "not reached within " << maxFrames << " frames";
        return maxFrames;
    }

    // The container takes the colour and is sent to the gun; steps until it is on it.
    void AttachWithColor(ColorContainer& container, ColorSO& color) {
        container.PickedAColor(color);
        container.SelectColorContainer();
        // Its one routine ends as it announces its arrival.
        StepUntil([&] { return container.runningRoutineCount() == 0; });
    }

    void CarGunAppears() {
        carGun->SprayerAppear();
        StepUntil([&] { return carGun->matToSpray != nullptr; });
    }

    // How many times the event was raised (plain channel) or "Channel:name" was.
    int Count(std::string_view event) const {
        int count = 0;
        for (const std::string& each : recorder.events)
            count += each == event ? 1 : 0;
        return count;
    }

    // Warning lines that name the object.
    int WarningsAbout(std::string_view name) const {
        int count = 0;
        for (const CapturingLog::Line& line : world.log.lines())
            count += line.level == LogLevel::Warning && line.text.find(name) != std::string::npos;
        return count;
    }

    const InputHandler::Shared& touch() const { return InputHandler::State(); }

    // A point of the play area, above the car, clear of the button and of every container.
    static constexpr Vector2 kPlayArea{540, 1700};
    static constexpr Vector2 kButton{540, 100};
    static constexpr Color kGunBody{0.2f, 0.4f, 0.6f, 1.0f};

    EventManager* bus = nullptr;
    BusRecorder recorder;

    Camera* camera = nullptr;
    CameraHandle* rig = nullptr;
    IndicatorHandle* indicator = nullptr;
    GameObject* hint = nullptr;
    GameObject* car = nullptr;

    CarSprayPainter* carGun = nullptr;
    GameObject* carGunSocket = nullptr;
    ParticleSystem* rightJet = nullptr;
    ParticleSystem* leftJet = nullptr;
    ParticleSystem* carSmoke = nullptr;
    GameObject* gunContainer = nullptr;
    MeshRenderer* gunContainerRenderer = nullptr;
    std::array<Material, 3> gunContainerMaterials;
    Material carGunBody{"Lit"};
    Material carGunBody2{"Lit"};
    Material carFill{"Paint"};

    SprayPainter* stickerGun = nullptr;
    GameObject* stickerGunSocket = nullptr;
    ParticleSystem* stickerJet = nullptr;
    Material stickerGunBody{"Lit"};
    Material stickerGunBody2{"Lit"};
    Material stickerFillRight{"Paint"};
    Material stickerFillLeft{"Paint"};

    GameObject* containersRig = nullptr;
    GameObject* offScreen = nullptr;
    std::array<ColorContainer*, kContainers> containers{};
    std::array<Material, kContainers> containerMaterials{Material("Paint"), Material("Paint"),
                                                         Material("Paint")};

    ColorSO red;
    ColorSO green;
    ColorSO blue;

private:
    void BuildInterface() {
        GameObject& canvas = MakeCanvas("Canvas");
        Place(canvas, 0, 0, 1080, 1920);
        MakeImage("Button", canvas, 0, 0, 1080, 200);
    }

    void BuildCameraRig() {
        GameObject& object = Create("Camera Rig");
        object.transform().SetPosition({0, 0, -10});
        camera = &object.AddComponent<Camera>();
        camera->isMain = true;
        rig = &object.AddComponent<CameraHandle>();
        GameObject& handle = Create("Idle Hint", &object.transform());
        indicator = &handle.AddComponent<IndicatorHandle>();
        hint = &Create("Hand", &handle.transform());
        hint->SetActive(false);
        indicator->indicatorObject = hint;
    }

    static ParticleSystem& Effect(GameObject& object) {
        ParticleSystem& effect = object.AddComponent<ParticleSystem>();
        effect.playOnAwake = false;
        effect.startLifetime = {0.5f, 0.5f};
        effect.rateOverTime = 30.0f;
        effect.maxParticles = 100;
        return effect;
    }

    void BuildCarGun() {
        GameObject& gun = Create("Car Gun");
        gun.transform().SetPosition({3, 0, -2});
        carGun = &gun.AddComponent<CarSprayPainter>();
        carGunSocket = &Create("Car Gun Socket", &gun.transform());
        carGunSocket->transform().SetLocalPosition({0, 0.5f, 0});
        rightJet = &Effect(Create("Right Jet", &gun.transform()));
        leftJet = &Effect(Create("Left Jet", &gun.transform()));
        carSmoke = &Effect(Create("Smoke", &gun.transform()));
        gunContainer = &Create("Gun Container", &gun.transform());
        GameObject& mesh = Create("Container Mesh", &gunContainer->transform());
        gunContainerRenderer = &mesh.AddComponent<MeshRenderer>();
        gunContainerRenderer->sharedMaterials = {
            &gunContainerMaterials[0], &gunContainerMaterials[1], &gunContainerMaterials[2]};
        carGunBody.SetColor("_BaseColor", kGunBody);
        carGunBody2.SetColor("_BaseColor", {0.9f, 0.8f, 0.7f, 1.0f});
        carGun->sprayGunMat = &carGunBody;
        carGun->sprayGunMat2 = &carGunBody2;
        carGun->appearDisappearSpeed = 2.0f;
        carGun->paintSpeed = 3.0f;
        carGun->sprayRightParentSystem = rightJet;
        carGun->sprayLeftParentSystem = leftJet;
        carGun->spraySmokeParticles = {carSmoke};
        carGun->RightGunColorContainer = gunContainer;
        carGun->fillMat = &carFill;
        rig->objectToRotateAround = &car->transform();
    }

    void BuildStickerGun() {
        GameObject& gun = Create("Sticker Gun");
        gun.transform().SetPosition({2, 0, -2});
        stickerGun = &gun.AddComponent<SprayPainter>();
        stickerJet = &Effect(Create("Sticker Jet", &gun.transform()));
        stickerGunSocket = &Create("Sticker Gun Socket", &gun.transform());
        stickerGunSocket->transform().SetLocalPosition({0, 0.5f, 0});
        stickerGunBody.SetColor("_BaseColor", kGunBody);
        stickerGunBody2.SetColor("_BaseColor", kGunBody);
        stickerGun->sprayGunMat = &stickerGunBody;
        stickerGun->sprayGunMat2 = &stickerGunBody2;
        stickerGun->appearDisappearSpeed = 2.0f;
        stickerGun->paintSpeed = 2.0f;
        stickerGun->fillMatRight = &stickerFillRight;
        stickerGun->fillMatLeft = &stickerFillLeft;
        gun.SetActive(false);
    }

    void BuildContainers() {
        containersRig = &Create("Containers");
        containersRig->transform().SetPosition({0, -1, -6});
        rig->colorContainersRig = &containersRig->transform();
        offScreen = &Create("Off Screen");
        offScreen->transform().SetPositionAndRotation({0, -6, -6}, Quaternion::Euler(0, 90, 0));
        for (int i = 0; i < kContainers; ++i) {
            GameObject& object =
                Create("Container " + std::to_string(i + 1), &containersRig->transform());
            object.transform().SetLocalPosition({static_cast<float>(i - 1), 0, 0});
            object.AddComponent<BoxCollider>().size = {0.5f, 0.5f, 0.5f};
            Effect(Create("Glow", &object.transform())).playOnAwake = true;
            ColorContainer& container = object.AddComponent<ColorContainer>();
            container.attachSpeed = 6.0f;
            container.offScreenPos = &offScreen->transform();
            container.localCarSprayAttachLocation = &carGunSocket->transform();
            container.localStickerSprayAttachLocation = &stickerGunSocket->transform();
            container.myMat = &containerMaterials[static_cast<std::size_t>(i)];
            container.properties.colorSO = &red;
            containers[static_cast<std::size_t>(i)] = &container;
        }
    }

    void MakeColors() {
        red.name = "Red";
        red.hue = 0;
        red.saturaion = 1;
        red.SprayColor = {1, 0, 0, 1};
        green.name = "Green";
        green.hue = 120;
        green.saturaion = 0.8f;
        green.SprayColor = {0, 1, 0, 1};
        blue.name = "Blue";
        blue.hue = 240;
        blue.saturaion = 0.6f;
        blue.SprayColor = {0, 0, 1, 1};
    }
};

}  // namespace tarnwick
