/*
 * Turns the bytes of a WAV file into a clip of float samples. Decode walks the chunks in file
 * order: ReadFormat checks the format chunk, and the first data chunk after it goes to MakeClip,
 * which converts each sample through SampleAt and ends the walk. Load adds reading the file and
 * putting its path in front of Decode's message. Errors are therefore phrases that read on from a
 * file's name, such as "has no data chunk".
 */
#include "platform/audio/WavFile.h"

#include <cstring>
#include <optional>
#include <vector>

#include "platform/files/FileBytes.h"

namespace tarnwick {

namespace {

constexpr uint16_t kPcm = 1;
constexpr uint16_t kFloat = 3;
constexpr uint16_t kExtensible = 0xFFFE;
constexpr int kMostChannels = 8;
constexpr uint32_t kMostRate = 768000;

// WAV numbers are little-endian: the bytes 0x44 0xAC make 0xAC44, which is 44100. Like U32 and
// IdIs it checks no bounds, so callers first make sure the bytes are there.
uint16_t U16(std::span<const uint8_t> bytes, std::size_t at) {
    return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

uint32_t U32(std::span<const uint8_t> bytes, std::size_t at) {
    return static_cast<uint32_t>(bytes[at]) | static_cast<uint32_t>(bytes[at + 1]) << 8 |
           static_cast<uint32_t>(bytes[at + 2]) << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
}

// Compares exactly four bytes, so a shorter id must be padded, as in "fmt " with its space.
bool IdIs(std::span<const uint8_t> bytes, std::size_t at, const char* id) {
    return std::memcmp(bytes.data() + at, id, 4) == 0;
}

struct Format {
    uint16_t encoding = 0;
    int channels = 0;
    uint32_t rate = 0;
    int bits = 0;
    int blockAlign = 0;
};

// The fmt chunk's body, checked; nothing with error set when the game cannot play it.
std::optional<Format> ReadFormat(std::span<const uint8_t> body, std::string& error) {
    if (body.size() < 16) {
        error = "has a format chunk of " + std::to_string(body.size()) + " bytes, too short";
        return std::nullopt;
    }
    // The values follow the order of Format's fields, not of the bytes: the bits a sample come
    // from offset 14, the frame size from offset 12 before it.
    Format format{U16(body, 0), U16(body, 2), U32(body, 4), U16(body, 14), U16(body, 12)};
    // The extensible header names the real encoding in the first two bytes of its subformat.
    if (format.encoding == kExtensible && body.size() >= 26) format.encoding = U16(body, 24);
    const bool pcm = format.encoding == kPcm && (format.bits == 8 || format.bits == 16 ||
                                                 format.bits == 24 || format.bits == 32);
    const bool floating = format.encoding == kFloat && (format.bits == 32 || format.bits == 64);
    if (!pcm && !floating) {
        error = "is encoded as format " + std::to_string(format.encoding) + " with " +
                std::to_string(format.bits) +
                " bits a sample; only 8 to 32-bit PCM and 32 or 64-bit float are read";
    } else if (format.channels < 1 || format.channels > kMostChannels) {
        error = "has " + std::to_string(format.channels) + " channels, not 1 to 8";
    } else if (format.rate < 1 || format.rate > kMostRate) {
        error = "plays at " + std::to_string(format.rate) + " Hz, not 1 to 768000";
    } else if (format.blockAlign != format.channels * format.bits / 8) {
        // A 16-bit stereo frame has to take 2 * 16 / 8 = 4 bytes. MakeClip steps through the data
        // by sample width alone, so padding inside a frame would be read as sound.
        error = "has frames of " + std::to_string(format.blockAlign) + " bytes where " +
                std::to_string(format.channels) + " channels of " + std::to_string(format.bits) +
                " bits take " + std::to_string(format.channels * format.bits / 8);
    } else {
        // From here on blockAlign is at least 1, so MakeClip can divide by it.
        return format;
    }
    return std::nullopt;
}

// One sample as a float from -1 to 1.
float SampleAt(const uint8_t* at, const Format& format) {
    // Float samples are taken as stored, without scaling or clamping. They are copied out with
    // memcpy because a sample may lie at an address not aligned for its type.
    if (format.encoding == kFloat) {
        if (format.bits == 32) {
            float value;
            std::memcpy(&value, at, sizeof value);
            return value;
        }
        double value;
        std::memcpy(&value, at, sizeof value);
        return static_cast<float>(value);
    }
    switch (format.bits) {
        case 8:
            // 8-bit samples are unsigned with silence at 128: 0 gives -1, 128 gives 0 and 255
            // gives 127/128.
            return (static_cast<float>(at[0]) - 128.0f) / 128.0f;
        case 16:
            // The cast to int16_t brings the sign back: the bytes 0x00 0x80 make 0x8000, which is
            // -32768 and gives -1.
            return static_cast<float>(static_cast<int16_t>(at[0] | at[1] << 8)) / 32768.0f;
        case 24: {
            // The three bytes go into the top of the 32 bits, so the sample's sign bit becomes the
            // integer's. That makes the value 256 times the sample, which the divisor of 2^31
            // allows for: 0x400000 becomes 0x40000000 and gives 0.5.
            const int32_t value = static_cast<int32_t>(static_cast<uint32_t>(at[0]) << 8 |
                                                       static_cast<uint32_t>(at[1]) << 16 |
                                                       static_cast<uint32_t>(at[2]) << 24);
            return static_cast<float>(value) / 2147483648.0f;
        }
        default: {
            // Only 32-bit PCM gets here, since ReadFormat lets no other size through.
            uint32_t value = 0;
            std::memcpy(&value, at, sizeof value);
            return static_cast<float>(static_cast<int32_t>(value)) / 2147483648.0f;
        }
    }
}

std::unique_ptr<AudioClip> MakeClip(std::string name, const Format& format,
                                    std::span<const uint8_t> data) {
    auto clip = std::make_unique<AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = static_cast<int>(format.rate);
    clip->channels = format.channels;
    // Rounds down: 10 bytes of 4-byte frames make 2 frames. Data shorter than one frame gives a
    // clip without samples, not an error.
    const std::size_t frames = data.size() / static_cast<std::size_t>(format.blockAlign);
    const std::size_t sampleBytes = static_cast<std::size_t>(format.bits / 8);
    clip->samples.resize(frames * static_cast<std::size_t>(format.channels));
    for (std::size_t i = 0; i < clip->samples.size(); ++i)
        clip->samples[i] = SampleAt(data.data() + i * sampleBytes, format);
    return clip;
}

}  // namespace

std::unique_ptr<AudioClip> WavFile::Load(const std::filesystem::path& path, std::string& error) {
    std::vector<uint8_t> bytes;
    if (!FileBytes::Read(path, bytes, error, kMostBytes)) return nullptr;
    // The clip is named after the file without folder or extension: "sounds/door.wav" becomes
    // "door".
    std::unique_ptr<AudioClip> clip = Decode(path.stem().string(), bytes, error);
    // Read's own message already names the path, so only Decode's needs it added.
    if (!clip) error = path.string() + ": " + error;
    return clip;
}

std::unique_ptr<AudioClip> WavFile::Decode(std::string name, std::span<const uint8_t> bytes,
                                           std::string& error) {
    // The length stored in bytes 4 to 7 is not used; the walk below goes by the bytes really
    // there.
    if (bytes.size() < 12 || !IdIs(bytes, 0, "RIFF") || !IdIs(bytes, 8, "WAVE")) {
        error = "is not a WAV file (it does not start with a RIFF WAVE header)";
        return nullptr;
    }
    std::optional<Format> format;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const uint32_t size = U32(bytes, at + 4);
        const std::size_t body = at + 8;
        // The loop's condition keeps body within the bytes, so the subtraction cannot wrap,
        // whatever size the chunk claims.
        if (size > bytes.size() - body) {
            error = "has a chunk that runs past the end of the file (" +
                    std::to_string(bytes.size() - body) + " of its " + std::to_string(size) +
                    " bytes are there)";
            return nullptr;
        }
        if (IdIs(bytes, at, "fmt ")) {
            format = ReadFormat(bytes.subspan(body, size), error);
            if (!format) return nullptr;
        } else if (IdIs(bytes, at, "data")) {
            if (!format) {
                error = "has its data before its format chunk";
                return nullptr;
            }
            return MakeClip(std::move(name), *format, bytes.subspan(body, size));
        }
        // Chunks are padded to an even length.
        at = body + size + (size & 1u);
    }
    error = format ? "has no data chunk" : "has no format chunk";
    return nullptr;
}

}  // namespace tarnwick
