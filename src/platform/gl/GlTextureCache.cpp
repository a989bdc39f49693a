/*
 * Uploads each texture's RGBA pixels to GL on first use and hands back the GL name to bind. Get
 * looks up an entry by the texture's address in one of two maps, one per sampling mode, and calls
 * Upload when the version or pixel pointer differs from what the entry recorded. Upload judges the
 * result and marks the entry broken on failure, and Get then answers with the magenta pixel made
 * in the constructor. The constructor, uploads and destructor all issue GL calls, so a current
 * context is needed throughout.
 */
#include "platform/gl/GlTextureCache.h"

#include <string>

#include "platform/gl/WarnOnce.h"
#include "platform/render/Texture.h"
#include "platform/services/MessageText.h"

namespace tarnwick {

namespace {

constexpr uint8_t kWhite[] = {255, 255, 255, 255};
constexpr uint8_t kBlack[] = {0, 0, 0, 255};
constexpr uint8_t kClear[] = {0, 0, 0, 0};
constexpr uint8_t kMagenta[] = {255, 0, 255, 255};

}  // namespace

GlTextureCache::GlTextureCache(WarnOnce& warnings) : warnings_(warnings) {
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize_);
    white_ = Make(1, 1, kWhite);
    black_ = Make(1, 1, kBlack);
    clear_ = Make(1, 1, kClear);
    standIn_ = Make(1, 1, kMagenta);
}

GlTextureCache::~GlTextureCache() {
    // An entry whose texture was refused before its first upload still has id 0.
    for (auto* entries : {&entries_, &flatEntries_}) {
        for (auto& [texture, entry] : *entries) {
            if (entry.id != 0) glDeleteTextures(1, &entry.id);
        }
    }
    GLuint own[] = {white_, black_, clear_, standIn_};
    glDeleteTextures(4, own);
}

GLuint GlTextureCache::Make(int width, int height, const uint8_t* rgba) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return id;
}

bool GlTextureCache::Shows(const Texture& texture) const {
    const int w = texture.width(), h = texture.height();
    // Four bytes a pixel: a 2 x 3 texture must hold exactly 24. Widening before multiplying keeps
    // large sizes from overflowing int.
    return w > 0 && h > 0 && w <= maxSize_ && h <= maxSize_ &&
           texture.rgba().size() == static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
}

GLuint GlTextureCache::Get(const Texture* texture, GLuint absent, Levels levels) {
    if (texture == nullptr) return absent;
    Entry& entry = (levels == Levels::Flat ? flatEntries_ : entries_)[texture];
    if (entry.version != texture->version() || entry.pixels != texture->rgba().data()) {
        Upload(*texture, entry, levels);
    }
    return entry.broken ? standIn_ : entry.id;
}

void GlTextureCache::Upload(const Texture& texture, Entry& entry, Levels levels) {
    ++uploads_;
    // Recorded before the outcome is known, so a broken texture is not tried again every frame,
    // only after it changes.
    entry.version = texture.version();
    entry.pixels = texture.rgba().data();
    entry.broken = !Shows(texture);
    if (!entry.broken) {
        // Drains errors left by earlier GL calls, so that the check after the upload sees only its
        // own.
        while (glGetError() != GL_NO_ERROR) {
        }
        if (entry.id == 0) glGenTextures(1, &entry.id);
        glBindTexture(GL_TEXTURE_2D, entry.id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, texture.rgba().data());
        if (levels == Levels::Mipmapped) glGenerateMipmap(GL_TEXTURE_2D);
        // Flat textures have no further levels, and GL's default minifying filter would leave them
        // incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                        levels == Levels::Mipmapped ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        entry.broken = glGetError() != GL_NO_ERROR;
    }
    if (entry.broken && warnings_.First(WarnOnce::About::Texture, &texture)) {
        warnings_.Say("The texture " + MessageText::Quoted(texture.name()) + " (" +
                      std::to_string(texture.width()) + " x " + std::to_string(texture.height()) +
                      ") cannot be shown; it is drawn in magenta");
    }
}

}  // namespace tarnwick
