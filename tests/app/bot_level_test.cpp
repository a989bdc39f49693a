#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "SourceAssets.h"
#include "app/Bot.h"
#include "core/EventManager.h"
#include "data/LevelReference.h"
#include "gameplay/LaserBeam.h"
#include "gameplay/LevelManager.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderList.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Text.h"
#include "presentation/TutorialManager.h"
#include "support/BusRecorder.h"
#include "support/LoadedContent.h"
#include "support/ScenePath.h"

namespace tarnwick {
namespace {

using ::testing::ElementsAreArray;
using ::testing::IsSubsetOf;

// The road of one level, as the bus carries it.
const std::vector<std::string> kRoad = {"Update Reference Event",    "Reference Updated",
                                        "Gameplay Starting Routine", "Gameplay Started",
                                        "Finished Spraying Car",     "Start Picking Sticker",
                                        "Picked a Sticker",          "Points Updated",
                                        "Finished Laser Cutting",    "Finished Spraying Right",
                                        "Sticker Right Removed",     "Finished Spraying Left",
                                        "Sticker Left Removed",      "Game Over Routine Is Done",
                                        "Accepted This Offer"};

// Where the camera stood, and what the tutorial said, when an event of the road was raised.
struct Moment {
    Vector3 camera;
    float fieldOfView = 0.0f;
    std::string tutorial;
};

// The bot plays the first level of a first run on the shipped scene, frame by frame in this
// process, so the test can look at the camera and the tutorial as each milestone passes.
class BotLevelTest : public ::testing::Test {
protected:
    BotLevelTest() {
        EventManager& bus = *loaded.runtime.scene().FindObjectOfType<EventManager>();
        bus.SetTrace([this](std::string_view channel, std::string_view name) {
            (void)channel;
            events.emplace_back(name);
            for (const std::string& step : kRoad)
                if (step == name) moments.emplace(step, Now());
        });
        loaded.runtime.Load();
        tutorial = loaded.runtime.scene().FindObjectOfType<TutorialManager>(true);
    }
    Moment Now() {
        const Camera* camera = Camera::main(loaded.runtime);
        Moment moment;
        moment.camera = camera->transform().position();
        moment.fieldOfView = camera->fieldOfView;
        if (tutorial != nullptr && tutorial->tutorialText)
            moment.tutorial = tutorial->tutorialText->text;
        return moment;
    }
    void PlayUntilSold() {
        for (int frame = 0; frame < 20000 && moments.count("Accepted This Offer") == 0; ++frame) {
            bot.Think();
            loaded.runtime.Step(1.0f / 60.0f);
            if (tutorial != nullptr && tutorial->tutorialText) {
                const std::string& text = tutorial->tutorialText->text;
                if (shown.empty() || shown.back() != text) shown.push_back(text);
            }
        }
    }
    Vector3 WorldPosition(const char* path) {
        GameObject* object = AtPath(loaded.runtime.scene(), path);
        EXPECT_NE(object, nullptr) << path;
        return object != nullptr ? object->transform().position() : Vector3{};
    }

