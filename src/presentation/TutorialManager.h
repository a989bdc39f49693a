#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"
#include "platform/services/OnceWarning.h"

namespace tarnwick {

class Animator;
class Canvas;
class ColorContainer;
class GameObject;
class Text;

// The text bubble that walks a first-time player through the first level and on to the shop.
// Each milestone event of the level shows the next text of the authored list; accepting an
// offer records that the tutorial is done, points at the shop and, a while later, removes the
// tutorial and its interface. On a later run it removes itself as it is created.
class TutorialManager : public Component {
public:
    // The texts the steps show are indexed up to 16.
    static constexpr int kTextCount = 17;

    // States "ShowText" and "HideText".
    Ref<Animator> animator;
    // The root of its hierarchy is the tutorial's interface.
    Ref<Text> tutorialText;
    Ref<Canvas> pickingColorMenuCanvas;
    // Hidden while the player is to turn the finished car.
    Ref<Canvas> MainCanvas;
    std::vector<std::string> tutorialTexts;
    // The container the tutorial points at.
    Ref<ColorContainer> myColorBomb;
    Ref<GameObject> shopTutorialArrow;

    template <class V>
    void Fields(V& v) {
        v("animator", animator);
        v("tutorialText", tutorialText);
        v("pickingColorMenuCanvas", pickingColorMenuCanvas);
        v("MainCanvas", MainCanvas);
        v("tutorialTexts", tutorialTexts);
        v("myColorBomb", myColorBomb);
        v("shopTutorialArrow", shopTutorialArrow);
    }

    bool finishedTutorial = false;
    // Gates the two sticker-colour texts: 1 while the right half is coloured, 2 the left.
    int colorPickedCount = 0;
    bool finishedCar = false;
    // The bubble has been shown once.
    bool loaded = false;

    void AnimateTextBubble();
    Routine ChangeText(int indexOfText);
    Routine TutorialEnded();

    void StepOneClickOnContainer();
    void StepTwoPickAColorFromTheList(ColorContainer& container);
    void StepFourColorOneThirdsOfCar();
    void StepNinePickASticker();
    void StepTenCutTheSticker();
    void StepElevenClickOnContainer();
    void StepTwelveColorSticker(ColorContainer& container);
    void StepThirteenRemoveSticker();
    void StepFourteenColorStickerLeft(ColorContainer& container);
    void StepFifteenSwipeToLookAtCar();
    void StepSixteenAcceptAnOffer();
    void StepSeventeenNowYouAreReadyToBuyMoreCars();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // What the bubble controller reports in a frame. A state played now shows from the next
    // animation phase on, so within the frame the bubble still counts as standing where the
    // frame found it: a step that hides a shown bubble waits for it, one that opens a hidden
    // bubble writes at once.
    struct BubbleSample {
        int64_t frame = -1;
        bool showing = false;
        float showLength = 0.0f;
    };

    template <class Action>
    void ForEachListener(Action action);
    void ShowText(int indexOfText);
    const BubbleSample& SampleBubble();
    void RemoveTutorial();
    static void SetShown(const Ref<Canvas>& canvas, bool shown);

    BubbleSample bubble_;
    // The latest text asked for: a text that waited for the bubble to hide must not overwrite
    // one asked for after it.
    uint64_t textRequests_ = 0;
    OnceWarning missingText_;
};

}  // namespace tarnwick
