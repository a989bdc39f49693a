/*
 * Checks how MessageText makes foreign text fit for one line of a message. Value escapes bytes
 * that could break the line or disturb the terminal and cuts long text, Quoted adds quotation
 * marks around that, and Line escapes without cutting. A shared list of awkward texts tests the
 * general promise; the tables then fix the exact output.
 */
#include <string>

#include <gtest/gtest.h>

#include "platform/services/MessageText.h"
#include "support/NastyText.h"

namespace tarnwick {
namespace {

// The characters a cut value shows, and the longest mark ("...[102400 more bytes]").
constexpr std::size_t kMostShown = MessageText::kMostCharacters + 24;

TEST(MessageText, EveryNastyValueBecomesOneShortSafeLine) {
    for (const NastyText& nasty : NastyTexts()) {
        SCOPED_TRACE(nasty.name);
        const std::string value = MessageText::Value(nasty.text);
        EXPECT_TRUE(IsOneSafeLine(value, kMostShown));
        // The two extra characters are the quotation marks.
        EXPECT_TRUE(IsOneSafeLine(MessageText::Quoted(nasty.text), kMostShown + 2));
        // A whole message is escaped the same way but keeps all it says.
        const std::string line = MessageText::Line(nasty.text);
        // An escape turns one byte into four characters, so this is the longest a line can become.
        EXPECT_TRUE(IsOneSafeLine(line, 4 * nasty.text.size()));
        EXPECT_EQ(line.substr(0, 100), value.substr(0, 100));
    }
}

TEST(MessageText, EscapesEachUnsafeByteAndKeepsTheRest) {
    struct Case {
        const char* name;
        std::string text;
        std::string shown;
    };
    // The NUL case passes its length, since a plain literal would end at the NUL. The CSI case
    // splits its literal because a hex escape would swallow the 2 that follows. Malformed UTF-8 is
    // escaped byte by byte, while valid accents and symbols pass through.
    const Case cases[] = {
        {"plain", "garages.json", "garages.json"},
        {"newline", "a\nb", "a\\x0Ab"},
        {"escape sequence", "\x1b[31mred", "\\x1B[31mred"},
        {"delete", "x\x7f", "x\\x7F"},
        {"NUL", std::string("a\0b", 3), "a\\x00b"},
        {"eight-bit CSI",
         "\xc2\x9b"
         "2J",
         "\\xC2\\x9B2J"},
        {"line separator", "a\xe2\x80\xa8", "a\\xE2\\x80\\xA8"},
        {"bidi override",
         "\xe2\x80\xae"
         "txt",
         "\\xE2\\x80\\xAEtxt"},
        {"lone byte", "\xff", "\\xFF"},
        {"overlong slash", "\xc0\xaf", "\\xC0\\xAF"},
        {"surrogate", "\xed\xa0\x80", "\\xED\\xA0\\x80"},
        {"past U+10FFFF", "\xf4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
        {"cut sequence", "ok\xe2\x82", "ok\\xE2\\x82"},
        {"accents and symbols", "Gr\xc3\xbcn \xe2\x9c\x93 \xf0\x9f\x9a\x97",
         "Gr\xc3\xbcn \xe2\x9c\x93 \xf0\x9f\x9a\x97"},
        {"backslash", "C:\\x41", "C:\\x41"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Backslashes are not escaped themselves, so an escaped newline and a typed \x0A look
        // alike in the output.
        EXPECT_EQ(MessageText::Value(c.text), c.shown);
        // Escaping the escaped text again changes nothing.
        EXPECT_EQ(MessageText::Value(c.shown), c.shown);
    }
}

TEST(MessageText, CutsAfterTwoHundredCharactersWithTheDroppedBytesCounted) {
    // Exactly 200 characters stay whole; the mark appears from 201 on. It counts bytes of the
    // source, not of the output: in the newline case below, 198 + 4 would pass 200, so the whole
    // escape goes and counts as 1 byte.
    EXPECT_EQ(MessageText::Value(std::string(200, 'a')), std::string(200, 'a'));
    EXPECT_EQ(MessageText::Value(std::string(201, 'a')),
              std::string(200, 'a') + "...[1 more byte]");
    EXPECT_EQ(MessageText::Value(std::string(100 * 1024, 'a')),
              std::string(200, 'a') + "...[102200 more bytes]");
    // An escape is four characters on screen and is never split.
    EXPECT_EQ(MessageText::Value(std::string(198, 'a') + "\n"),
              std::string(198, 'a') + "...[1 more byte]");
    // A multi-byte character counts once.
    std::string umlauts;
    for (int i = 0; i < 201; ++i)
        umlauts += "\xc3\xbc";
    std::string kept;
    for (int i = 0; i < 200; ++i)
        kept += "\xc3\xbc";
    // One character was dropped, but it is two bytes long.
    EXPECT_EQ(MessageText::Value(umlauts), kept + "...[2 more bytes]");
    EXPECT_EQ(MessageText::Line(std::string(300, 'a')), std::string(300, 'a'));
    EXPECT_EQ(MessageText::Quoted("x\ny"), "'x\\x0Ay'");
}

}  // namespace
}  // namespace tarnwick
