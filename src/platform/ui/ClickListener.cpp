/*
 * Resolves the stored target at the moment of use, then finds the method by name through the
 * component's type, either to call it or to explain why it can't be called.
 */
#include "platform/ui/ClickListener.h"

#include "platform/scene/Component.h"
#include "platform/scene/ComponentType.h"

namespace tarnwick {

bool ClickListener::Invoke() const {
    Component* component = target.Get();
    return component != nullptr && component->type().callMethod(component, method);
}

std::string ClickListener::Problem() const {
    const Component* component = target.Get();
    if (component == nullptr) return "names no component to call";
    // A true answer with no component to act on is read as the class listing the method.
    if (component->type().callMethod(nullptr, method)) return "";
    return std::string(component->type().name) + " has no method '" + method + "' to call";
}

}  // namespace tarnwick
