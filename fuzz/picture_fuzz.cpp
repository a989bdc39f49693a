// A picture's bytes, as the content loader decodes every texture: either a picture of at most
// Texture::kMostPixelsASide a side, or one line saying why not, and never a decode of a size
// the header would make huge.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "FuzzCheck.h"
#include "platform/render/Texture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    std::unique_ptr<tarnwick::Texture> texture =
        tarnwick::Texture::Decode("Fuzzed", std::span<const uint8_t>(data, size), error);
    if (!texture) {
        tarnwick::FuzzCheck::OneLine(error);
        return 0;
    }
    if (texture->width() > tarnwick::Texture::kMostPixelsASide ||
        texture->height() > tarnwick::Texture::kMostPixelsASide) {
        tarnwick::FuzzCheck::Fail("a picture larger than the limit was decoded", "");
    }
    return 0;
}
