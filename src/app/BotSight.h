#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Ref.h"

namespace tarnwick {

class Button;
class EventSystem;
class GameObject;
class Runtime;
class Transform;

// What the bot sees of the game, as a player would: where things are on the screen, which
// controls are showing and which parts of the screen are free to touch. It only reads the
// scene; it never changes it.
class BotSight {
public:
    explicit BotSight(Runtime& runtime) : runtime_(&runtime) {}

    // The screen point a world position is drawn at, or nothing when it is behind the camera
    // or off the screen.
    std::optional<Vector2> OnScreen(Vector3 world) const;
    // The centre of an interface element on the screen, when it is showing.
    std::optional<Vector2> CentreOf(const GameObject& widget) const;
    // The middle of what a scene object and the objects under it draw (the screen box of their
    // meshes as the main camera sees them), when it is on the screen.
    std::optional<Vector2> DrawnCentre(const GameObject& object) const;
    // Whether an interface element is showing: active, on canvases that are all enabled, and
    // its middle on the screen where it shows (not scrolled out of its list's view).
    bool Showing(const GameObject& widget) const;
    // A showing, interactable button that does `method` when clicked (a player reads it from
    // its label), or null.
    const Button* ButtonFor(std::string_view method) const;
    // Every such button, in the scene's order.
    std::vector<const Button*> ButtonsFor(std::string_view method) const;
    // A point of the play area (no interface element over it), near the middle of the screen.
    std::optional<Vector2> FreePlayArea() const;
    Vector2 screenSize() const;

private:
    void Refresh() const;

    Runtime* runtime_;
    mutable uint64_t seenVersion_ = UINT64_MAX;
    mutable std::vector<Ref<Button>> buttons_;
    mutable Ref<EventSystem> events_;
};

}  // namespace tarnwick