    LoadedContent loaded{TARNWICK_ASSETS_DIR};
    Runtime::Scope scope{loaded.runtime};
    Bot bot{loaded.runtime, loaded.world.input, 5};
    TutorialManager* tutorial = nullptr;
    std::vector<std::string> events;
    std::map<std::string, Moment> moments;
    std::vector<std::string> shown;
};

TEST_F(BotLevelTest, TheFirstLevelFollowsTheRoadWithTheCameraAndTheTutorialAlongIt) {
    PlayUntilSold();
    std::vector<std::string> milestones;
    for (const std::string& event : events)
        if (std::find(kRoad.begin(), kRoad.end(), event) != kRoad.end())
            milestones.push_back(event);
    EXPECT_THAT(milestones, ElementsAreArray(kRoad));

    // The body is sprayed from its viewpoint; the sticker close up, with a narrower view; the
    // finished car is shown from where the camera started.
    const Vector3 start{0.0f, 4.6f, -34.0f};
    const Vector3 bodyView = WorldPosition("Paint Shop/Car Spray Camera Location");
    EXPECT_LT((moments["Gameplay Started"].camera - bodyView).Magnitude(), 1e-3f);
    EXPECT_EQ(moments["Finished Laser Cutting"].fieldOfView, 31.0f);
    EXPECT_GT((moments["Finished Laser Cutting"].camera - bodyView).Magnitude(), 0.5f);
    EXPECT_LT((moments["Game Over Routine Is Done"].camera - start).Magnitude(), 1e-3f);

    // The tutorial's texts, each at its step (the can and the film texts come twice). A text
    // overtaken by the next step while the bubble still hides is never shown: the bot picks its
    // sticker and its offer at once.
    ASSERT_NE(tutorial, nullptr);
    std::vector<std::string> expected;
    for (int step : {0, 1, 3, 9, 10, 11, 12, 10, 13, 12, 14})
        expected.push_back(tutorial->tutorialTexts[static_cast<std::size_t>(step)]);
    std::vector<std::string> texts;
    for (const std::string& text : shown)
        if (!text.empty()) texts.push_back(text);
    EXPECT_EQ(texts, expected);
    EXPECT_EQ(moments["Finished Laser Cutting"].tutorial, tutorial->tutorialTexts[9]);

    // What the first level saved: the garage and no car in progress, the number of the level
    // it built, the payout of one of the fixed offers and the tutorial done.
    SettingsStore& settings = loaded.world.settings;
    EXPECT_EQ(settings.GetInt("Garage0", -1), 0);
    EXPECT_EQ(settings.GetString("CurrentCar"), "0,-1");
    EXPECT_EQ(settings.GetInt("CurrentLevel", -1), 0);
    EXPECT_THAT(std::vector<float>{settings.GetFloat("PlayerBalance")},
                IsSubsetOf({100.0f, 120.0f, 150.0f}));
    EXPECT_EQ(settings.GetInt("Tutorial Done"), 1);
}

// Once the sold car has driven out and the garage screen is back, nothing of it is drawn: not
// its body, its sticker surfaces and films, nor the marks the laser left where it cut.
TEST_F(BotLevelTest, OnceTheSoldCarHasLeftNothingOfItIsDrawn) {
    PlayUntilSold();
    Scene& scene = loaded.runtime.scene();
    const LevelReference& car = *scene.FindObjectOfType<LevelManager>()->currentLevelReferenceSO;
    std::set<const Mesh*> carsOwn;
    for (const Ref<GameObject>* part :
         {&car._carTemplate, &car._carFilledRightSideTemplate, &car._carFilledLeftSideTemplate,
          &car._carAnimatedRightSideTemplate, &car._carAnimatedLeftSideTemplate}) {
        ASSERT_TRUE(*part);
        for (const MeshRenderer* renderer : (*part)->GetComponentsInChildren<MeshRenderer>(true))
            carsOwn.insert(renderer->mesh);
        for (const auto* renderer : (*part)->GetComponentsInChildren<SkinnedMeshRenderer>(true))
            carsOwn.insert(renderer->mesh);
    }
    const LaserBeam& laser = *scene.FindObjectOfType<LaserBeam>(true);
    for (const Ref<Transform>& marker : laser.laserTrajectoryEffectPool)
        carsOwn.insert(marker->gameObject().GetComponent<MeshRenderer>()->mesh);

    GameObject& garage = *AtPath(scene, "Garage Screen");
    for (int frame = 0; frame < 60 * 30 && !garage.activeInHierarchy(); ++frame)
        loaded.runtime.Step(1.0f / 60.0f);
    ASSERT_TRUE(garage.activeInHierarchy());
    RenderList drawn;
    drawn.Build(loaded.runtime);
    ASSERT_FALSE(drawn.items().empty());
    for (const RenderItem& item : drawn.items())
        EXPECT_EQ(carsOwn.count(item.mesh), 0u) << item.mesh->name << " at " << item.origin;
}

}  // namespace
}  // namespace tarnwick
