#pragma once

#include <cstddef>
#include <cstdint>

namespace tarnwick {

// The lists of components the runtime walks each frame, in frame order. A component joins
// Update and LateUpdate when it overrides them; an engine component joins the one list its
// class names in `static constexpr Phase kPhase`. Render (renderers only) and Camera are
// never stepped: the front end reads them to draw.
enum class Phase : uint8_t {
    Update,
    Animation,
    Particles,
    Layout,
    LateUpdate,
    Render,
    Camera,
    None
};

inline constexpr std::size_t kPhaseCount = static_cast<std::size_t>(Phase::None);

}  // namespace tarnwick
