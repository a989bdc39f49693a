#pragma once

#include <string>
#include <vector>

#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/SceneTest.h"

namespace tarnwick {

// An item tile of a list: a button on it can call its own component's "Pick".
struct ListTile : Component {
    int picked = 0;
    void Pick() { ++picked; }
    template <class V>
    static void Methods(V& v) {
        v("Pick", &ListTile::Pick);
    }
};

// Builds interfaces: canvases with their ray casters, widgets placed in reference units, and an
// event system to hit-test them.
class InterfaceTest : public SceneTest {
protected:
    InterfaceTest() = default;
    explicit InterfaceTest(InputSource& input) : SceneTest(input) {}

    GameObject& MakeCanvas(const std::string& name, int sortingOrder = 0,
                           Transform* parent = nullptr) {
        GameObject& object = Create(name, parent);
        object.AddComponent<RectTransform>();
        object.AddComponent<Canvas>().sortingOrder = sortingOrder;
        object.AddComponent<GraphicRaycaster>();
        return object;
    }

    // A rectangle with its bottom-left corner at (x, y) of its parent, in reference units.
    RectTransform& Place(GameObject& object, float x, float y, float width, float height) {
        RectTransform& rect = object.AddComponent<RectTransform>();
        rect.anchorMin = rect.anchorMax = rect.pivot = Vector2::zero;
        rect.anchoredPosition = {x, y};
        rect.sizeDelta = {width, height};
        return rect;
    }

    Image& MakeImage(const std::string& name, GameObject& parent, float x, float y, float width,
                     float height) {
        GameObject& object = Create(name, &parent.transform());
        Place(object, x, y, width, height);
        return object.AddComponent<Image>();
    }

    // Loads the scene (once), then steps until the scripted input has played, and a frame more.
    void Play() {
        Load();
        do {
            Step();
        } while (!world.input.finished());
        Step();
    }

    // The names of the widgets under a screen point, top-most first.
    std::vector<std::string> NamesAt(Vector2 screenPoint) {
        std::vector<std::string> names;
        events.Raycast(screenPoint, results);
        for (const RaycastResult& result : results)
            names.push_back(result.gameObject->name());
        return names;
    }

    EventSystem& events = Create("EventSystem").AddComponent<EventSystem>();
    std::vector<RaycastResult> results;
};

}  // namespace tarnwick
