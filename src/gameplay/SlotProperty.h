#pragma once

#include <cstddef>
#include <string_view>

#include "platform/render/ShaderProperty.h"

namespace tarnwick {

// The name of a paint property of one colour slot: the base name followed by the slot number
// ("_Hue" with slot 3 names "_Hue3"; slots below 1 give "_Hue0", "_Hue-1"). Written into a
// buffer of its own, so naming a slot every frame allocates nothing. A material copies the
// name the first time it is written, so the name need only live as long as the call.
class SlotProperty {
public:
    SlotProperty(std::string_view base, int slot);

    std::string_view text() const { return {text_, length_}; }
    operator ShaderProperty() const { return ShaderProperty(text()); }

private:
    static constexpr std::size_t kCapacity = 48;

    char text_[kCapacity];
    std::size_t length_ = 0;
};

}  // namespace tarnwick
