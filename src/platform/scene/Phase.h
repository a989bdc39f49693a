#pragma once

#include <cstddef>
#include <cstdint>

namespace tarnwick {

// The lists of components the runtime walks each frame, in frame order. A component joins
// Update and LateUpdate when it overrides them; an engine component joins the one list its
// class names in `static constexpr Phase kPhase`. Events comes first: the interface's pointer
// pass (the event system), right after input, so a click is handled before the game's Start
// and Update of the same frame. The lists after LateUpdate are registries
// that are read, never stepped: Render (renderers only: the front end draws it), Colliders
// (ray casts), Graphics (the interface: drawn by the front end, hit-tested by the event
// system) and Camera (cameras only: the main camera is looked up there).
enum class Phase : uint8_t {
    Events,
    Update,
    Animation,
    Particles,
    Layout,
    LateUpdate,
    Render,
    Colliders,
    Graphics,
    Camera,
    None
};

inline constexpr std::size_t kPhaseCount = static_cast<std::size_t>(Phase::None);

}  // namespace tarnwick
