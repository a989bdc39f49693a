#pragma once

namespace tarnwick {

class ColorSO;

// What a container holds: none until the player picks a colour.
struct ContainerProperties {
    ColorSO* colorSO = nullptr;

    template <class V>
    void Fields(V& v) {
        v("colorSO", colorSO);
    }
};

}  // namespace tarnwick
