#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tarnwick {

// Makes text from outside the program (a file name, a key, a flag's value) safe to echo inside
// a one-line message: it cannot break the line, move the cursor or recolour the terminal, and
// a huge value cannot flood the screen.
class MessageText {
public:
    // How many characters of a name or value a message shows before it cuts.
    static constexpr std::size_t kMostCharacters = 200;

    // The text with C0 and C1 control characters, DEL, line and paragraph separators, bidi
    // overrides and every byte that is not part of valid UTF-8 written as \xNN (one per byte);
    // past kMostCharacters characters (an escape counts as its four) it is cut and marked
    // "...[N more bytes]". The backslash itself is kept, so escaping twice changes nothing.
    static std::string Value(std::string_view text);
    // Value between single quotes.
    static std::string Quoted(std::string_view text);
    // A whole message made one safe line: escaped like Value, but not cut.
    static std::string Line(std::string_view text);

private:
    static std::string Escape(std::string_view text, std::size_t mostCharacters);
    // How many bytes at the start are printable ASCII.
    static std::size_t PlainRun(std::string_view text);
};

}  // namespace tarnwick
