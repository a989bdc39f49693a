#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/math/Color.h"

namespace tarnwick {

// An image as RGBA8 pixels, kept on the CPU: the renderer uploads it, and hit tests read its
// alpha. Row 0 is the bottom row, so pixel (x, y) sits at texture coordinate
// ((x + 0.5) / width, (y + 0.5) / height).
class Texture {
public:
    // A larger picture is refused from its header, before its pixels take any memory: at 4096
    // a side it is already 64 MB.
    static constexpr int kMostPixelsASide = 4096;

    Texture(std::string name, int width, int height, std::vector<uint8_t> rgba);

    // Reads a PNG, the only kind of picture the game has: the other decoders of stb_image never
    // see a byte (its PNM reader, for one, reads past the end of a file that is cut short).
    // Answers null with `error` set to one line naming the file when it cannot, or when it is
    // larger than kMostPixelsASide either way.
    static std::unique_ptr<Texture> Load(const std::filesystem::path& path, std::string& error);
    static std::unique_ptr<Texture> Decode(std::string name, std::span<const uint8_t> bytes,
                                           std::string& error);
    // One colour all over, for stand-ins and tests.
    static std::unique_ptr<Texture> Solid(std::string name, int width, int height, Color color);
    // What stands in for a picture that is missing or cannot be read: a magenta and black
    // checkerboard, which no picture of the game looks like.
    static std::unique_ptr<Texture> StandIn(std::string name);

    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<uint8_t>& rgba() const { return rgba_; }

    Color Pixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);
    // The pixel under a texture coordinate (clamped to the edges), no filtering.
    Color Sample(float u, float v) const;

    // Moves on with every change of the pixels, so a renderer knows when to upload again.
    uint64_t version() const { return version_; }

private:
    std::string name_;
    int width_;
    int height_;
    std::vector<uint8_t> rgba_;
    uint64_t version_ = 1;
};

}  // namespace tarnwick
