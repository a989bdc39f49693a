/*
 * Calls a component's method by name through its type's callMethod, and puts into words why a call
 * cannot be made. InvokeAll goes on to the next listener after one that fails.
 */
#include "platform/ui/ClickListener.h"

#include "platform/scene/Component.h"
#include "platform/scene/ComponentType.h"
#include "platform/services/Log.h"

namespace tarnwick {

bool ClickListener::Invoke() const {
    Component* component = target.Get();
    return component != nullptr && component->type().callMethod(component, method);
}

std::string ClickListener::Problem() const {
    const Component* component = target.Get();
    if (component == nullptr) return "names no component to call";
    // With a null component this only asks whether the class lists the name, so checking a
    // listener never runs it.
    if (component->type().callMethod(nullptr, method)) return "";
    return std::string(component->type().name) + " has no method '" + method + "' to call";
}

void ClickListener::InvokeAll(const std::vector<ClickListener>& listeners, Log& log,
                              std::string_view holder, std::string_view object,
                              std::string_view field) {
    for (std::size_t i = 0; i < listeners.size(); ++i) {
        const ClickListener& listener = listeners[i];
        if (listener.Invoke()) continue;
        log.Warning(std::string(holder) + " " + std::string(object) + ": " + std::string(field) +
                    "[" + std::to_string(i) + "]: " + listener.Problem());
    }
}

}  // namespace tarnwick
