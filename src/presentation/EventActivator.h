#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"

namespace tarnwick {

// Shows or hides an object when a plain event is raised: how the scene binds a panel to a
// moment of the game that no code opens it for (the colour list when a container is tapped,
// the sticker list when sticker picking starts).
class EventActivator : public Component {
public:
    std::string eventName;
    Ref<GameObject> target;
    // Shown (true) or hidden (false) when the event comes.
    bool activate = true;

    template <class V>
    void Fields(V& v) {
        v("eventName", eventName, Required{}, NotEmpty{});
        v("target", target, Required{});
        v("activate", activate);
    }

    void Heard();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace tarnwick
