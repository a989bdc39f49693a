#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "platform/services/AudioDevice.h"

namespace tarnwick {

// Reads WAV files into clips: RIFF WAVE with integer PCM of 8, 16, 24 or 32 bits or IEEE float
// of 32 or 64 bits (the extensible header too), 1 to 8 channels. Chunks it does not need (a
// list of tags, cue points) are skipped; a last frame cut short is dropped.
class WavFile {
public:
    // Larger files are refused: the game's sounds are short.
    static constexpr std::size_t kMostBytes = 64u << 20;

    // Answers nothing, with error set to one line naming the file and what is wrong with it.
    static std::unique_ptr<AudioClip> Load(const std::filesystem::path& path, std::string& error);
    // The same for bytes in memory; the error does not name a file.
    static std::unique_ptr<AudioClip> Decode(std::string name, std::span<const uint8_t> bytes,
                                             std::string& error);
};

}  // namespace tarnwick
