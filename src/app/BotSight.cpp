/*
 * Turns what the scene holds into points a finger could touch. World positions and mesh vertices
 * go through the main camera, while interface elements are placed by their own screen rectangles.
 * Button searches and the search for free play area first call Refresh, which gathers the buttons
 * and the event system again when the scene's hierarchy version has moved. That cache holds
 * references alone: whether a button is interactable, enabled and showing is asked anew in each
 * search, so a change of state needs no new gathering.
 */
#include "app/BotSight.h"

#include <algorithm>
#include <limits>

#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ClickListener.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace tarnwick {

Vector2 BotSight::screenSize() const {
    return runtime_->input().screenSize;
}

std::optional<Vector2> BotSight::OnScreen(Vector3 world) const {
    Camera* camera = Camera::main(*runtime_);
    if (camera == nullptr) return std::nullopt;
    Vector3 point = camera->WorldToScreenPoint(world);
    Vector2 size = screenSize();
    // The depth test is needed beside the edge tests, because a point behind the camera can still
    // project to x and y inside the screen. Points exactly on an edge count as on screen.
    if (point.z <= 0.0f || point.x < 0.0f || point.y < 0.0f || point.x > size.x ||
        point.y > size.y) {
        return std::nullopt;
    }
    return Vector2(point.x, point.y);
}

bool BotSight::Showing(const GameObject& widget) const {
    if (widget.destroyed() || !widget.activeInHierarchy()) return false;
    // The walk starts at the widget itself and goes up to the root, so one disabled canvas
    // anywhere above hides it even while its objects stay active.
    for (const Transform* at = &widget.transform(); at != nullptr; at = at->parent()) {
        const Canvas* canvas = at->gameObject().GetComponent<Canvas>();
        if (canvas != nullptr && !canvas->enabled()) return false;
    }
    // A widget scrolled out of its list's view, or off the screen, is not there to tap.
    const RectTransform* rect = widget.GetComponent<RectTransform>();
    // Without a rectangle there is no place to test, so the widget counts as showing; CentreOf
    // still answers nothing for it.
    if (rect == nullptr) return true;
    const Vector2 centre = rect->screenRect().center();
    const Vector2 size = screenSize();
    return rect->ShowsAt(centre) && centre.x >= 0.0f && centre.y >= 0.0f && centre.x <= size.x &&
           centre.y <= size.y;
}

std::optional<Vector2> BotSight::CentreOf(const GameObject& widget) const {
    const RectTransform* rect = widget.GetComponent<RectTransform>();
    if (rect == nullptr || !Showing(widget)) return std::nullopt;
    Rect screen = rect->screenRect();
    return Vector2(screen.x + screen.width * 0.5f, screen.y + screen.height * 0.5f);
}

std::optional<Vector2> BotSight::DrawnCentre(const GameObject& object) const {
    Camera* camera = Camera::main(*runtime_);
    if (camera == nullptr || !object.activeInHierarchy()) return std::nullopt;
    constexpr float kFar = std::numeric_limits<float>::max();
    // The box starts inside out, so the first vertex in front of the camera sets both corners.
    Vector2 low{kFar, kFar};
    Vector2 high{-kFar, -kFar};
    for (const MeshRenderer* renderer : object.GetComponentsInChildren<MeshRenderer>()) {
        if (!renderer->isActiveAndEnabled() || renderer->mesh == nullptr) continue;
        const Matrix4x4& world = renderer->transform().localToWorldMatrix();
        for (Vector3 vertex : renderer->mesh->vertices) {
            Vector3 at = camera->WorldToScreenPoint(world.MultiplyPoint3x4(vertex));
            // Vertices behind the camera would project to misleading points and stretch the box,
            // so the box covers just the part in front.
            if (at.z <= 0.0f) continue;
            low = {std::min(low.x, at.x), std::min(low.y, at.y)};
            high = {std::max(high.x, at.x), std::max(high.y, at.y)};
        }
    }
    const Vector2 centre = (low + high) * 0.5f;
    const Vector2 size = screenSize();
    // When no vertex was taken, low and high cancel out to a centre of (0, 0), which passes the
    // edge tests; the box still being inside out is what rejects it.
    if (high.x < low.x || centre.x < 0.0f || centre.y < 0.0f || centre.x > size.x ||
        centre.y > size.y) {
        return std::nullopt;
    }
    return centre;
}

void BotSight::Refresh() const {
    Scene& scene = runtime_->scene();
    // The version starts at UINT64_MAX, so the first call fills the lists.
    if (seenVersion_ == scene.hierarchyVersion()) return;
    seenVersion_ = scene.hierarchyVersion();
    buttons_.clear();
    for (Button* button : scene.FindObjectsOfType<Button>(true))
        buttons_.emplace_back(button);
    events_ = scene.FindObjectOfType<EventSystem>(true);
}

const Button* BotSight::ButtonFor(std::string_view method) const {
    std::vector<const Button*> found = ButtonsFor(method);
    return found.empty() ? nullptr : found.front();
}

std::vector<const Button*> BotSight::ButtonsFor(std::string_view method) const {
    Refresh();
    std::vector<const Button*> found;
    for (const Ref<Button>& each : buttons_) {
        const Button* button = each.Get();
        if (button == nullptr || !button->interactable || !button->isActiveAndEnabled() ||
            !Showing(button->gameObject())) {
            continue;
        }
        for (const ClickListener& listener : button->onClick) {
            if (listener.method == method) {
                found.push_back(button);
                // Leaving at the first match lists a button once even when several of its
                // listeners name the method.
                break;
            }
        }
    }
    return found;
}

std::optional<Vector2> BotSight::FreePlayArea() const {
    Refresh();
    const EventSystem* events = events_.Get();
    Vector2 size = screenSize();
    // From the middle outwards: the car sits in the middle, the menus along the edges.
    constexpr float kHeights[] = {0.5f, 0.6f, 0.4f, 0.7f, 0.3f, 0.8f};
    // On a 540 x 960 screen this tries x 270 with y 480, then 576, 384, 672, 288 and 768. With no
    // event system the first point is taken.
    for (float height : kHeights) {
        Vector2 point(size.x * 0.5f, size.y * height);
        if (events == nullptr || !events->IsPointerOverUI(point)) return point;
    }
    return std::nullopt;
}

}  // namespace tarnwick
