#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/EventNames.h"
#include "data/DateTimeManager.h"
#include "data/Garage.h"
#include "data/LevelReference.h"
#include "data/PlayerDatabaseVariable.h"
#include "data/SaveManager.h"
#include "economy/InstantCashManager.h"
#include "economy/TreasureChest.h"
#include "gameplay/TapVolumeInput.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "presentation/AudioManager.h"
#include "services/AdManager.h"
#include "support/BusRecorder.h"
#include "support/InterfaceTest.h"

namespace tarnwick {

// The treasure-chest game on doubles: the rig with its three chests at z = -2, 0 and +2, the glow
// and the flying coins, the balance text, the win panel with its two buttons, the waiting panel,
// the paint-shop car, a camera that looks at the row once the rig has risen, the tap input, the
// bus, the sounds, the ads on the scripted service, the timer store on the manual clock, and a
// player whose last unlocked garage's last car costs 300 (a dearer garage after it is locked).
class InstantCashTest : public InterfaceTest {
protected:
    static constexpr int kSyncSteps = 30;
    static constexpr float kChestZ[3] = {-2.0f, 0.0f, 2.0f};
    static constexpr float kLidSpeed = 180.0f;
    static constexpr const char* kBack = "Take Me Back To The Garage From Instant Cash";

    InstantCashTest() {
        recorder.Attach(Create("EventManager").AddComponent<EventManager>());
        Create("DateTimeManager").AddComponent<DateTimeManager>();
        Create("AudioManager")
            .AddComponent<AudioManager>(std::vector<Sound>{
                Exact("Right Chest"), Exact("Wrong Chest"), Exact("Taking Coins")});
        world.ads.SetReward("unit-x2", {"Got X2", 1});
        world.ads.SetReward("unit-treasure", {"Open Treasure Room", 1});
        adsSettings.units = {{"x2", "unit-x2", "Got X2", 1, 5.0f},
                             {"treasureRoom", "unit-treasure", "Open Treasure Room", 1, 5.0f}};
        Create("AdManager").AddComponent<AdManager>(adsSettings);
        Create("TapVolumeInput").AddComponent<TapVolumeInput>();
        Camera& camera = Create("Camera").AddComponent<Camera>();
        camera.isMain = true;
        camera.transform().SetPosition({0.0f, 0.0f, -12.0f});
        car = &Create("Car");
        BuildRig();
        BuildInterface();
        BuildGarages();
    }

    // The player's store goes before the scene: the game leaves it first, as it does at exit.
    ~InstantCashTest() override { runtime.scene().Destroy(manager->gameObject()); }

    static Sound Exact(std::string name) {
        Sound sound;
        sound.name = name;
        auto clip = std::make_shared<AudioClip>();
        clip->name = name;
        sound.clip = clip;
        sound.volumeVariance = 0.0f;
        sound.pitchVariance = 0.0f;
        return sound;
    }

    void BuildRig() {
        GameObject& rig = Create("Instant Cash");
        rig.transform().SetLocalPosition({0.0f, -6.0f, 0.0f});
        manager = &rig.AddComponent<InstantCashManager>();
        environment = &Create("Treasure Room", &rig.transform());
        GameObject& row = Create("Chests", &environment->transform());
        for (int i = 0; i < 3; ++i) {
            GameObject& object = Create("Chest " + std::to_string(i), &row.transform());
            object.transform().SetLocalPosition({0.0f, 0.0f, kChestZ[i]});
            object.AddComponent<BoxCollider>().size = {1.5f, 1.5f, 1.5f};
            TreasureChest& chest = object.AddComponent<TreasureChest>();
            chest._lid = &Create("Lid", &object.transform());
            chest._money = &Create("Money", &object.transform());
            chest._speed = kLidSpeed;
            chests.push_back(&chest);
            manager->_chests.emplace_back(chest);
        }
        glow = &Effect("Glow", row);
        glow->transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
        cash = &Effect("Cash Flying", *environment);
        manager->glowEffect = glow;
        manager->cashFlying = cash;
        manager->_enivronmentParent = environment;
        manager->_gameplayCar = car;
        manager->_syncSpeeds = true;
        manager->_syncSteps = kSyncSteps;
        manager->_randomNumbersInspector =
            InstantCashManager::RandomAnimations(tableRandom, 3, 100);
    }

    ParticleSystem& Effect(const std::string& name, GameObject& parent) {
        ParticleSystem& effect = Create(name, &parent.transform()).AddComponent<ParticleSystem>();
        effect.playOnAwake = false;
        effect.looping = false;
        effect.duration = 1.0f;
        effect.rateOverTime = 0.0f;
        return effect;
    }

