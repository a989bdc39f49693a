#pragma once

namespace tarnwick {

// Which kind of surface a colour is copied onto: an interface swatch, a paint container, or a
// car body or sticker half. Each scales the textures' tiling for its own size.
enum class CopyToWhat { ToUI = 0, ToContainer = 1, ToCar = 2 };

}  // namespace tarnwick
