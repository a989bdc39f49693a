// The saved "CarColors" + slot text, as the garage tile reads it back.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "data/FinishedCarColors.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using tarnwick::FinishedCarColors;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto colors = FinishedCarColors::Parse(text);
    if (!colors) return 0;
    // Whatever was read, saving it as the game does reads back the same.
    const std::string written = colors->ToText();
    if (FinishedCarColors::Parse(written) != colors) {
        tarnwick::FuzzCheck::Fail("CarColors does not read back", written);
    }
    return 0;
}
