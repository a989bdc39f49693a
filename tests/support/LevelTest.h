#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameManager.h"
#include "data/LevelReference.h"
#include "data/SaveManager.h"
#include "gameplay/LaserBeam.h"
#include "gameplay/LevelManager.h"
#include "gameplay/OutlinePointsCreator.h"
#include "gameplay/StickerRemover.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/Timeline.h"
#include "platform/animation/TimelinePlayer.h"
#include "platform/math/Stepping.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "presentation/AnimationsManager.h"
#include "support/SprayShopTest.h"
#include "testing/UvMeshes.h"

namespace tarnwick {

// How a test car differs from the usual one.
struct CarOptions {
    Vector3 sprayCameraZoomPos{0.5f, 1.0f, 27.0f};
    bool filmAnimators = true;
    bool leftSurfaceActive = true;
    // Each film carries the remover that peels it.
    bool filmRemovers = true;
};

// One level's paint shop, built in code over the spraying corner: the game manager; the
// director with the spotlight, the turntable (the car base, carrying the car at the origin),
// the container rig's animator (its "ColorsAppear" brings the containers in), the win effect,
// the cut-trail material and the car's exit on its timeline player; the laser gun with its
// trail and the outline creator; and the level sequencer, its five car parents under the car.
//
// Car definitions are made of templates in the prefab library: a body with two tyre smokes
// (and a spare one switched off), two sticker surfaces, and two films, each film with an
// animator and its own sticker remover. `cars` holds 11 entries, entry 10 the "Roadster".
//
// Frames last 1/64 s, exact in binary, so each wait of the director ends on its very frame.
class LevelTest : public SprayShopTest {
protected:
    static constexpr float kTick = 1.0f / 64.0f;
    static constexpr int kCars = 11;

    LevelTest() {
        game = &Create("GameManager").AddComponent<GameManager>(4, 1.0f);
        BuildMoves();
        BuildTurntable();
        BuildLaser();
        BuildDirector();
        BuildSequencer();
        roadster = &MakeCar("Roadster");
        for (int i = 0; i < kCars - 1; ++i)
            sequencer->cars.push_back(&MakeCar("Filler " + std::to_string(i)));
        sequencer->cars.push_back(roadster);
        bus->SetTrace([this](std::string_view channel, std::string_view name) {
            std::string label = channel == "none" ? std::string(name)
                                                  : std::string(channel) + ":" + std::string(name);
            recorder.events.push_back(label);
            raised.push_back({std::move(label), runtime.time().time()});
        });
    }

    // A saved game: the start-up hands the level to the garages, which this shop has not, so
    // nothing starts until the test says.
    void OpenSavedGame() {
        world.settings.SetString(SaveManager::CURRENT_CAR, "0,0");
        world.settings.ClearWrites();
        Load();
    }

    // The first run: the game manager builds the first car and starts it in the first frame.
    void OpenFirstRun() { Load(); }

