/*
 * Drives the tutorial's text bubble from game events. Most step handlers call ShowText with a
 * fixed index, which plays a bubble animation and starts ChangeText to write the words once the
 * old bubble has had time to go. SampleBubble gives both the same view of the bubble within a
 * frame. colorPickedCount decides which step answers a selected colour. The last step saves a key,
 * and Awake removes the tutorial when it finds that key.
 */
#include "presentation/TutorialManager.h"

#include <string>

#include "core/EventManager.h"
#include "core/EventNames.h"
#include "core/GameManager.h"
#include "data/SaveManager.h"
#include "gameplay/ColorContainer.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/services/SettingsStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

namespace tarnwick {

namespace {

constexpr std::string_view kShowText = "ShowText";
constexpr std::string_view kHideText = "HideText";
// How long the last text stays before the tutorial goes.
constexpr float kEndingSeconds = 11.0f;

}  // namespace

// The one list of what this component hears, so adding and removing never drift apart.
template <class Action>
void TutorialManager::ForEachListener(Action action) {
    using T = TutorialManager;
    action(EventNames::GameplayStarted, Listen<&T::StepOneClickOnContainer>(this));
    action(EventNames::ColorContainerClicked, Listen<&T::StepTwoPickAColorFromTheList>(this));
    action(EventNames::ColorContainerAttached, Listen<&T::StepFourColorOneThirdsOfCar>(this));
    action(EventNames::StartPickingSticker, Listen<&T::StepNinePickASticker>(this));
    action(EventNames::PointsUpdated, Listen<&T::StepTenCutTheSticker>(this));
    action(EventNames::FinishedLaserCutting, Listen<&T::StepElevenClickOnContainer>(this));
    action(EventNames::StickerRightRemoved, Listen<&T::StepElevenClickOnContainer>(this));
    // ColorSelected reaches both this step and the fourteenth; at most one acts, this one at a
    // colorPickedCount of 1 and the other at 2.
    action(EventNames::ColorSelected, Listen<&T::StepTwelveColorSticker>(this));
    action(EventNames::FinishedSprayingRight, Listen<&T::StepThirteenRemoveSticker>(this));
    action(EventNames::FinishedSprayingLeft, Listen<&T::StepThirteenRemoveSticker>(this));
    action(EventNames::ColorSelected, Listen<&T::StepFourteenColorStickerLeft>(this));
    action(EventNames::StickerLeftRemoved, Listen<&T::StepFifteenSwipeToLookAtCar>(this));
    action(EventNames::RotatingCarAfterLevelComplete, Listen<&T::StepSixteenAcceptAnOffer>(this));
    action(EventNames::AcceptedThisOffer,
           Listen<&T::StepSeventeenNowYouAreReadyToBuyMoreCars>(this));
}

void TutorialManager::Awake() {
    if (runtime().platform().settings.HasKey(SaveManager::TUTORIAL_DONE)) {
        if (GameManager* manager = GameManager::Instance()) manager->tutorialIsDone = true;
        RemoveTutorial();
        return;
    }
    if (tutorialTexts.size() < static_cast<std::size_t>(kTextCount)) {
        Warn(missingText_, "" + std::to_string(tutorialTexts.size()) + " of the " +
                               std::to_string(kTextCount) +
                               " texts; the steps past them show an empty bubble");
    }
}

void TutorialManager::OnEnable() {
    ForEachListener(kStartListening);
}

void TutorialManager::OnDisable() {
    ForEachListener(kStopListening);
}

// Only the first call plays the show state; once loaded is set, each later call plays the hide
// state.
void TutorialManager::AnimateTextBubble() {
    // Takes this frame's sample before Play, so that ChangeText, started right after, sees the
    // bubble as it was before the switch.
    SampleBubble();
    Animator* bubble = animator.Get();
    if (loaded) {
        if (bubble != nullptr) bubble->Play(kHideText);
        return;
    }
    if (bubble != nullptr) bubble->Play(kShowText);
    loaded = true;
}

// Two of these may overlap: the text asked for last is the one that stays.
Routine TutorialManager::ChangeText(int indexOfText) {
    // The newest request wins: if request 4 is still waiting when request 5 arrives, 4 wakes to
    // find textRequests_ at 5 and leaves the text alone.
    const uint64_t request = ++textRequests_;
    const BubbleSample bubble = SampleBubble();
    if (bubble.showing) co_await WaitSeconds(bubble.showLength);
    Text* text = tutorialText.Get();
    if (text == nullptr || request != textRequests_) co_return;
    // An index outside the list empties the bubble's text instead of reading past the vector.
    const bool listed =
        indexOfText >= 0 && static_cast<std::size_t>(indexOfText) < tutorialTexts.size();
    text->text = listed ? tutorialTexts[static_cast<std::size_t>(indexOfText)] : std::string();
}

// A bubble that is not showing when the time comes keeps the tutorial until the next start of
// the game, which finds the saved key and removes it.
Routine TutorialManager::TutorialEnded() {
    co_await WaitSeconds(kEndingSeconds);
    AnimateTextBubble();
    // Still the frame of the call above, so this is the sample taken before the hide state was
    // played: it tells whether there was a bubble to hide and how long to wait for it.
    const BubbleSample bubble = SampleBubble();
    if (!bubble.showing) co_return;
    co_await WaitSeconds(bubble.showLength);
    RemoveTutorial();
}

void TutorialManager::StepOneClickOnContainer() {
    ShowText(0);
}

void TutorialManager::StepTwoPickAColorFromTheList(ColorContainer&) {
    // The collider goes off as soon as a container is clicked, and this class does not turn it
    // back on.
    if (ColorContainer* bomb = myColorBomb.Get()) {
        if (Collider* volume = bomb->myCollider.Get()) volume->SetEnabled(false);
    }
    ShowText(1);
}

void TutorialManager::StepFourColorOneThirdsOfCar() {
    // Only the first attachment counts; a later one would bring text 3 back and hide the colour
    // menu in the middle of another step.
    if (finishedCar) return;
    finishedCar = true;
    ShowText(3);
    SetShown(pickingColorMenuCanvas, false);
}

void TutorialManager::StepNinePickASticker() {
    SetShown(pickingColorMenuCanvas, true);
    // Goes from 0 to 1 the first time, which lets step twelve answer the next selected colour.
    ++colorPickedCount;
    ShowText(8);
}

void TutorialManager::StepTenCutTheSticker() {
    ShowText(9);
}

void TutorialManager::StepElevenClickOnContainer() {
    ShowText(10);
}

void TutorialManager::StepTwelveColorSticker(ColorContainer&) {
    if (colorPickedCount != 1) return;
    SetShown(pickingColorMenuCanvas, false);
    ShowText(11);
}

void TutorialManager::StepThirteenRemoveSticker() {
    SetShown(pickingColorMenuCanvas, true);
    // Runs after either half is sprayed. With the right half first, the count goes from 1 to 2,
    // which opens step fourteen; the left half then takes it from 2 to 3, which closes that step
    // again. Text 12 is shown both times.
    ++colorPickedCount;
    ShowText(12);
}

void TutorialManager::StepFourteenColorStickerLeft(ColorContainer&) {
    if (colorPickedCount != 2) return;
    SetShown(pickingColorMenuCanvas, false);
    ShowText(13);
}

void TutorialManager::StepFifteenSwipeToLookAtCar() {
    SetShown(pickingColorMenuCanvas, true);
    ++colorPickedCount;
    ShowText(14);
    SetShown(MainCanvas, false);
}

void TutorialManager::StepSixteenAcceptAnOffer() {
    ShowText(15);
    SetShown(MainCanvas, true);
}

void TutorialManager::StepSeventeenNowYouAreReadyToBuyMoreCars() {
    ShowText(16);
    finishedTutorial = true;
    if (GameObject* arrow = shopTutorialArrow.Get()) arrow->SetActive(true);
    // Saved before the closing wait, so a player who leaves while the last text is still up does
    // not get the tutorial again.
    runtime().platform().settings.SetInt(SaveManager::TUTORIAL_DONE, 1);
    StartRoutine(TutorialEnded());
}

void TutorialManager::ShowText(int indexOfText) {
    AnimateTextBubble();
    StartRoutine(ChangeText(indexOfText));
}

const TutorialManager::BubbleSample& TutorialManager::SampleBubble() {
    const int64_t frame = runtime().time().frameCount();
    // One reading serves the whole frame: a second call returns the first result even if another
    // state has been played in between.
    if (bubble_.frame == frame) return bubble_;
    bubble_.frame = frame;
    const Animator* bubble = animator.Get();
    const Animator::StateInfo state =
        bubble != nullptr ? bubble->GetCurrentAnimatorStateInfo(0) : Animator::StateInfo{};
    bubble_.showing = state.IsName(kShowText);
    bubble_.showLength = state.length;
    return bubble_;
}

// The tutorial's interface (the root above its text), the arrow and the tutorial itself.
void TutorialManager::RemoveTutorial() {
    if (Text* text = tutorialText.Get()) {
        // Climbs to the topmost ancestor, and everything under it goes with the tutorial, so the
        // text must not share a root with interface that has to stay.
        Transform* root = &text->transform();
        while (root->parent() != nullptr)
            root = root->parent();
        scene().Destroy(root->gameObject());
    }
    if (GameObject* arrow = shopTutorialArrow.Get()) scene().Destroy(*arrow);
    scene().Destroy(gameObject());
}

// Switches the canvas component and leaves its object active; an empty reference is skipped.
void TutorialManager::SetShown(const Ref<Canvas>& canvas, bool shown) {
    if (Canvas* live = canvas.Get()) live->SetEnabled(shown);
}

}  // namespace tarnwick
