#include "platform/render/Texture.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <string>

#include "platform/files/FileBytes.h"
#include "platform/services/MessageText.h"

namespace tarnwick {

namespace {

uint8_t ToByte(float channel) {
    // Clamping comes first so the rounded value fits a byte: 0.5 becomes 127.5 and rounds to 128,
    // while 1.7 becomes 255.
    return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

// Images are stored top row first; textures keep the bottom row first.
// A row at a time through a spare row: byte by byte, the unoptimised test build spent most of
// a content load here.
void FlipRows(std::vector<uint8_t>& rgba, int width, int height) {
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    if (row == 0) return;
    std::vector<uint8_t> spare(row);
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* top = rgba.data() + row * static_cast<std::size_t>(y);
        uint8_t* bottom = rgba.data() + row * static_cast<std::size_t>(height - 1 - y);
        std::memcpy(spare.data(), top, row);
        std::memcpy(top, bottom, row);
        std::memcpy(bottom, spare.data(), row);
    }
}

constexpr uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

bool IsPng(std::span<const uint8_t> bytes) {
    return bytes.size() >= sizeof kPngSignature &&
           std::equal(std::begin(kPngSignature), std::end(kPngSignature), bytes.begin());
}

// Whether every chunk of a PNG lies within its bytes. stb_image takes a chunk's length from its
// first word and makes room for that much before it reads, so a file of a few bytes could ask
// for gigabytes; it reads a chunk's length and name wherever eight bytes are left, so a chunk
// cut short in its frame at the end of the file counts too.
bool PngChunksFit(std::span<const uint8_t> bytes) {
    constexpr std::size_t kChunkFrame = 12;  // length, type and checksum around the data
    for (std::size_t at = sizeof kPngSignature; at < bytes.size();) {
        if (bytes.size() - at < kChunkFrame) return false;
        const uint32_t length = (uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) |
                                (uint32_t{bytes[at + 2]} << 8) | uint32_t{bytes[at + 3]};
        if (length > bytes.size() - at - kChunkFrame) return false;
        if (std::memcmp(bytes.data() + at + 4, "IEND", 4) == 0) return true;
        at += kChunkFrame + length;
    }
    return true;
}

}  // namespace

Texture::Texture(std::string name, int width, int height, std::vector<uint8_t> rgba)
    : name_(std::move(name)), width_(width), height_(height), rgba_(std::move(rgba)) {
    // A short buffer is filled up with zeros, which is transparent black, and a long one is cut.
    // Solid relies on this when it passes an empty vector.
    rgba_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
}

std::unique_ptr<Texture> Texture::Load(const std::filesystem::path& path, std::string& error) {
    std::vector<uint8_t> bytes;
    if (!FileBytes::Read(path, bytes, error)) return nullptr;
    auto texture = Decode(path.stem().string(), bytes, error);
    // Decode sees only bytes, so the path is put in front of its message here; a message from the
    // failed read above is passed on as it is.
    if (!texture) error = path.string() + ": " + error;
    return texture;
}

std::unique_ptr<Texture> Texture::Decode(std::string name, std::span<const uint8_t> bytes,
                                         std::string& error) {
    int width = 0, height = 0, channels = 0;
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        error = "is too large a file for a picture";
        return nullptr;
    }
    if (!IsPng(bytes)) {
        error = "is not an image (no PNG signature)";
        return nullptr;
    }
    if (!PngChunksFit(bytes)) {
        error = "is not an image (a chunk runs past the end of the file)";
        return nullptr;
    }
    const int size = static_cast<int>(bytes.size());
    // The size is read from the header first: a small file can name a huge picture, and its
    // pixels would take gigabytes before anything could refuse them.
    if (stbi_info_from_memory(bytes.data(), size, &width, &height, &channels) == 1 &&
        (width > kMostPixelsASide || height > kMostPixelsASide)) {
        error = "is " + std::to_string(width) + " x " + std::to_string(height) +
                " pixels; a picture may be at most " + std::to_string(kMostPixelsASide) + " a side";
        return nullptr;
    }
    stbi_uc* pixels = stbi_load_from_memory(bytes.data(), size, &width, &height, &channels, 4);
    if (pixels == nullptr) {
        // The reason may quote the file's own bytes (a chunk's name).
        error = "is not an image (" + MessageText::Value(stbi_failure_reason()) + ")";
        return nullptr;
    }
    std::vector<uint8_t> rgba(
        pixels, pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    stbi_image_free(pixels);
    FlipRows(rgba, width, height);
    return std::make_unique<Texture>(std::move(name), width, height, std::move(rgba));
}

std::unique_ptr<Texture> Texture::Solid(std::string name, int width, int height, Color color) {
    auto texture =
        std::make_unique<Texture>(std::move(name), width, height, std::vector<uint8_t>());
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            texture->SetPixel(x, y, color);
    }
    return texture;
}

std::unique_ptr<Texture> Texture::StandIn(std::string name) {
    constexpr int kSide = 16;
    constexpr int kSquare = 4;
    auto texture = Solid(std::move(name), kSide, kSide, Color(1.0f, 0.0f, 1.0f, 1.0f));
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            if ((x / kSquare + y / kSquare) % 2 == 1) texture->SetPixel(x, y, Color::black);
        }
    }
    return texture;
}

Color Texture::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear;
    const uint8_t* p = &rgba_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                               static_cast<std::size_t>(x)) *
                              4];
    return Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f);
}

void Texture::SetPixel(int x, int y, Color color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &rgba_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                         static_cast<std::size_t>(x)) *
                        4];
    p[0] = ToByte(color.r);
    p[1] = ToByte(color.g);
    p[2] = ToByte(color.b);
    p[3] = ToByte(color.a);
    // Counts pixel writes, not batches: a 4 by 4 Solid texture starts at 1 and ends at 17.
    ++version_;
}

Color Texture::Sample(float u, float v) const {
    // Must come before the casts below, since converting NaN or infinity to int is undefined, and
    // a zero size would give the clamp an upper bound of -1.
    if (width_ == 0 || height_ == 0 || !std::isfinite(u) || !std::isfinite(v)) return Color::clear;
    // With a width of 4, u = 0.5 gives column 2, and u = 1.0 gives 4, which is clamped to 3.
    int x = std::clamp(static_cast<int>(std::floor(u * static_cast<float>(width_))), 0, width_ - 1);
    int y =
        std::clamp(static_cast<int>(std::floor(v * static_cast<float>(height_))), 0, height_ - 1);
    return Pixel(x, y);
}

}  // namespace tarnwick