    // Each frame, then the test's probe of it, if any.
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            Step(1, kTick);
            if (everyTick) everyTick();
        }
    }
    // Ticks until the game time reaches the given second.
    void TickUntil(double seconds) {
        while (runtime.time().time() < seconds)
            Tick();
    }
    // Ticks until the event has been raised, at most a minute of game time.
    void TickUntilRaised(std::string_view event) {
        for (int frame = 0; frame < 64 * 60 && TimeOf(event) < 0.0; ++frame)
            Tick();
        ASSERT_GE(TimeOf(event), 0.0) << event << " never raised";
    }
    // The game time of the nth raise of the event, or -1.
    double TimeOf(std::string_view event, int nth = 1) const {
        for (const Raised& each : raised) {
            if (each.name == event && --nth == 0) return each.time;
        }
        return -1.0;
    }
    double Now() const { return runtime.time().time(); }

    LevelReference& MakeCar(const std::string& name, CarOptions options = {}) {
        auto car = std::make_unique<LevelReference>();
        car->_carTemplate = &Body(name + " Body");
        car->_carFilledRightSideTemplate = &Surface(name + " Right Surface");
        GameObject& left = Surface(name + " Left Surface");
        left.SetActive(options.leftSurfaceActive);
        car->_carFilledLeftSideTemplate = &left;
        car->_carAnimatedRightSideTemplate = &Film(name + " Right Film", Side::Right, options);
        car->_carAnimatedLeftSideTemplate = &Film(name + " Left Film", Side::Left, options);
        car->sprayCameraZoomPos = options.sprayCameraZoomPos;
        definitions.push_back(std::move(car));
        return *definitions.back();
    }

    // The live clones of the car in the shop, by the working record.
    GameObject* Body() const { return record._carTemplate.Get(); }
    GameObject* RightSurface() const { return record._carFilledRightSideTemplate.Get(); }
    GameObject* LeftSurface() const { return record._carFilledLeftSideTemplate.Get(); }
    GameObject* RightFilm() const { return record._carAnimatedRightSideTemplate.Get(); }
    GameObject* LeftFilm() const { return record._carAnimatedLeftSideTemplate.Get(); }

    int WarningsNaming(std::string_view text) const {
        int count = 0;
        for (const CapturingLog::Line& line : world.log.lines())
            count += line.level == LogLevel::Warning && line.text.find(text) != std::string::npos;
        return count;
    }

    // A swipe over the play area the way that peels the side's film (to the left for the
    // right-hand film); the remover takes it off after a quarter of a second of it.
    void SwipeFilmOff(Side side) {
        const float way = side == Side::Right ? -1.0f : 1.0f;
        world.input.Press(kPlayArea).MoveTo(kPlayArea + Vector2{way * 300.0f, 0.0f}, 30).Lift();
        Tick(34);
    }

    struct Raised {
        std::string name;
        double time;
    };
    std::vector<Raised> raised;
    std::function<void()> everyTick;

    GameManager* game = nullptr;
    AnimationsManager* director = nullptr;
    TimelinePlayer* exitPlayer = nullptr;
    LevelManager* sequencer = nullptr;
    LevelReference record;
    std::vector<std::unique_ptr<LevelReference>> definitions;
    LevelReference* roadster = nullptr;

    Animator* spotLight = nullptr;
    Animator* carBase = nullptr;
    Animator* rigAnimator = nullptr;
    ParticleSystem* win = nullptr;
    GameObject* carSprayView = nullptr;
    GameObject* carMeshParent = nullptr;
    GameObject* filledRightParent = nullptr;
    GameObject* filledLeftParent = nullptr;
    GameObject* filmRightParent = nullptr;
    GameObject* filmLeftParent = nullptr;
    LaserBeam* laser = nullptr;
    GameObject* laserTrail = nullptr;
    OutlinePointsCreator* outline = nullptr;

    AnimatorController spotMoves{"Spot Light"};
    AnimatorController baseMoves{"Car Base"};
    AnimatorController rigMoves{"Containers"};
    AnimatorController filmMoves{"Film"};
    AnimationClip containersAppear{"Containers Appear", 2.0f};
    Timeline exit{"Car Exit", 5.0f};
    static constexpr Vector3 kDrivenOut{0.0f, 0.0f, -20.0f};

    Mesh panel = DiagonalSquare();
    Material bodyPaint{"Paint", "Body"};
    Material surfacePaint{"Paint", "Sticker Fill"};
    Material filmLook{"Silhouette", "Film"};
    Material trailLook{"Unlit", "Cut Trail"};
    Material laserBody{"Lit", "Laser"};
    Material laserGlass{"Lit", "Laser Glass"};
    static constexpr Color kTrail{0.9f, 0.2f, 0.1f, 0.0f};

