#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"
#include "platform/services/OnceWarning.h"

namespace tarnwick {

class AnimationsManager;
class ColorContainer;
class ColorSO;
class GameObject;
class Material;
class PlayerDatabaseVariable;
class StickerSO;
class Transform;
class UIColorItem;
class UIStickerItem;

// The in-level menu of colours and stickers. It keeps a list of swatches and a list of sticker
// items built from what the player owns; a tap on a swatch previews the colour on the container
// the menu works for, and the confirm control commits it; a tap on a sticker previews it on the
// car, and the confirm control commits it and starts the sticker road. The screens show the two
// panels; this only hides them.
//
// The swatch list grows to the longer of the car and sticker colour lists and is shared by
// both phases: the shorter list hides the swatches it does not need.
class UIPicker : public Component {
public:
    Ref<Transform> colorsHighLight;
    Ref<Transform> stickersHighLight;
    Ref<GameObject> colorScrollPicker;
    Ref<GameObject> stickerScrollPicker;
    // Templates in the prefab library, cloned under the parents below.
    Ref<GameObject> colorItemTemplate;
    Ref<GameObject> stickerItemTemplate;
    // Every swatch gets a copy of its own (the paint shader, colour slot 3).
    Material* matTemplate = nullptr;
    Ref<Transform> colorsParent;
    Ref<Transform> stickersParent;

    template <class V>
    void Fields(V& v) {
        v("colorsHighLight", colorsHighLight);
        v("stickersHighLight", stickersHighLight);
        v("colorScrollPicker", colorScrollPicker);
        v("stickerScrollPicker", stickerScrollPicker);
        v("colorItemTemplate", colorItemTemplate);
        v("stickerItemTemplate", stickerItemTemplate);
        v("matTemplate", matTemplate);
        v("colorsParent", colorsParent);
        v("stickersParent", stickersParent);
    }

    // What the menu's controls call.
    template <class V>
    static void Methods(V& v) {
        v("PickedColor", &UIPicker::PickedColor);
        v("PickedSticker", &UIPicker::PickedSticker);
        v("SelectedContainer", &UIPicker::SelectedContainer);
    }

    Ref<ColorContainer> selectedContainer;
    // The colours shown now: the car colours or the sticker colours.
    std::vector<ColorSO*> colorsToPickFrom;
    // In creation order; never shrinks.
    std::vector<Ref<UIColorItem>> colorUIItems;
    std::vector<StickerSO*> stickersToPickFrom;
    std::vector<Ref<UIStickerItem>> stickerUIItems;
    // Previewed, not yet confirmed.
    ColorSO* currentSelectedColor = nullptr;
    StickerSO* currentSelectedSticker = nullptr;

    // "Color Container Clicked": the menu now works for this container.
    void SelectingColorForContainer(ColorContainer& selected);
    void PreviewColor(ColorSO& color, Transform& highlightPosition);
    void PickedColor();
    // "Close Color Menu": an unconfirmed preview gives way to the container's own colour.
    void ResetColor();
    void PreviewSticker(StickerSO& sticker, Transform& highlightPosition);
    void PickedSticker();
    void SelectedContainer();

    void UpdateListOfColorsForCar();
    void UpdateListOfColorsForSticker();
    void UpdateListOfStickers();
    void UpdateAllLists();

    // The picker at or above the item, or null.
    static UIPicker* Above(const Transform& item);
    // The item's picker, looked up again while it has none (a tap may come in the frame the
    // item was made, before its first frame); without one the warning is said.
    static UIPicker* Of(const Component& item, Ref<UIPicker>& found, OnceWarning& warning);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    template <class Action>
    void ForEachListener(Action action);
    PlayerDatabaseVariable* Store();
    // "Finished Spraying Car": the sticker colours, and the sticker list must be ready.
    void StickerPhaseBegins();
    void UpdateItems();
    void ShowColorsOnSwatches();
    void CreateColorItems(int count);
    void CreateStickerItems(int count);
    bool HasStickerItem() const;
    AnimationsManager* Director();
    static void MoveHighlight(Transform* highlight, Transform& onto);
    static void HideHighlight(Transform* highlight);
    static void Hide(const Ref<GameObject>& panel);
    static void SetGlow(ColorContainer& container, float scale);

    OnceWarning noStore_;
    OnceWarning noColorTemplate_;
    OnceWarning noStickerTemplate_;
    OnceWarning noMaterialTemplate_;
    OnceWarning noStickers_;
    OnceWarning noDirector_;
};

}  // namespace tarnwick
