#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "app/Bot.h"
#include "app/BotSight.h"
#include "app/TourPlan.h"
#include "app/TourSight.h"

namespace tarnwick {

class Runtime;
class ScriptedInput;

// `--tour DIR`: the bot plays through every state of a tour plan by touches, on the fixed
// frame time, and at each pictured state hands the frame to a visitor (which draws it, checks
// its layout) before it goes on. The same game, seed and plan reach the same frames.
class Tour {
public:
    // A state that has not shown after this much time (unscaled, videos included) is stuck.
    static constexpr double kLongestWaitSeconds = 240.0;

    // Called between frames at each pictured stop, numbered from 1; false stops the tour.
    using Visit = std::function<bool(int number, const TourStop& stop)>;

    Tour(Runtime& runtime, ScriptedInput& input, uint64_t seed);

    // Plays the stops in order. False, with error set to one line naming the stop, when a move
    // could not be made or a state did not show in time, or when the visitor stopped it.
    bool Play(std::span<const TourStop> stops, const Visit& visit, std::string& error);

private:
    bool Reach(const TourStop& stop, std::string& error);
    bool Move(const TourStop& stop);
    bool Tap(const Button* button);
    bool ChooseItem();
    bool FollowCoins();
    void Step();
    bool HandsFree() const;

    Runtime* runtime_;
    ScriptedInput* input_;
    Bot bot_;
    BotSight sight_;
    TourSight signs_;
};

}  // namespace tarnwick
