#pragma once

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

namespace tarnwick {

class Log;

// Says each complaint of the drawing once: a broken texture, an unknown shader, a mesh that
// cannot be drawn are drawn as stand-ins every frame but reported only the first time. Asking
// whether a subject was already told of allocates nothing, so a caller builds its line only
// when it is new.
class WarnOnce {
public:
    enum class About : uint8_t { Texture, Mesh, Material, Shader, Program, Glyph, Font, Count };

    explicit WarnOnce(Log& log) : log_(log) {}

    // True the first time a subject is named (and then the caller says why).
    bool First(About about, const void* subject);
    bool First(About about, std::string_view name);
    void Say(std::string_view line);

    // How many lines were said.
    int count() const { return count_; }

private:
    Log& log_;
    static constexpr std::size_t kKinds = static_cast<std::size_t>(About::Count);

    std::array<std::set<const void*>, kKinds> subjects_;
    std::array<std::set<std::string, std::less<>>, kKinds> names_;
    int count_ = 0;
};

}  // namespace tarnwick
