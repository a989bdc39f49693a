#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"

namespace tarnwick {

class Component;
class Log;

// What a button calls when clicked: a method, by the name its class lists in Methods (see
// ComponentType.h), of a component. A scene file writes
//
//     {"target": "Canvas/Shop#ShopDisplay", "method": "BackToGarage"}
//
// Held as a reference, so a button cloned with its target (an item tile and its own
// component) calls the clone's component.
struct ClickListener {
    Ref<Component> target;
    std::string method;

    template <class V>
    void Fields(V& v) {
        v("target", target, Required{});
        v("method", method, Required{});
    }

    // Calls it; false when the target is gone or its class lists no such method.
    bool Invoke() const;
    // Why it cannot be called, or empty: the content reader reports it against the field.
    std::string Problem() const;

    // Invokes each in order; one that cannot be called is skipped with a warning that names
    // the class and the object holding it and its field ("Button Buy: onClick[0]: ...").
    static void InvokeAll(const std::vector<ClickListener>& listeners, Log& log,
                          std::string_view holder, std::string_view object, std::string_view field);
};

}  // namespace tarnwick
