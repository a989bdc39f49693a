#include "platform/render/Texture.h"

#include <gmock/gmock.h>

#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/PngFile.h"
#include "support/NastyText.h"

namespace tarnwick {
namespace {

using ::testing::HasSubstr;

// A real PNG of the given size, then with its header or its chunks changed as a case needs.
std::vector<uint8_t> Png(int width, int height) {
    return PngFile::Encode(*Texture::Solid("Picture", width, height, Color(0.5f, 0.25f, 1, 1)));
}

void PutWord(std::vector<uint8_t>& bytes, std::size_t at, uint32_t word) {
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<uint8_t>(word >> (24 - 8 * i));
}

// After the signature, the header chunk: its length, "IHDR", the width and the height.
constexpr std::size_t kWidthAt = 16, kHeightAt = 20;
// The chunk after the header's 13 bytes and checksum.
constexpr std::size_t kSecondChunkAt = 33;

std::string ErrorOf(const std::vector<uint8_t>& bytes) {
    std::string error;
    std::unique_ptr<Texture> texture = Texture::Decode("Picture", bytes, error);
    return texture ? "decoded " + std::to_string(texture->width()) + " x " +
                         std::to_string(texture->height())
                   : error;
}

// A few bytes must never make the decoder ask for gigabytes, and whatever it says of a broken
// file is one safe line.
TEST(TextureTest, APictureIsRefusedFromItsHeaderOrChunksBeforeItsPixelsTakeMemory) {
    std::vector<uint8_t> huge = Png(2, 2);
    PutWord(huge, kWidthAt, 16000);
    PutWord(huge, kHeightAt, 16000);
    std::vector<uint8_t> wide = Png(2, 2);
    PutWord(wide, kWidthAt, 4097);
    std::vector<uint8_t> longChunk = Png(2, 2);
    PutWord(longChunk, kSecondChunkAt, 1677721369);
    std::vector<uint8_t> oddChunk = Png(2, 2);
    oddChunk[kSecondChunkAt + 7] = 0x1b;  // the chunk's type: "IDA" and an escape
    // In place of the closing chunk, the first nine bytes of one of 2 GB: stb_image reads a
    // chunk's length and name wherever eight bytes are left and makes room for it.
    std::vector<uint8_t> cutFrame = Png(2, 2);
    cutFrame.resize(cutFrame.size() - 12);
    cutFrame.insert(cutFrame.end(), {0x80, 0, 0, 0, 'I', 'D', 'A', 'T', 0});
    // A grey map of two-byte samples, 777 x 727, with no pixels: stb_image's own reader of
    // these reads on past the end of the file.
    const char greyMap[] = "P5777\r727 788";

    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* says;
    } cases[] = {
        {"16000 a side", huge, "is 16000 x 16000 pixels; a picture may be at most 4096 a side"},
        {"one past the side", wide, "is 4097 x 2 pixels"},
        {"a chunk longer than the file", longChunk,
         "is not an image (a chunk runs past the end of the file)"},
        {"a chunk cut short in its frame at the end", cutFrame,
         "is not an image (a chunk runs past the end of the file)"},
        {"a chunk named with a control byte", oddChunk, "is not an image ("},
        {"a picture of another kind than PNG",
         std::vector<uint8_t>(std::begin(greyMap), std::end(greyMap)),
         "is not an image (no PNG signature)"},
        {"the largest side there may be", Png(4096, 1), "decoded 4096 x 1"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        const std::string error = ErrorOf(each.bytes);
        EXPECT_THAT(error, HasSubstr(each.says));
        EXPECT_TRUE(IsOneSafeLine(error, 300)) << error;
    }
}

}  // namespace
}  // namespace tarnwick
