/*
 * Runs the bot against the game frame by frame until enough levels are finished, timing each in
 * game seconds. The bot moves before the runtime steps, so a step sees that frame's touches.
 * Finished levels are counted only in Heard, so events must reach it while Play runs, or the run
 * ends as stuck.
 */
#include "app/Autoplay.h"

#include <chrono>
#include <cstdio>
#include <ostream>

#include "core/EventNames.h"
#include "data/PlayerDatabaseVariable.h"
#include "platform/scene/Runtime.h"

namespace tarnwick {

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;

std::string Fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

}  // namespace

Autoplay::Autoplay(Runtime& runtime, ScriptedInput& input, const PlayerDatabaseVariable& player,
                   uint64_t seed)
    : runtime_(&runtime), player_(&player), bot_(runtime, input, seed) {}

void Autoplay::Heard(std::string_view event) {
    if (event == EventNames::AcceptedThisOffer.text()) ++levelsDone_;
}

void Autoplay::Frame() {
    bot_.Think();
    runtime_->Step(kFrameSeconds);
}

bool Autoplay::Play(int levels, std::ostream& progress) {
    using Clock = std::chrono::steady_clock;
    const auto started = Clock::now();
    int64_t frames = 0;
    double levelStart = runtime_->time().time();
    // The count is never reset, so `levels` is a total for this object: after Play(3), Play(5)
    // plays two more.
    while (levelsDone_ < levels) {
        // Taken before the frame because Heard raises the count while the frame runs.
        const int before = levelsDone_;
        Frame();
        ++frames;
        const double now = runtime_->time().time();
        if (levelsDone_ > before) {
            progress << "level " << levelsDone_ << ": " << Fixed(now - levelStart, 1)
                     << " game seconds, balance " << Fixed(player_->PlayerBalance(), 0) << '\n';
            levelStart = now;
        } else if (now - levelStart > kLongestLevelSeconds) {
            progress << "autoplay: level " << levelsDone_ + 1 << " did not end within "
                     << Fixed(kLongestLevelSeconds, 0) << " game seconds; stopping\n";
            return false;
        }
    }
    const double wallMs = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
    const double gameSeconds = runtime_->time().unscaledTime();
    // The last figure is game time over wall time: 120 game seconds in 2000 ms print 60, and a
    // wall time of zero prints 0 instead of dividing.
    progress << "autoplay: " << levelsDone_ << (levelsDone_ == 1 ? " level" : " levels")
             << ", balance " << Fixed(player_->PlayerBalance(), 0) << ", " << frames << " frames, "
             << Fixed(gameSeconds, 1) << " game seconds, " << Fixed(wallMs, 0) << " wall ms, "
             << Fixed(wallMs > 0.0 ? gameSeconds * 1000.0 / wallMs : 0.0, 0)
             << " times real time\n";
    return true;
}

}  // namespace tarnwick
