#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "core/EventManager.h"
#include "core/EventNames.h"
#include "core/GameManager.h"
#include "data/ColorSO.h"
#include "data/SaveManager.h"
#include "gameplay/ColorContainer.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/TutorialManager.h"
#include "support/SceneTest.h"

namespace tarnwick {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The tutorial with its interface: a canvas whose bubble (an animator with the states "Hidden",
// "ShowText" and "HideText", half a second each for the two shows) holds the text; the colour
// menu's canvas and the main canvas it toggles; the shop arrow (hidden); the colour container
// it points at; the game manager. The texts are "T0" to "T16".
//
// The engine's controllers have no transitions, so the test plays the bubble's authored one
// (back to "ShowText" once "HideText" has played) while `bubbleComesBack` is set.
class TutorialManagerTest : public SceneTest {
protected:
    static constexpr float kShowSeconds = 0.5f;

    TutorialManagerTest() {
        Create("EventManager").AddComponent<EventManager>();
        game = &Create("GameManager").AddComponent<GameManager>();
        bubbleStates.AddEmptyState("Hidden", 1.0f);
        bubbleStates.AddEmptyState("ShowText", kShowSeconds);
        bubbleStates.AddEmptyState("HideText", kShowSeconds);
        BuildInterface();
        GameObject& bomb = Create("Colour Bomb");
        bomb.AddComponent<BoxCollider>();
        colorBomb = &bomb.AddComponent<ColorContainer>();
        colorBomb->myMat = &bombMaterial;
        colorBomb->properties.colorSO = &red;
        tutorial = &Create("Tutorial").AddComponent<TutorialManager>();
        tutorial->animator = bubble;
        tutorial->tutorialText = text;
        tutorial->pickingColorMenuCanvas = pickerCanvas;
        tutorial->MainCanvas = mainCanvas;
        tutorial->myColorBomb = colorBomb;
        tutorial->shopTutorialArrow = arrow;
        for (int i = 0; i < TutorialManager::kTextCount; ++i)
            tutorial->tutorialTexts.push_back(std::string("T").append(std::to_string(i)));
    }

    // One frame; then the bubble's transition, and a note of the text if it changed.
    void Frame() {
        Step();
        if (Animator* live = bubble.Get(); live != nullptr && bubbleComesBack) {
            Animator::StateInfo state = live->GetCurrentAnimatorStateInfo(0);
            if (state.IsName("HideText") && state.normalizedTime >= 1.0f) live->Play("ShowText");
        }
        NoteText();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            Frame();
    }
    void NoteText() {
        if (Text* live = text.Get(); live != nullptr && live->text != lastText) {
            lastText = live->text;
            shown.push_back(lastText);
        }
    }

    // Raises one event of the level and lets the bubble settle (hidden, shown again).
    void Raise(const std::function<void()>& raise) {
        raise();
        NoteText();
        Frames(90);
    }
    static std::function<void()> Plain(EventName name) {
        return [name] { EventManager::TriggerEvent(name); };
    }
    std::function<void()> WithContainer(EventName name) {
        return [this, name] { EventManager::TriggerEvent(name, *colorBomb); };
    }

    // The events of a first level in the order they come, from the start of the spraying to
    // the accepted offer, with those that must change nothing among them.
    void PlayLevel(bool acceptTheOffer = true) {
        Raise(Plain(EventNames::GameplayStarted));
        Raise(WithContainer(EventNames::ColorContainerClicked));
        Raise(WithContainer(EventNames::ColorSelected));  // a body colour
        Raise(Plain(EventNames::ColorContainerAttached));
        Raise(Plain(EventNames::ColorContainerAttached));  // a second container on the gun
        Raise(Plain(EventNames::FinishedSprayingCar));
        Raise(Plain(EventNames::StartPickingSticker));
        Raise(Plain(EventNames::PointsUpdated));
        Raise(Plain(EventNames::FinishedLaserCutting));
        Raise(WithContainer(EventNames::ColorSelected));  // the right half's colour
        Raise(Plain(EventNames::ColorContainerAttached));
        Raise(Plain(EventNames::FinishedSprayingRight));
        Raise(Plain(EventNames::StickerRightRemoved));
        Raise(WithContainer(EventNames::ColorSelected));  // the left half's colour
        Raise(Plain(EventNames::FinishedSprayingLeft));
        Raise(Plain(EventNames::StickerLeftRemoved));
        Raise(Plain(EventNames::GameOverRoutineIsDone));
        Raise(Plain(EventNames::RotatingCarAfterLevelComplete));
        if (acceptTheOffer) Raise(Plain(EventNames::AcceptedThisOffer));
    }

    int TutorialDoneWrites() const {
        int count = 0;
        for (const SettingsWrite& write : world.settings.writes())
            count += write.key == SaveManager::TUTORIAL_DONE ? 1 : 0;
        return count;
    }
    bool Gone(const Ref<GameObject>& object) const { return object.Get() == nullptr; }

    GameManager* game = nullptr;
    AnimatorController bubbleStates{"Bubble"};
    Ref<GameObject> interface;
    Ref<Animator> bubble;
    Ref<Text> text;
    Ref<Canvas> pickerCanvas;
    Ref<Canvas> mainCanvas;
    Ref<GameObject> arrow;
    Material bombMaterial{"Paint"};
    ColorSO red;
    ColorContainer* colorBomb = nullptr;
    TutorialManager* tutorial = nullptr;

    bool bubbleComesBack = true;
    std::string lastText;
    std::vector<std::string> shown;

private:
    void BuildInterface() {
        GameObject& canvas = Create("Tutorial Canvas");
        canvas.AddComponent<RectTransform>();
        canvas.AddComponent<Canvas>();
        interface = canvas;
        GameObject& bubbleObject = Create("Bubble", &canvas.transform());
        bubbleObject.AddComponent<RectTransform>();
        bubble = bubbleObject.AddComponent<Animator>();
        bubble->controller = &bubbleStates;
        GameObject& label = Create("Text", &bubbleObject.transform());
        label.AddComponent<RectTransform>();
        text = label.AddComponent<Text>();
        pickerCanvas = Create("Picker Canvas").AddComponent<Canvas>();
        mainCanvas = Create("Main Canvas").AddComponent<Canvas>();
        arrow = Create("Shop Arrow");
        arrow->SetActive(false);
    }
};

TEST_F(TutorialManagerTest, AFirstLevelShowsTheTextsInTheOrderOfTheRoad) {
    Load();
    PlayLevel();
    EXPECT_THAT(shown, ElementsAre("T0", "T1", "T3", "T8", "T9", "T10", "T11", "T12", "T10", "T13",
                                   "T12", "T14", "T15", "T16"));
    EXPECT_EQ(tutorial->colorPickedCount, 4);
    EXPECT_TRUE(tutorial->finishedCar);
    EXPECT_TRUE(tutorial->finishedTutorial);
    EXPECT_TRUE(arrow->activeSelf());
}

TEST_F(TutorialManagerTest, TheStepsToggleTheCanvasesAndTheContainerOnTheWay) {
    Load();
    // What each step leaves: the colour menu's canvas, then the main canvas.
    std::vector<std::string> canvases;
    auto note = [&] {
        canvases.push_back(std::string(pickerCanvas->enabled() ? "menu " : "- ") +
                           (mainCanvas->enabled() ? "main" : "-"));
    };
    colorBomb->myCollider->SetEnabled(true);
    Raise(WithContainer(EventNames::ColorContainerClicked));
    EXPECT_FALSE(colorBomb->myCollider->enabled());
    for (EventName name : {EventNames::ColorContainerAttached, EventNames::StartPickingSticker,
                           EventNames::FinishedSprayingRight, EventNames::StickerLeftRemoved,
                           EventNames::RotatingCarAfterLevelComplete}) {
        Raise(Plain(name));
        note();
        if (name == EventNames::StartPickingSticker || name == EventNames::FinishedSprayingRight) {
            Raise(WithContainer(EventNames::ColorSelected));
            note();
        }
    }
    EXPECT_THAT(canvases, ElementsAre("- main",       // a colour on the gun
                                      "menu main",    // the sticker picker
                                      "- main",       // the right half's colour
                                      "menu main",    // the right half sprayed
                                      "- main",       // the left half's colour
                                      "menu -",       // the left film off: turn the car
                                      "menu main"));  // the car turned
}

TEST_F(TutorialManagerTest, AShownBubbleHidesFirstAndTakesTheNewTextAfterTheShowsLength) {
    Load();
    Step();
    // Hidden: the first text is written as the bubble opens.
    EventManager::TriggerEvent(EventNames::GameplayStarted);
    EXPECT_EQ(text->text, "T0");
    EXPECT_EQ(bubble->GetCurrentAnimatorStateInfo(0).name, "ShowText");
    Step(60);
    // Shown: the bubble hides, the text waits the show's length.
    EventManager::TriggerEvent(EventNames::PointsUpdated);
    EXPECT_EQ(bubble->GetCurrentAnimatorStateInfo(0).name, "HideText");
    Step(25);
    EXPECT_EQ(text->text, "T0");
    Step(10);
    EXPECT_EQ(text->text, "T9");
    // Still hidden (no transition here): the next text comes at once.
    EventManager::TriggerEvent(EventNames::FinishedLaserCutting);
    EXPECT_EQ(text->text, "T10");
}

// A step that comes while an earlier text still waits for the bubble to hide keeps its own
// text: the player is cutting, not picking, once the sticker is picked.
TEST_F(TutorialManagerTest, AStepThatOvertakesAWaitingTextKeepsItsOwn) {
    Load();
    Step();
    EventManager::TriggerEvent(EventNames::GameplayStarted);
    Step(60);
    EventManager::TriggerEvent(EventNames::StartPickingSticker);  // waits: the bubble hides
    Step(5);
    EventManager::TriggerEvent(EventNames::PointsUpdated);  // hidden now: at once
    EXPECT_EQ(text->text, "T9");
    Step(60);
    EXPECT_EQ(text->text, "T9");
}

TEST_F(TutorialManagerTest, AnotherLevelWithoutAnOfferRepeatsOnlyTheUnguardedTexts) {
    Load();
    PlayLevel(false);
    shown.clear();
    PlayLevel(false);
    EXPECT_THAT(shown,
                ElementsAre("T0", "T1", "T8", "T9", "T10", "T12", "T10", "T12", "T14", "T15"));
    EXPECT_EQ(TutorialDoneWrites(), 0);
    EXPECT_FALSE(arrow->activeSelf());
    EXPECT_FALSE(Gone(interface));
}

TEST_F(TutorialManagerTest, TheAcceptedOfferRecordsTheTutorialDoneOnce) {
    Load();
    PlayLevel();
    EXPECT_EQ(TutorialDoneWrites(), 1);
    EXPECT_EQ(world.settings.GetInt(SaveManager::TUTORIAL_DONE, 0), 1);
    // Only a later start of the game tells the game manager.
    EXPECT_FALSE(game->tutorialIsDone);
}

// After the last text: 11 s, then the bubble hides; if it was showing, the tutorial goes once
// the hide has played; if not, it stays until the next start of the game.
struct EndingCase {
    const char* name;
    bool bubbleComesBack;
    bool removed;
};

void PrintTo(const EndingCase& c, std::ostream* os) {
    *os << c.name;
}

class TutorialEndingTest : public TutorialManagerTest,
                           public ::testing::WithParamInterface<EndingCase> {};

TEST_P(TutorialEndingTest, TheTutorialGoesOnlyIfItsBubbleIsShowing) {
    bubbleComesBack = GetParam().bubbleComesBack;
    Load();
    PlayLevel();
    const Ref<GameObject> own = tutorial->gameObject();
    // The offer was raised 90 frames (1.5 s) ago.
    Frames(9 * 60);
    EXPECT_FALSE(Gone(interface));
    EXPECT_FALSE(Gone(own));
    Frames(2 * 60);
    EXPECT_EQ(Gone(interface), GetParam().removed);
    EXPECT_EQ(Gone(arrow), GetParam().removed);
    EXPECT_EQ(Gone(own), GetParam().removed);
    EXPECT_EQ(bubble.Get() == nullptr, GetParam().removed);
    Frames(10 * 60);
    EXPECT_EQ(Gone(interface), GetParam().removed);
}

INSTANTIATE_TEST_SUITE_P(Ending, TutorialEndingTest,
                         ::testing::Values(EndingCase{"BubbleShowing", true, true},
                                           EndingCase{"BubbleHidden", false, false}),
                         [](const ::testing::TestParamInfo<EndingCase>& info) {
                             return info.param.name;
                         });

TEST_F(TutorialManagerTest, ALaterRunRemovesTheTutorialAsItIsCreated) {
    world.settings.SetInt(SaveManager::TUTORIAL_DONE, 1);
    world.settings.ClearWrites();
    const Ref<GameObject> own = tutorial->gameObject();
    Load();
    EXPECT_TRUE(game->tutorialIsDone);
    EXPECT_TRUE(Gone(interface));
    EXPECT_TRUE(Gone(arrow));
    EXPECT_TRUE(Gone(own));
    EXPECT_EQ(EventManager::instance()->ListenerCount(EventNames::GameplayStarted), 0u);
    EventManager::TriggerEvent(EventNames::AcceptedThisOffer);
    Step();
    EXPECT_THAT(world.settings.writes(), IsEmpty());
    EXPECT_EQ(world.log.Count(LogLevel::Warning), 0);
}

TEST_F(TutorialManagerTest, AShortTextListIsSaidOnceAndItsMissingTextsShowAnEmptyBubble) {
    tutorial->tutorialTexts.resize(5);
    Load();
    EXPECT_EQ(world.log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(world.log.Contains("5 of the 17 texts")) << world.log.lines().back().text;
    PlayLevel();
    EXPECT_THAT(shown, ElementsAre("T0", "T1", "T3", ""));
    EXPECT_EQ(TutorialDoneWrites(), 1);
    EXPECT_EQ(world.log.Count(LogLevel::Warning), 1);
}

}  // namespace
}  // namespace tarnwick
