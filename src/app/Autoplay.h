#pragma once

#include <cstdint>
#include <iosfwd>
#include <string_view>

#include "app/Bot.h"

namespace tarnwick {

class PlayerDatabaseVariable;
class Runtime;
class ScriptedInput;

// `--autoplay N`: the bot plays N levels headless at the fixed frame time, one progress line per
// level and a summary on the given stream.
class Autoplay {
public:
    // A level that has not ended after this much game time is stuck: the run stops.
    static constexpr double kLongestLevelSeconds = 900.0;

    Autoplay(Runtime& runtime, ScriptedInput& input, const PlayerDatabaseVariable& player,
             uint64_t seed);

    // Every event raised on the bus passes here.
    void Heard(std::string_view event);

    // Answers false, having said so on `progress`, when a level got stuck.
    bool Play(int levels, std::ostream& progress);
    // One frame of the fixed frame time, the bot's move first (a window's or a picture's frame).
    void Frame();

private:
    Runtime* runtime_;
    const PlayerDatabaseVariable* player_;
    Bot bot_;
    int levelsDone_ = 0;
};

}  // namespace tarnwick
