#include "app/Bot.h"

#include <algorithm>
#include <cmath>

#include "gameplay/ColorContainer.h"
#include "gameplay/LaserBeam.h"
#include "gameplay/SprayGun.h"
#include "gameplay/StickerRemover.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "presentation/UIColorItem.h"
#include "presentation/UIPicker.h"
#include "presentation/UIStickerItem.h"

namespace tarnwick {

namespace {

// A swipe across a film: this far across the screen (as a fraction of its width), in this many
// frames, long enough for the film's quarter second of swiping.
constexpr float kSwipeWidth = 0.6f;
constexpr int kSwipeFrames = 24;
// The most a finger moves in one frame while it drags the laser, in screen fractions.
constexpr float kLongestDragStep = 0.05f;

template <class T>
void Collect(Scene& scene, std::vector<Ref<T>>& into) {
    into.clear();
    for (T* found : scene.FindObjectsOfType<T>(true))
        into.emplace_back(found);
}

bool Showing(const Component& component) {
    return component.isActiveAndEnabled();
}

}  // namespace

Bot::Bot(Runtime& runtime, ScriptedInput& input, uint64_t seed)
    : runtime_(&runtime),
      input_(&input),
      sight_(runtime),
      choices_(seed),
      menus_(runtime, input, sight_, choices_) {}

void Bot::Look() {
    Scene& scene = runtime_->scene();
    if (seenVersion_ == scene.hierarchyVersion()) return;
    seenVersion_ = scene.hierarchyVersion();
    Collect(scene, seen_.containers);
    Collect(scene, seen_.guns);
    Collect(scene, seen_.removers);
    seen_.picker = scene.FindObjectOfType<UIPicker>(true);
    seen_.laser = scene.FindObjectOfType<LaserBeam>(true);
}

bool Bot::HandsFree() const {
    return input_->finished();
}

void Bot::Think() {
    if (!HandsFree()) return;
    Paint() || menus_.Act();
}

bool Bot::Paint() {
    Look();
    return PickColour() || PickSticker() || Cut() || Peel() || Spray() || LoadAContainer();
}

const ColorContainer* Bot::ContainerToTap() {
    Look();
    return TappableContainer();
}

void Bot::Tap(Vector2 at) {
    input_->Press(at).Lift();
}

void Bot::Lift() {
    if (!holding_) return;
    input_->Lift();
    holding_ = false;
}

template <class Item>
const Item* Bot::ShowingItem(const std::vector<Ref<Item>>& items) {
    std::vector<const Item*> showing;
    for (const Ref<Item>& item : items) {
        const Item* live = item.Get();
        if (live != nullptr && Showing(*live) && sight_.Showing(live->gameObject())) {
            showing.push_back(live);
        }
    }
    if (showing.empty()) return nullptr;
    return showing[static_cast<std::size_t>(choices_.Range(0, static_cast<int>(showing.size())))];
}

// The colour menu shows for a container that has no colour yet: a swatch, then the confirm.
bool Bot::PickColour() {
    const UIPicker* picker = seen_.picker.Get();
    const ColorContainer* selected = picker != nullptr ? picker->selectedContainer.Get() : nullptr;
    if (selected == nullptr || selected->pickedAColor || holding_) return false;
    if (!previewed_) {
        const UIColorItem* swatch = ShowingItem(picker->colorUIItems);
        std::optional<Vector2> at = swatch ? sight_.CentreOf(swatch->gameObject()) : std::nullopt;
        if (!at) return false;
        Tap(*at);
        previewed_ = true;
        return true;
    }
    previewed_ = false;
    const Button* confirm = sight_.ButtonFor("PickedColor");
    std::optional<Vector2> at = confirm ? sight_.CentreOf(confirm->gameObject()) : std::nullopt;
    if (!at) return false;
    Tap(*at);
    return true;
}

// The sticker list shows: a sticker, then the confirm.
bool Bot::PickSticker() {
    const UIPicker* picker = seen_.picker.Get();
    const GameObject* list = picker != nullptr ? picker->stickerScrollPicker.Get() : nullptr;
    if (list == nullptr || !list->activeInHierarchy() || holding_) return false;
    const Button* confirm = sight_.ButtonFor("PickedSticker");
    if (picker->currentSelectedSticker != nullptr && confirm != nullptr) {
        if (std::optional<Vector2> at = sight_.CentreOf(confirm->gameObject())) {
            Tap(*at);
            return true;
        }
    }
    const UIStickerItem* item = ShowingItem(picker->stickerUIItems);
    std::optional<Vector2> at = item ? sight_.CentreOf(item->gameObject()) : std::nullopt;
    if (!at) return false;
    Tap(*at);
    return true;
}

// At each third of the sweep, while fewer than three colours are in and the colour menu can be
// used at all (the tutorial hides it while the first car is painted).
bool Bot::NextColourDue(const SprayGun& gun) const {
    const int loaded = gun.colorChoiceCount;
    if (loaded >= kColoursPerSweep) return false;
    if (gun.SprayedFraction() < static_cast<float>(loaded) / kColoursPerSweep) return false;
    const UIPicker* picker = seen_.picker.Get();
    const Transform* swatches = picker != nullptr ? picker->colorsParent.Get() : nullptr;
    return swatches != nullptr && MenuCanShow(swatches->gameObject());
}

// Whether a menu could show here: every canvas above it is enabled (its own object may be
// hidden until the menu opens).
bool Bot::MenuCanShow(const GameObject& menu) const {
    for (const Transform* at = &menu.transform(); at != nullptr; at = at->parent()) {
        const Canvas* canvas = at->gameObject().GetComponent<Canvas>();
        if (canvas != nullptr && !canvas->enabled()) return false;
    }
    return true;
}

SprayGun* Bot::ReadyGun() const {
    for (const Ref<SprayGun>& gun : seen_.guns) {
        SprayGun* live = gun.Get();
        if (live != nullptr && Showing(*live) && live->canSpray) return live;
    }
    return nullptr;
}

ColorContainer* Bot::TappableContainer() const {
    for (const Ref<ColorContainer>& container : seen_.containers) {
        ColorContainer* live = container.Get();
        if (live == nullptr || !Showing(*live) || live->attachedToGun || live->pickedAColor)
            continue;
        // A player taps a container that stands in its place, not one on its way off.
        const Transform& at = live->transform();
        if (at.parent() != live->originalParent.Get() ||
            (at.localPosition() - live->originalLocalPostion).SqrMagnitude() > 1e-6f) {
            continue;
        }
        const Collider* volume = live->myCollider.Get();
        if (volume != nullptr && volume->isActiveAndEnabled()) return live;
    }
    return nullptr;
}

// Holds the finger on the play area while a loaded gun sprays, lifting it at each third of the
// sweep to load the next colour.
bool Bot::Spray() {
    SprayGun* gun = ReadyGun();
    if (gun == nullptr) {
        Lift();
        return false;
    }
    const bool nextColourDue = NextColourDue(*gun) && TappableContainer() != nullptr;
    if (nextColourDue) {
        Lift();
        return false;
    }
    return holding_ || HoldOnThePlayArea();
}

// Puts the finger down where nothing of the interface lies; false when no such place shows.
bool Bot::HoldOnThePlayArea() {
    std::optional<Vector2> at = sight_.FreePlayArea();
    if (!at) return false;
    input_->Press(*at);
    finger_ = *at;
    holding_ = true;
    return true;
}

// Sends a container without a colour to the colour menu, when the gun wants one.
bool Bot::LoadAContainer() {
    if (holding_) return false;
    for (const Ref<SprayGun>& each : seen_.guns) {
        const SprayGun* gun = each.Get();
        if (gun == nullptr || !Showing(*gun) || gun->matToSpray == nullptr) continue;
        if (gun->colorChoiceCount > 0 && !NextColourDue(*gun)) return false;
        ColorContainer* container = TappableContainer();
        std::optional<Vector2> at =
            container ? sight_.OnScreen(container->transform().position()) : std::nullopt;
        if (!at) return false;
        Tap(*at);
        return true;
    }
    return false;
}

// Drags the laser's aim point onto the next point of the outline, a frame at a time.
bool Bot::Cut() {
    const LaserBeam* laser = seen_.laser.Get();
    if (laser == nullptr || !Showing(*laser) || !laser->canCut || laser->myPoints->empty()) {
        return false;
    }
    const Transform* anchor = laser->anchor.Get();
    if (anchor == nullptr || laser->deltaLaserMovementFactor <= 0.0f) return false;
    Vector2 screen = sight_.screenSize();
    if (!holding_) return HoldOnThePlayArea();
    Vector3 gap = laser->myPoints->front() - anchor->position();
    Vector2 move(gap.x / laser->deltaLaserMovementFactor * screen.x,
                 gap.y / laser->deltaLaserMovementFactor * screen.y);
    float longest = kLongestDragStep * screen.x;
    if (move.Magnitude() > longest) move = move.Normalized() * longest;
    Vector2 next = finger_ + move;
    // Near an edge the player lets go and takes hold again in the middle.
    if (next.x < 0.1f * screen.x || next.x > 0.9f * screen.x || next.y < 0.1f * screen.y ||
        next.y > 0.9f * screen.y) {
        Lift();
        return true;
    }
    input_->MoveTo(next);
    finger_ = next;
    return true;
}

// Swipes across a film that waits to be peeled: leftwards for the right one, rightwards for the
// left one.
bool Bot::Peel() {
    for (const Ref<StickerRemover>& each : seen_.removers) {
        const StickerRemover* remover = each.Get();
        if (remover == nullptr || !Showing(*remover)) continue;
        if (!remover->shouldRemoveRight && !remover->shouldRemoveLeft) continue;
        Lift();
        std::optional<Vector2> free = sight_.FreePlayArea();
        if (!free) return false;
        Vector2 screen = sight_.screenSize();
        float from = remover->shouldRemoveRight ? 0.8f : 0.2f;
        float to = remover->shouldRemoveRight ? from - kSwipeWidth : from + kSwipeWidth;
        float height = free->y;
        input_->Press({from * screen.x, height})
            .MoveTo({to * screen.x, height}, kSwipeFrames)
            .Lift();
        return true;
    }
    return false;
}

}  // namespace tarnwick
