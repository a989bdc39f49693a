#pragma once

#include <string>
#include <string_view>

namespace tarnwick {

// A name, path or SQLite report as a settings message shows it: control characters and the
// backslash as \xNN, so that the message stays one line and says exactly what was there, and
// cut after 200 bytes (never inside a UTF-8 sequence) with "..." to show the cut.
std::string SettingsText(std::string_view text);

}  // namespace tarnwick
