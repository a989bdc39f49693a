/*
 * Builds small WAV files byte by byte in memory and checks what WavFile makes of them: the clip
 * for good input, the error text for bad. The little-endian writers fill chunk bodies, each body
 * is wrapped in a chunk with its id and size, and Wave joins the chunks behind a RIFF header whose
 * size it fills in last. Two table-driven tests hand the bytes straight to Decode. The last one
 * writes files to a temporary folder, so that Load's handling of paths and names is covered too.
 */
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "platform/audio/WavFile.h"
#include "support/TempDirectory.h"

namespace tarnwick {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatNear;
using ::testing::HasSubstr;
using ::testing::Pointwise;

using Bytes = std::vector<uint8_t>;

// Low byte first, as WAV stores its numbers. The casts drop everything above bit 15, so 0x12345
// would be written as 45 23.
void Put16(Bytes& bytes, uint32_t value) {
    bytes.push_back(static_cast<uint8_t>(value));
    bytes.push_back(static_cast<uint8_t>(value >> 8));
}

// The low half goes first, which makes all four bytes little-endian: 44100 (0xAC44) becomes 44 AC
// 00 00.
void Put32(Bytes& bytes, uint32_t value) {
    Put16(bytes, value & 0xFFFF);
    Put16(bytes, value >> 16);
}

// Copies exactly four characters and no terminator, so an id must be at least that long; "fmt "
// needs its trailing space.
void PutId(Bytes& bytes, const char* id) {
    bytes.insert(bytes.end(), id, id + 4);
}

// A chunk with its id, its size as written (the body's own unless told otherwise) and its body,
// padded to an even length.
void PutChunk(Bytes& bytes, const char* id, const Bytes& body, int64_t sizeWritten = -1) {
    PutId(bytes, id);
    // Any negative size means "use the body's own". The parameter is 64 bits wide so that
    // 0xFFFFFFFF can still be asked for without turning into -1.
    Put32(bytes, sizeWritten >= 0 ? static_cast<uint32_t>(sizeWritten)
                                  : static_cast<uint32_t>(body.size()));
    bytes.insert(bytes.end(), body.begin(), body.end());
    // The pad byte is not counted in the size: a body of 3 bytes is written with size 3 but takes
    // up 4.
    if (body.size() % 2 == 1) bytes.push_back(0);
}

// Gives the 16-byte body of a plain format chunk. The fields sit at fixed offsets, and the frame
// size at offset 12 is relied on by a test that overwrites it.
Bytes FormatBody(uint16_t encoding, uint16_t channels, uint32_t rate, uint16_t bits) {
    Bytes body;
    // Bytes in one frame across all channels: 2 channels of 16 bits give 4. The division rounds
    // down, so 1 channel of 4 bits gives 0.
    const uint16_t blockAlign = static_cast<uint16_t>(channels * bits / 8);
    Put16(body, encoding);
    Put16(body, channels);
    Put32(body, rate);
    Put32(body, rate * blockAlign);
    Put16(body, blockAlign);
    Put16(body, bits);
    return body;
}

// The extensible header, naming the real encoding in its subformat.
Bytes ExtensibleBody(uint16_t encoding, uint16_t channels, uint32_t rate, uint16_t bits) {
    Bytes body = FormatBody(0xFFFE, channels, rate, bits);
    // Counts what follows this field: 2 + 2 + 4 bytes, then the 14 added last, 22 in all.
    Put16(body, 22);    // extra bytes
    Put16(body, bits);  // valid bits
    Put32(body, 0);     // speaker mask
    Put16(body, encoding);
    // Fills the subformat up to 16 bytes; its first two hold the encoding.
    body.insert(body.end(), 14, 0);
    return body;
}

Bytes Wave(std::initializer_list<Bytes> chunks) {
    Bytes bytes;
    PutId(bytes, "RIFF");
    // A placeholder, since the total is known only once the chunks are in.
    Put32(bytes, 0);
    PutId(bytes, "WAVE");
    for (const Bytes& chunk : chunks)
        bytes.insert(bytes.end(), chunk.begin(), chunk.end());
    // The RIFF size leaves out its own field and the id before it, 8 bytes together. A file with
    // no chunks is 12 bytes long and states 4.
    const uint32_t riffSize = static_cast<uint32_t>(bytes.size() - 8);
    for (int i = 0; i < 4; ++i)
        bytes[4 + i] = static_cast<uint8_t>(riffSize >> (8 * i));
    return bytes;
}

// Returns the chunk as bytes of its own, so that Wave can take chunks in any order or leave one
// out.
Bytes Chunk(const char* id, const Bytes& body, int64_t sizeWritten = -1) {
    Bytes bytes;
    PutChunk(bytes, id, body, sizeWritten);
    return bytes;
}

Bytes Samples16(std::initializer_list<int16_t> values) {
    Bytes body;
    for (int16_t value : values)
        Put16(body, static_cast<uint16_t>(value));
    return body;
}

// One readable file and the clip expected from it. Samples are interleaved by channel and scaled
// to -1 to 1.
struct GoodCase {
    const char* name;
    Bytes file;
    int rate;
    int channels;
    std::vector<float> samples;
};

TEST(WavFile, ReadsEveryEncodingTheGameTakes) {
    Bytes float32;
    for (float value : {0.25f, -1.0f}) {
        uint32_t bits;
        // Copies the bit pattern; a cast would convert the value and turn 0.25 into 0.
        std::memcpy(&bits, &value, sizeof bits);
        Put32(float32, bits);
    }
    Bytes float64;
    for (double value : {0.5, -0.125}) {
        uint64_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        Put32(float64, static_cast<uint32_t>(bits));
        Put32(float64, static_cast<uint32_t>(bits >> 32));
    }
    // Integer samples are divided by half their range: the 24-bit bytes 00 00 40 are 0x400000, and
    // 4194304 / 8388608 is 0.5. In the cut-short case 5 bytes at 4 a frame leave one whole frame,
    // and the fifth byte is dropped.
    const GoodCase cases[] = {
        {"16-bit mono",
         Wave({Chunk("fmt ", FormatBody(1, 1, 22050, 16)),
               Chunk("data", Samples16({0, 16384, -32768, 32767}))}),
         22050,
         1,
         {0.0f, 0.5f, -1.0f, 32767.0f / 32768.0f}},
        {"8-bit stereo is unsigned around 128",
         Wave({Chunk("fmt ", FormatBody(1, 2, 8000, 8)), Chunk("data", {128, 0, 255, 192})}),
         8000,
         2,
         {0.0f, -1.0f, 127.0f / 128.0f, 0.5f}},
        {"24-bit",
         Wave({Chunk("fmt ", FormatBody(1, 1, 48000, 24)),
               Chunk("data", {0x00, 0x00, 0x40, 0x00, 0x00, 0xC0})}),
         48000,
         1,
         {0.5f, -0.5f}},
        {"32-bit integer",
         Wave(
             {Chunk("fmt ", FormatBody(1, 1, 44100, 32)), Chunk("data", {0x00, 0x00, 0x00, 0xC0})}),
         44100,
         1,
         {-0.5f}},
        {"32-bit float",
         Wave({Chunk("fmt ", FormatBody(3, 1, 44100, 32)), Chunk("data", float32)}),
         44100,
         1,
         {0.25f, -1.0f}},
        {"64-bit float",
         Wave({Chunk("fmt ", FormatBody(3, 2, 44100, 64)), Chunk("data", float64)}),
         44100,
         2,
         {0.5f, -0.125f}},
        {"extensible header",
         Wave({Chunk("fmt ", ExtensibleBody(1, 1, 44100, 16)), Chunk("data", Samples16({8192}))}),
         44100,
         1,
         {0.25f}},
        {"chunks it does not need are skipped, odd ones with their pad byte",
         Wave({Chunk("LIST", {1, 2, 3}), Chunk("fmt ", FormatBody(1, 1, 44100, 16)),
               Chunk("cue ", {9}), Chunk("data", Samples16({-16384}))}),
         44100,
         1,
         {-0.5f}},
        {"a last frame cut short is dropped",
         Wave({Chunk("fmt ", FormatBody(1, 2, 44100, 16)),
               Chunk("data", {0x00, 0x40, 0x00, 0xC0, 0x00})}),
         44100,
         2,
         {0.5f, -0.5f}},
        {"no samples at all is a silent clip",
         Wave({Chunk("fmt ", FormatBody(1, 1, 44100, 16)), Chunk("data", {})}),
         44100,
         1,
         {}},
    };
    for (const GoodCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        std::unique_ptr<AudioClip> clip = WavFile::Decode("Chime", c.file, error);
        // Stops the test here on failure, because the lines below dereference the clip.
        ASSERT_NE(clip, nullptr) << error;
        EXPECT_EQ(clip->name, "Chime");
        EXPECT_EQ(clip->sampleRate, c.rate);
        EXPECT_EQ(clip->channels, c.channels);
        // Pointwise also requires equal lengths, so the silent clip must hold no samples. The
        // tolerance is far below the 0.00003 between 32767/32768 and 1.
        EXPECT_THAT(clip->samples, Pointwise(FloatNear(1e-6f), c.samples));
    }
}

// One unreadable file and a piece of the message it must produce.
struct BrokenCase {
    const char* name;
    Bytes file;
    const char* complaint;
};

TEST(WavFile, BrokenFilesGetOneLineSayingWhatIsWrong) {
    const Bytes fmt = Chunk("fmt ", FormatBody(1, 1, 44100, 16));
    const Bytes data = Chunk("data", Samples16({1, 2}));
    Bytes notWave = Wave({fmt, data});
    // Bytes 8 to 11 hold the form type, after the RIFF id and size; the rest of the file stays
    // well formed.
    std::memcpy(notWave.data() + 8, "AVI ", 4);
    Bytes badAlign = FormatBody(1, 2, 44100, 16);
    // Changes the low byte of the frame size from 4 to 3, leaving the other fields as they were.
    badAlign[12] = 3;
    const BrokenCase cases[] = {
        {"empty", {}, "is not a WAV file"},
        {"some other file", {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0, 0}, "is not a WAV file"},
        {"RIFF but not WAVE", notWave, "is not a WAV file"},
        {"header only", Wave({}), "has no format chunk"},
        {"no data", Wave({fmt}), "has no data chunk"},
        {"data before its format", Wave({data, fmt}), "has its data before its format chunk"},
        {"a data chunk cut short", Wave({fmt, Chunk("data", Samples16({1, 2}), 1000)}),
         "has a chunk that runs past the end of the file (4 of its 1000 bytes are there)"},
        {"a chunk size near 4 GiB", Wave({Chunk("LIST", {}, 0xFFFFFFFF)}),
         "runs past the end of the file"},
        {"a format chunk too short", Wave({Chunk("fmt ", {1, 0, 1, 0}), data}),
         "has a format chunk of 4 bytes, too short"},
        {"compressed", Wave({Chunk("fmt ", FormatBody(2, 1, 44100, 4)), data}),
         "is encoded as format 2 with 4 bits a sample; only 8 to 32-bit PCM and 32 or 64-bit "
         "float are read"},
        {"12-bit PCM", Wave({Chunk("fmt ", FormatBody(1, 1, 44100, 12)), data}),
         "is encoded as format 1 with 12 bits"},
        {"16-bit float", Wave({Chunk("fmt ", FormatBody(3, 1, 44100, 16)), data}),
         "is encoded as format 3 with 16 bits"},
        {"extensible of an unknown kind",
         Wave({Chunk("fmt ", ExtensibleBody(7, 1, 44100, 8)), data}), "is encoded as format 7"},
        {"no channels", Wave({Chunk("fmt ", FormatBody(1, 0, 44100, 16)), data}),
         "has 0 channels, not 1 to 8"},
        {"too many channels", Wave({Chunk("fmt ", FormatBody(1, 9, 44100, 16)), data}),
         "has 9 channels, not 1 to 8"},
        {"no rate", Wave({Chunk("fmt ", FormatBody(1, 1, 0, 16)), data}),
         "plays at 0 Hz, not 1 to 768000"},
        {"frames the wrong size", Wave({Chunk("fmt ", badAlign), data}),
         "has frames of 3 bytes where 2 channels of 16 bits take 4"},
    };
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh for each case, so a message left by the previous one cannot satisfy the check.
        std::string error;
        EXPECT_EQ(WavFile::Decode("Broken", c.file, error), nullptr);
        EXPECT_THAT(error, HasSubstr(c.complaint));
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

TEST(WavFile, LoadNamesTheFileAndTakesTheClipsNameFromIt) {
    TempDirectory folder;
    const Bytes good =
        Wave({Chunk("fmt ", FormatBody(1, 1, 44100, 16)), Chunk("data", Samples16({16384}))});
    // Binary mode keeps the bytes as they are on every platform. The stream is a temporary, so the
    // file is flushed and closed at the end of the statement, before Load opens it.
    std::ofstream(folder / "Right Chest.wav", std::ios::binary)
        .write(reinterpret_cast<const char*>(good.data()),
               static_cast<std::streamsize>(good.size()));
    // 11 bytes, one fewer than a RIFF WAVE header takes.
    std::ofstream(folder / "Broken.wav") << "not a sound";
    std::string error;

    std::unique_ptr<AudioClip> clip = WavFile::Load(folder / "Right Chest.wav", error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_EQ(clip->name, "Right Chest");
    // An exact comparison works here, since 16384 / 32768 is 0.5 without rounding.
    EXPECT_THAT(clip->samples, ElementsAre(0.5f));

    // The same error string serves both failing loads, and each is compared whole, so the second
    // message must replace the first, not be added to it.
    EXPECT_EQ(WavFile::Load(folder / "Broken.wav", error), nullptr);
    EXPECT_EQ(error, (folder / "Broken.wav").string() +
                         ": is not a WAV file (it does not start with a RIFF WAVE header)");
    EXPECT_EQ(WavFile::Load(folder / "Missing.wav", error), nullptr);
    EXPECT_EQ(error, (folder / "Missing.wav").string() + ": cannot be read");
}

}  // namespace
}  // namespace tarnwick
