/*
 * Fills the colour and sticker menus from the player's data and turns taps into looks on the
 * selected container or on the car. List events replace colorsToPickFrom or stickersToPickFrom,
 * and UpdateItems then fits the pooled items to them. A preview writes a look and remembers the
 * choice in currentSelectedColor or currentSelectedSticker; the confirming methods act on that
 * pointer and clear it, so a confirm with nothing previewed does nothing. A container has to be
 * selected before a previewed colour can land on anything.
 */
#include "presentation/UIPicker.h"

#include <memory>
#include <string>

#include "core/EventManager.h"
#include "core/EventNames.h"
#include "data/ColorSO.h"
#include "data/PlayerDatabaseVariable.h"
#include "data/StickerSO.h"
#include "gameplay/ColorContainer.h"
#include "gameplay/ColorManager.h"
#include "gameplay/TemplateClone.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Material.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/RectTransform.h"
#include "presentation/AnimationsManager.h"
#include "presentation/UIColorItem.h"
#include "presentation/UIStickerItem.h"

namespace tarnwick {

namespace {

constexpr int kSlot = 3;
// The glow of the container the menu works for, and of one it left without a colour.
constexpr float kSelectedGlowScale = 0.06f;
constexpr float kRestingGlowScale = 0.03f;

// Signed on purpose: callers subtract counts, and UpdateItems counts an index down to zero, where
// an unsigned index would wrap round and the loop would not end.
int Count(const auto& list) {
    return static_cast<int>(list.size());
}

}  // namespace

// The one list of what this component hears, so adding and removing never drift apart.
template <class Action>
void UIPicker::ForEachListener(Action action) {
    action(EventNames::ColorContainerClicked, Listen<&UIPicker::SelectingColorForContainer>(this));
    action(EventNames::ColorAndStickerListsUpdated, Listen<&UIPicker::UpdateAllLists>(this));
    // Both handlers of this event replace colorsToPickFrom, so the one that runs last decides
    // which colours stay listed.
    action(EventNames::ColorListUpdated, Listen<&UIPicker::UpdateListOfColorsForCar>(this));
    action(EventNames::ColorListUpdated, Listen<&UIPicker::UpdateListOfColorsForSticker>(this));
    action(EventNames::StickerListUpdated, Listen<&UIPicker::UpdateListOfStickers>(this));
    action(EventNames::FinishedSprayingCar, Listen<&UIPicker::StickerPhaseBegins>(this));
    action(EventNames::GameplayStarted, Listen<&UIPicker::UpdateListOfColorsForCar>(this));
    // PickedColor fires this event too, so ResetColor has to cope with a confirmed colour as well
    // as with an abandoned preview.
    action(EventNames::CloseColorMenu, Listen<&UIPicker::ResetColor>(this));
}

void UIPicker::OnEnable() {
    ForEachListener(kStartListening);
}

// While disabled the picker hears none of these events, so its lists stay as they were until a
// later event refreshes them.
void UIPicker::OnDisable() {
    ForEachListener(kStopListening);
}

void UIPicker::Start() {
    Hide(colorScrollPicker);
    Hide(stickerScrollPicker);
}

// The walk starts at the item itself and goes up parent by parent, so the nearest picker wins.
UIPicker* UIPicker::Above(const Transform& item) {
    for (const Transform* at = &item; at != nullptr; at = at->parent()) {
        if (auto* picker = at->gameObject().GetComponent<UIPicker>()) return picker;
    }
    return nullptr;
}

UIPicker* UIPicker::Of(const Component& item, Ref<UIPicker>& found, OnceWarning& warning) {
    // The result is kept in the caller's own reference, so the parents are walked again only while
    // that reference is empty.
    if (!found) found = Above(item.transform());
    UIPicker* picker = found.Get();
    if (picker == nullptr) {
        item.Warn(warning, "no UIPicker above it; a tap does nothing");
    }
    return picker;
}

void UIPicker::SelectingColorForContainer(ColorContainer& selected) {
    ColorContainer* previous = selectedContainer.Get();
    // A container left without a confirmed colour loses its preview, and the remembered colour is
    // dropped so that a confirm cannot put it on the next container. One that has its colour is
    // left as it is.
    if (previous != nullptr && !previous->pickedAColor) {
        SetGlow(*previous, kRestingGlowScale);
        if (previous->myMat != nullptr) ColorContainer::WriteColorlessLook(*previous->myMat);
        currentSelectedColor = nullptr;
    }
    selectedContainer = selected;
    // Done last, so that tapping the same uncoloured container again ends at the selected scale of
    // 0.06 and not at the resting 0.03.
    SetGlow(selected, kSelectedGlowScale);
}

void UIPicker::PreviewColor(ColorSO& color, Transform& highlightPosition) {
    currentSelectedColor = &color;
    ColorContainer* container = selectedContainer.Get();
    // Only the material changes here; the container is told of the colour in PickedColor. The
    // choice is remembered even when there is no container to show it on.
    if (container != nullptr && container->myMat != nullptr) {
        ColorManager::CopyColorPropertiesToShader(color, *container->myMat, kSlot,
                                                  CopyToWhat::ToContainer);
    }
    MoveHighlight(colorsHighLight.Get(), highlightPosition);
}

void UIPicker::PickedColor() {
    ColorSO* color = currentSelectedColor;
    if (color == nullptr) return;
    // Reported for the confirm itself, even when no container is selected.
    EventManager::FireAnalyticsEvent(*color);
    if (ColorContainer* container = selectedContainer.Get()) {
        container->PickedAColor(*color);
        // The phase's first coloured container goes to the gun at once; later ones wait for a
        // tap of their own.
        if (container->firstPick) container->SelectColorContainer();
    }
    Hide(colorScrollPicker);
    // currentSelectedColor must still be set during this event: ResetColor compares it with the
    // container's own colour, and a null would make a container with a colour look unconfirmed.
    EventManager::TriggerEvent(EventNames::CloseColorMenu);
    currentSelectedColor = nullptr;
}

void UIPicker::ResetColor() {
    ColorContainer* container = selectedContainer.Get();
    // If A is previewed over an own colour B, the two differ and the container shows its own look
    // again. If A is already its own colour, or both are null, nothing needs restoring.
    if (container != nullptr && currentSelectedColor != container->properties.colorSO) {
        container->ShowOwnColor();
    }
    currentSelectedColor = nullptr;
    HideHighlight(colorsHighLight.Get());
}

void UIPicker::PreviewSticker(StickerSO& sticker, Transform& highlightPosition) {
    currentSelectedSticker = &sticker;
    // Without a director the sticker is still remembered and highlighted, so it can be confirmed.
    if (AnimationsManager* director = Director()) director->PreviewSticker(sticker);
    MoveHighlight(stickersHighLight.Get(), highlightPosition);
}

void UIPicker::PickedSticker() {
    StickerSO* sticker = currentSelectedSticker;
    if (sticker == nullptr) return;
    EventManager::FireAnalyticsEvent(*sticker);
    if (AnimationsManager* director = Director()) director->PickedASticker(*sticker);
    EventManager::TriggerEvent(EventNames::PickedASticker, *sticker);
    Hide(stickerScrollPicker);
    currentSelectedSticker = nullptr;
    HideHighlight(stickersHighLight.Get());
}

void UIPicker::SelectedContainer() {
    if (ColorContainer* container = selectedContainer.Get()) container->SelectColorContainer();
}

void UIPicker::UpdateListOfColorsForCar() {
    PlayerDatabaseVariable* store = Store();
    // Without a store the list becomes empty, and UpdateItems then hides every swatch.
    colorsToPickFrom = store != nullptr ? store->CarColors() : std::vector<ColorSO*>{};
    UpdateItems();
}

void UIPicker::UpdateListOfColorsForSticker() {
    PlayerDatabaseVariable* store = Store();
    colorsToPickFrom = store != nullptr ? store->StickerColors() : std::vector<ColorSO*>{};
    UpdateItems();
}

void UIPicker::UpdateListOfStickers() {
    PlayerDatabaseVariable* store = Store();
    stickersToPickFrom = store != nullptr ? store->Stickers() : std::vector<StickerSO*>{};
    UpdateItems();
}

// Ends on the car colours.
void UIPicker::UpdateAllLists() {
    // Running both colour lists lets the shared swatches grow to the longer one; the later call
    // decides which colours remain listed.
    UpdateListOfColorsForSticker();
    UpdateListOfColorsForCar();
    UpdateListOfStickers();
}

// Without a sticker item the sticker menu opens empty and the level cannot go past the pick.
void UIPicker::StickerPhaseBegins() {
    UpdateListOfColorsForSticker();
    // A missing item template also leaves the menu empty but has its own warning, so this one is
    // held back once that has been said.
    if (HasStickerItem() || noStickerTemplate_.said()) return;
    Warn(noStickers_,
         "no sticker to pick from (none owned, or the sticker list was never "
         "filled); the sticker menu stays empty");
}

PlayerDatabaseVariable* UIPicker::Store() {
    ColorManager* manager = ColorManager::Instance();
    if (manager != nullptr && manager->_playerContainer != nullptr) {
        return manager->_playerContainer;
    }
    Warn(noStore_, "no ColorManager with a player data store; the menu lists nothing");
    return nullptr;
}

// Swatches are made for the colours beyond those that have one; with enough swatches, each
// shows the colour of its own index and the ones beyond the list are hidden.
void UIPicker::UpdateItems() {
    const int colors = Count(colorsToPickFrom);
    const int swatches = Count(colorUIItems);
    if (swatches < colors) {
        CreateColorItems(colors - swatches);
    } else {
        // With 6 swatches and 4 colours, swatches 5 and 4 are hidden, and 0 to 3 are handled by
        // the next loop.
        for (int k = swatches - 1; k >= colors; --k) {
            if (UIColorItem* swatch = colorUIItems[k].Get()) swatch->gameObject().SetActive(false);
        }
        for (int k = 0; k < colors; ++k) {
            UIColorItem* swatch = colorUIItems[k].Get();
            // An empty reference is skipped, not removed, so swatch and colour indexes keep
            // matching.
            if (swatch == nullptr) continue;
            // A shorter list leaves the swatches below its length as they are.
            if (swatches == colors) swatch->gameObject().SetActive(true);
            swatch->ShowColor(colorsToPickFrom[k]);
        }
        ShowColorsOnSwatches();
    }
    const int stickers = Count(stickersToPickFrom);
    const int items = Count(stickerUIItems);
    // Sticker items are only ever added: 5 items and 7 stickers ask for 2 more, while an equal or
    // shorter list changes nothing.
    if (items < stickers) CreateStickerItems(stickers - items);
}

// Needs at least as many swatches as colours, since it indexes colorUIItems without a bounds
// check; UpdateItems calls it only in that case.
void UIPicker::ShowColorsOnSwatches() {
    for (int k = 0; k < Count(colorsToPickFrom); ++k) {
        UIColorItem* swatch = colorUIItems[k].Get();
        if (swatch == nullptr || swatch->myMat == nullptr || colorsToPickFrom[k] == nullptr) {
            continue;
        }
        ColorManager::CopyColorPropertiesToShader(*colorsToPickFrom[k], *swatch->myMat, kSlot,
                                                  CopyToWhat::ToUI);
    }
}

// The new swatches take the last colours of the list, the last one first.
void UIPicker::CreateColorItems(int count) {
    const int colors = Count(colorsToPickFrom);
    for (int j = 1; j <= count; ++j) {
        auto* swatch =
            CloneTemplate<UIColorItem>(*this, colorItemTemplate, colorsParent, noColorTemplate_);
        // Giving up leaves fewer swatches than colours, so the next update finds the shortage
        // again and retries.
        if (swatch == nullptr) return;
        colorUIItems.emplace_back(swatch);
        // With 6 colours and 4 swatches, count is 2 and the new swatches take indexes 5 and 4. The
        // count never exceeds the number of colours, so the index cannot go below zero.
        ColorSO* color = colorsToPickFrom[colors - j];
        if (matTemplate == nullptr) {
            Warn(noMaterialTemplate_, "no swatch material template; swatches get a plain one");
        }
        // The colour is written into the material itself, so a shared one would recolour every
        // swatch at once.
        auto material = matTemplate != nullptr ? std::make_unique<Material>(*matTemplate)
                                               : std::make_unique<Material>();
        if (color != nullptr) {
            ColorManager::CopyColorPropertiesToShader(*color, *material, kSlot, CopyToWhat::ToUI);
        }
        // The move empties the local pointer, so the colour has to be written before this.
        swatch->UseOwnMaterial(std::move(material));
        swatch->ShowColor(color);
    }
}

void UIPicker::CreateStickerItems(int count) {
    const int stickers = Count(stickersToPickFrom);
    for (int j = 1; j <= count; ++j) {
        auto* item = CloneTemplate<UIStickerItem>(*this, stickerItemTemplate, stickersParent,
                                                  noStickerTemplate_);
        if (item == nullptr) return;
        stickerUIItems.emplace_back(item);
        // A null entry still uses up an item, which keeps the item count in step with the list.
        if (StickerSO* sticker = stickersToPickFrom[stickers - j]) item->Show(*sticker);
    }
}

bool UIPicker::HasStickerItem() const {
    for (const Ref<UIStickerItem>& item : stickerUIItems) {
        // The references are tested, not the list's size, because an entry may be empty.
        if (item) return true;
    }
    return false;
}

AnimationsManager* UIPicker::Director() {
    AnimationsManager* director = AnimationsManager::Instance();
    // Callers skip the part on the car when this is null and carry on with the menu.
    if (director == nullptr) {
        Warn(noDirector_, "no AnimationsManager; stickers are not shown on the car");
    }
    return director;
}

// The highlight frame goes onto the item, centred on it, shows, and follows it from now on:
// the interface places a rectangle by its anchors, not by its position.
void UIPicker::MoveHighlight(Transform* highlight, Transform& onto) {
    if (highlight == nullptr) return;
    highlight->SetPosition(onto.position());
    highlight->SetParent(&onto, true);
    if (auto* rect = highlight->gameObject().GetComponent<RectTransform>()) {
        // With anchors and pivot all at the middle, a zero offset centres the frame whatever the
        // item's size.
        rect->anchorMin = rect->anchorMax = rect->pivot = {0.5f, 0.5f};
        rect->anchoredPosition = Vector2::zero;
    }
    highlight->gameObject().SetActive(true);
}

// Nothing is previewed any more.
void UIPicker::HideHighlight(Transform* highlight) {
    if (highlight != nullptr) highlight->gameObject().SetActive(false);
}

void UIPicker::Hide(const Ref<GameObject>& panel) {
    if (GameObject* object = panel.Get()) object->SetActive(false);
}

void UIPicker::SetGlow(ColorContainer& container, float scale) {
    if (ParticleSystem* glow = container.myGlow.Get()) {
        glow->transform().SetLocalScale(Vector3::one * scale);
    }
}

}  // namespace tarnwick
