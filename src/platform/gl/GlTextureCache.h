#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <unordered_map>

namespace tarnwick {

class Texture;
class WarnOnce;

// The GL side of the textures: each is uploaded the first time it is drawn and again only
// when its version moves on (or its pixels were replaced). A texture that cannot be shown (no
// pixels, larger than the driver takes, refused by it) is drawn as a magenta stand-in and said
// once. Textures are data assets that live for the run, so the cache keeps what it uploaded.
class GlTextureCache {
public:
    explicit GlTextureCache(WarnOnce& warnings);
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;
    ~GlTextureCache();

    // Mipmapped for the scene, seen at every distance; flat (one level, sampled linearly) for
    // the interface's pictures, drawn near their own size: on the software rasteriser the
    // interface program's first mipmapped picture costs about 100 ms of shader compiling.
    enum class Levels { Mipmapped, Flat };

    // The texture to bind for it; `absent` (white(), black() or clear()) for none. A texture drawn
    // both ways is uploaded once for each.
    GLuint Get(const Texture* texture, GLuint absent, Levels levels = Levels::Mipmapped);
    // Single pixels, for maps a material does not give.
    GLuint white() const { return white_; }
    GLuint black() const { return black_; }
    // See-through: a picture not given shows nothing.
    GLuint clear() const { return clear_; }
    GLuint standIn() const { return standIn_; }

    // How many uploads were made (tests see a texture uploaded once, again after a change).
    int64_t uploads() const { return uploads_; }

private:
    struct Entry {
        GLuint id = 0;
        uint64_t version = 0;
        const void* pixels = nullptr;
        bool broken = false;
    };

    static GLuint Make(int width, int height, const uint8_t* rgba);
    bool Shows(const Texture& texture) const;
    void Upload(const Texture& texture, Entry& entry, Levels levels);

    WarnOnce& warnings_;
    std::unordered_map<const Texture*, Entry> entries_;
    std::unordered_map<const Texture*, Entry> flatEntries_;
    GLint maxSize_ = 0;
    GLuint white_ = 0;
    GLuint black_ = 0;
    GLuint clear_ = 0;
    GLuint standIn_ = 0;
    int64_t uploads_ = 0;
};

}  // namespace tarnwick