    // The win panel's buttons fill the lower half of the screen: "Get X2" left, "No Thanks" right.
    void BuildInterface() {
        canvas = &MakeCanvas("Instant Cash Canvas");
        balance = &TextOn(*canvas, "Balance", 0, 1800, 1080, 120);
        winPanel = &MakeImage("Win Panel", *canvas, 0, 0, 1080, 1000).gameObject();
        amount = &TextOn(*winPanel, "Amount", 0, 600, 1080, 200);
        Button& yes = ButtonOn(*winPanel, "Get X2", 0);
        yes.onClick.push_back({*manager, "YesGetX2"});
        Button& no = ButtonOn(*winPanel, "No Thanks", 540);
        no.onClick.push_back({*manager, "NoDontGetX2"});
        winPanel->SetActive(false);
        GameObject& waiting = MakeCanvas("Waiting Canvas", 1);
        waitingPanel = &MakeImage("Waiting Panel", waiting, 140, 700, 800, 500).gameObject();
        countdown = &TextOn(*waitingPanel, "Countdown", 0, 0, 800, 200);
        manager->_canvasParent = canvas;
        manager->_playerCash = balance;
        manager->treasureWinConfirmationPanel = winPanel;
        manager->treasureWinAmount = amount;
        manager->waitingPanel = waitingPanel;
        manager->waitingCountdown = countdown;
    }

    Text& TextOn(GameObject& parent, const std::string& name, float x, float y, float w, float h) {
        GameObject& object = Create(name, &parent.transform());
        Place(object, x, y, w, h);
        Text& text = object.AddComponent<Text>();
        text.raycastTarget = false;
        return text;
    }

    Button& ButtonOn(GameObject& panel, const std::string& name, float x) {
        Image& image = MakeImage(name, panel, x, 0, 540, 400);
        return image.gameObject().AddComponent<Button>();
    }

    void BuildGarages() {
        player.SetGaragesList(
            {std::make_shared<Garage>(1, std::vector<LevelReference*>{&carModel}, 300.0f, 1.0f, 0),
             std::make_shared<Garage>(1, std::vector<LevelReference*>{&carModel}, 1000.0f, 1.0f,
                                      1)});
        player.GaragesList()[1]->SetLocked(true);
        player.SetPlayerBalance(1000.0f);
        manager->_playerContainer = &player;
    }

    // Loads the scene and runs its first frame.
    void Start() {
        Load();
        Step();
    }

    void Open() {
        EventManager::TriggerEvent(EventNames::OpenInstantCash);
        Step();
    }

    using Stage = InstantCashManager::Stage;

    // Steps until the game stands at the stage; false if it does not within the frames.
    bool StepUntil(Stage stage, int frames = 5000) {
        for (int i = 0; i < frames && manager->stage() != stage; ++i)
            Step();
        return manager->stage() == stage;
    }

    int ChosenChest() const {
        for (int i = 0; i < 3; ++i) {
            if (chests[i]->chosen) return i;
        }
        return -1;
    }

    // Where the chest shows on the screen.
    Vector2 OnScreen(int chest) {
        Vector3 point =
            Camera::main(runtime)->WorldToScreenPoint(chests[chest]->transform().position());
        return {point.x, point.y};
    }

    void Tap(Vector2 point) {
        world.input.Press(point).Lift();
        Step(2);
    }
    void TapChest(int chest) { Tap(OnScreen(chest)); }
    // A tap on a win panel button: the left or the right half of the lower screen.
    void TapYes() { Tap({270.0f, 200.0f}); }
    void TapNo() { Tap({810.0f, 200.0f}); }

    // Plays to the tap and taps the chest: the coin chest, or the one after it.
    void PlayAndTap(bool rightChest) {
        Open();
        ASSERT_TRUE(StepUntil(Stage::WaitingForTap));
        int chosen = ChosenChest();
        ASSERT_GE(chosen, 0);
        TapChest(rightChest ? chosen : (chosen + 1) % 3);
        ASSERT_NE(manager->stage(), Stage::WaitingForTap);
    }

    // The names of the sounds played, in order.
    std::vector<std::string> Sounds() const {
        std::vector<std::string> names;
        for (const auto& play : world.audio.plays())
            names.push_back(play.clipName);
        return names;
    }

    // The events of the game among everything raised.
    std::vector<std::string> GameEvents() const {
        std::vector<std::string> names;
        for (const std::string& event : recorder.events) {
            if (event != "Update Reference Event") names.push_back(event);
        }
        return names;
    }

    // The moment the store holds, as local ticks.
    int64_t SavedMoment() {
        auto binary = DateTimeManager::ParseStored(
            world.settings.GetString(SaveManager::INSTANT_CASH_TIMER, ""));
        if (!binary) return -1;
        return DateTimeManager::FromBinary(*binary, world.clock).value_or(-1);
    }

    // Saves the moment `seconds` before now, as the game does at the end of a game.
    void PlayedSecondsAgo(double seconds) {
        world.clock.AdvanceSeconds(-seconds);
        DateTimeManager::INSTANCE()->SaveTheDateNow();
        world.clock.AdvanceSeconds(seconds);
    }

    Random tableRandom{7};
    BusRecorder recorder;
    AdsSettings adsSettings;
    LevelReference carModel;
    PlayerDatabaseVariable player{world.settings};
    InstantCashManager* manager = nullptr;
    GameObject* environment = nullptr;
    GameObject* car = nullptr;
    std::vector<TreasureChest*> chests;
    ParticleSystem* glow = nullptr;
    ParticleSystem* cash = nullptr;
    GameObject* canvas = nullptr;
    Text* balance = nullptr;
    GameObject* winPanel = nullptr;
    Text* amount = nullptr;
    GameObject* waitingPanel = nullptr;
    Text* countdown = nullptr;
};

}  // namespace tarnwick
