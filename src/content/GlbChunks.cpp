/*
 * Cuts the bytes of a binary glTF file into its JSON and binary parts without copying them. Split
 * checks the header first, then walks the chunks, and a ContentError ends it at the first fault.
 * The resulting views hold only while the caller's bytes live.
 */
#include "content/GlbChunks.h"

#include "content/ContentError.h"

namespace tarnwick {

namespace {

constexpr uint32_t kMagic = 0x46546C67;   // "glTF"
constexpr uint32_t kJson = 0x4E4F534A;    // "JSON"
constexpr uint32_t kBinary = 0x004E4942;  // "BIN\0"
constexpr std::size_t kHeader = 12;
constexpr std::size_t kChunkHeader = 8;

}  // namespace

// Little-endian, whatever the machine.
uint32_t GlbChunks::Word(std::string_view bytes, std::size_t at) {
    uint32_t word = 0;
    // Byte i lands at bit 8 * i, so 67 6C 54 46 becomes 0x46546C67. The unsigned cast keeps bytes
    // from 0x80 up from being sign-extended over the higher bits.
    for (std::size_t i = 0; i < 4; ++i)
        word |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return word;
}

GlbChunks GlbChunks::Split(std::string_view bytes, const std::string& file) {
    auto fail = [&](const std::string& problem) { throw ContentError(file + ": " + problem); };
    if (bytes.size() < kHeader || Word(bytes, 0) != kMagic)
        fail("is not a binary glTF file (no 'glTF' header)");
    if (Word(bytes, 4) != 2)
        fail("is binary glTF version " + std::to_string(Word(bytes, 4)) +
             "; only version 2 is read");
    const std::size_t length = Word(bytes, 8);
    // The header may give less than the file holds; bytes past that length are ignored.
    if (length > bytes.size() || length < kHeader)
        fail("is cut short: its header gives " + std::to_string(length) +
             " bytes, the file holds " + std::to_string(bytes.size()));
    GlbChunks chunks;
    std::size_t at = kHeader;
    for (int chunk = 0; at < length; ++chunk) {
        const std::string which = "chunk " + std::to_string(chunk);
        if (length - at < kChunkHeader) fail(which + " is cut short in its header");
        const std::size_t size = Word(bytes, at);
        const uint32_t kind = Word(bytes, at + 4);
        at += kChunkHeader;
        // Since at never exceeds length, comparing with the remainder cannot wrap around, as at +
        // size might. With a length of 100, the first chunk's data starts at 20 and may hold at
        // most 80.
        if (size > length - at)
            fail(which + " is cut short: it gives " + std::to_string(size) + " bytes, " +
                 std::to_string(length - at) + " are left");
        const std::string_view data = bytes.substr(at, size);
        at += size;
        if (chunk == 0 && kind != kJson) fail("its first chunk is not the JSON text");
        if (chunk == 0) chunks.json = data;
        // Chunks of other kinds may follow; they are not read.
        if (chunk == 1 && kind == kBinary) chunks.binary = data;
    }
    // A length of exactly 12 skips the loop and leaves at where it began.
    if (at == kHeader) fail("holds no JSON chunk");
    return chunks;
}

}  // namespace tarnwick