private:
    void BuildMoves() {
        spotMoves.AddEmptyState("Dark", 1.0f);
        spotMoves.AddEmptyState("SpotLightAppear", 1.0f);
        spotMoves.AddEmptyState("SpotLightDisappear", 1.0f);
        for (const char* state :
             {"Idle", "CarBaseAppear", "Base180Rotate", "Base360Rotate", "CarBaseGroundLevel"})
            baseMoves.AddEmptyState(state, 1.0f);
        for (int i = 0; i < kContainers; ++i)
            containersAppear.AddTrack("Container " + std::to_string(i + 1),
                                      AnimatedProperty::Active, {{{0.0f, true}}});
        rigMoves.AddEmptyState("Hidden", 1.0f);
        rigMoves.AddState("Appear", &containersAppear);
        rigMoves.AddTrigger("ColorsAppear", "Appear");
        for (const char* state : {"Idle", "StickerAppear", "StickerDisappear"})
            filmMoves.AddEmptyState(state, 1.0f);
    }

    void BuildTurntable() {
        spotLight = &Create("Spot Light").AddComponent<Animator>();
        spotLight->controller = &spotMoves;
        GameObject& base = Create("Car Base");
        carBase = &base.AddComponent<Animator>();
        carBase->controller = &baseMoves;
        car->transform().SetParent(&base.transform());
        carMeshParent = &Create("Car Mesh", &car->transform());
        filledRightParent = &Create("Filled Right", &car->transform());
        filledLeftParent = &Create("Filled Left", &car->transform());
        filmRightParent = &Create("Film Right", &car->transform());
        filmLeftParent = &Create("Film Left", &car->transform());
        rigAnimator = &containersRig->AddComponent<Animator>();
        rigAnimator->controller = &rigMoves;
        rigAnimator->SetEnabled(false);
        win = &Create("Win Effect").AddComponent<ParticleSystem>();
        win->playOnAwake = false;
        carSprayView = &Create("Car Spray View");
        carSprayView->transform().SetPositionAndRotation({-3, 1, -7}, Quaternion::Euler(0, 20, 0));
        rig->rotationSpeed = 40.0f;
        rig->zoomSpeed = 4.0f;
    }

    void BuildLaser() {
        GameObject& offScreenPlace = Create("Laser Parking");
        offScreenPlace.transform().SetPosition({0, -100, 0});
        GameObject& markers = Create("Trail Markers");
        for (int i = 0; i < 8; ++i)
            Create("Marker " + std::to_string(i), &markers.transform());
        GameObject& anchor = Create("Anchor");
        Create("Sparks", &anchor.transform());
        outline = &Create("Outline").AddComponent<OutlinePointsCreator>();
        outline->pointAdjustingOffset = &filledRightParent->transform();
        laserTrail = &Create("Laser Trail");
        laserTrail->AddComponent<LineRenderer>();
        laserTrail->SetActive(false);
        GameObject& gun = Create("Laser Gun");
        gun.AddComponent<LineRenderer>();
        laser = &gun.AddComponent<LaserBeam>();
        laser->offScreenPosition = &offScreenPlace.transform();
        laser->anchor = &anchor.transform();
        laser->laserNozzle = &Create("Nozzle", &gun.transform()).transform();
        laser->laserGunMat = &laserBody;
        laser->laserGunMat2 = &laserGlass;
        laser->laserTrajectoryEffectPoolParent = &markers;
        laser->outlinePointsCreator = outline;
        laser->trailLR = laserTrail->GetComponent<LineRenderer>();
        trailLook.SetColor("_Color", kTrail);
    }

    void BuildDirector() {
        GameObject& object = Create("Director");
        director = &object.AddComponent<AnimationsManager>();
        exitPlayer = &object.AddComponent<TimelinePlayer>();
        exit.AddTrack("Drive", AnimatedProperty::LocalPosition,
                      {{{0.0f, Vector3::zero}, {5.0f, kDrivenOut}}});
        exitPlayer->timeline = &exit;
        exitPlayer->bindings = {{&carBase->transform(), nullptr}};
        director->carSprayCameraLocation = &carSprayView->transform();
        director->winParticles = win;
        director->spotLightAnimator = spotLight;
        director->carBaseAnimator = carBase;
        director->colorContainersAnimator = rigAnimator;
        director->laserGun = laser;
        director->stickerSprayGun = stickerGun;
        director->carSprayGun = carGun;
        director->LineRendererMaterial = &trailLook;
    }

    void BuildSequencer() {
        sequencer = &Create("Level").AddComponent<LevelManager>();
        sequencer->currentLevelReferenceSO = &record;
        sequencer->carParent = &car->transform();
        sequencer->carMeshParent = &carMeshParent->transform();
        sequencer->carFilledSideRightParent = &filledRightParent->transform();
        sequencer->carFilledSideLeftParent = &filledLeftParent->transform();
        sequencer->carSilhoutteRightSideParent = &filmRightParent->transform();
        sequencer->carSilhoutteLeftSideParent = &filmLeftParent->transform();
        sequencer->laserTrail = laserTrail;
        sequencer->laserGun = &laser->gameObject();
        sequencer->sprayGun = stickerGun;
        sequencer->carSprayGun = carGun;
        for (ColorContainer* container : containers)
            sequencer->colorContainers.emplace_back(container);
    }

    GameObject& Template(const std::string& name, Transform* parent = nullptr) {
        return runtime.prefabs().CreateObject(name, parent);
    }

    GameObject& Body(const std::string& name) {
        GameObject& body = Template(name);
        MeshRenderer& renderer = body.AddComponent<MeshRenderer>();
        renderer.mesh = &panel;
        renderer.sharedMaterials = {&bodyPaint};
        for (const char* wheel : {"Smoke Left", "Smoke Right", "Spare Smoke"}) {
            GameObject& smoke = Template(wheel, &body.transform());
            smoke.AddComponent<ParticleSystem>().maxParticles = 50;
        }
        body.transform().GetChild(2).gameObject().SetActive(false);
        return body;
    }

    // The renderer sits one level down, as an imported model has it.
    GameObject& Surface(const std::string& name) {
        GameObject& surface = Template(name);
        MeshRenderer& renderer =
            Template("Mesh", &surface.transform()).AddComponent<MeshRenderer>();
        renderer.mesh = &panel;
        renderer.sharedMaterials = {&surfacePaint};
        return surface;
    }

    GameObject& Film(const std::string& name, Side side, const CarOptions& options) {
        GameObject& film = Template(name);
        Animator* animator = nullptr;
        if (options.filmAnimators) {
            animator = &film.AddComponent<Animator>();
            animator->controller = &filmMoves;
        }
        if (options.filmRemovers) {
            StickerRemover& remover = film.AddComponent<StickerRemover>();
            remover.mySide = side;
            remover.myStickerAnimator = animator;
        }
        SkinnedMeshRenderer& renderer =
            Template("Skin", &film.transform()).AddComponent<SkinnedMeshRenderer>();
        renderer.mesh = &panel;
        renderer.sharedMaterials = {&filmLook};
        return film;
    }
};

}  // namespace tarnwick
