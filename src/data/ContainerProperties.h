#pragma once

namespace tarnwick {

class ColorSO;

// What a colour container holds: none until the player picks a colour.
struct ContainerProperties {
    ColorSO* colorSO = nullptr;
};

}  // namespace tarnwick
