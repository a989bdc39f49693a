/*
 * Measures how long ago a moment was saved in the settings store. SaveTheDateNow packs the moment
 * into a 64-bit number and stores it as decimal text; GetElapsedTime parses and unpacks it and
 * subtracts it from the local clock. Ticks are stored in universal time with a flag bit and turned
 * back to local time on reading. Text or ticks that make no valid moment count as the longest
 * wait.
 */
#include "data/DateTimeManager.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "data/SaveManager.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Scene.h"
#include "platform/services/Clock.h"
#include "platform/services/Platform.h"
#include "platform/services/SettingsStore.h"

namespace tarnwick {

namespace {

constexpr uint64_t kLocalKind = uint64_t{1} << 63;
constexpr uint64_t kTicksMask = (uint64_t{1} << 62) - 1;
constexpr int64_t kTicksCeiling = int64_t{1} << 62;
constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
// 9999-12-31 23:59:59.9999999, the last moment of the calendar.
constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;

using Ticks = DateTimeManager::Ticks;

Ticks SaturatingSubtract(Ticks from, Ticks moment) {
    // moment lies within the calendar, so only a wildly negative clock can overflow.
    if (from < std::numeric_limits<Ticks>::min() + moment) return std::numeric_limits<Ticks>::min();
    return from - moment;
}

}  // namespace

DateTimeManager* DateTimeManager::INSTANCE() {
    Runtime* runtime = Runtime::Current();
    return runtime != nullptr ? runtime->instances().Registered<DateTimeManager>() : nullptr;
}

void DateTimeManager::Awake() {
    if (!runtime().instances().Claim(*this)) scene().Destroy(gameObject());
}

DateTimeManager::Ticks DateTimeManager::GetElapsedTime() {
    const Platform& platform = runtime().platform();
    _currentDate = platform.clock.LocalNowTicks();
    std::string stored = platform.settings.GetString(SaveManager::INSTANT_CASH_TIMER, "");
    std::optional<int64_t> binary = ParseStored(stored);
    if (!binary) return LARGEST_DURATION;
    std::optional<Ticks> moment = FromBinary(*binary, platform.clock);
    if (!moment) return LARGEST_DURATION;
    return SaturatingSubtract(_currentDate, *moment);
}

void DateTimeManager::SaveTheDateNow() {
    const Platform& platform = runtime().platform();
    Ticks utc = platform.clock.UtcNowTicks();
    Ticks offset = platform.clock.LocalOffsetTicks(utc);
    // ToBinary takes the offset off again, so the stored ticks equal utc; the offset is asked for
    // that same reading, which keeps both on one instant.
    int64_t binary = ToBinary(utc + offset, offset);
    platform.settings.SetString(SaveManager::INSTANT_CASH_TIMER, std::to_string(binary));
}

void DateTimeManager::ClearKey() {
    runtime().platform().settings.DeleteKey(SaveManager::INSTANT_CASH_TIMER);
}

int64_t DateTimeManager::ToBinary(Ticks localTicks, Ticks localOffsetTicks) {
    // Unsigned arithmetic: out-of-calendar input wraps instead of overflowing.
    auto universal = static_cast<int64_t>(static_cast<uint64_t>(localTicks) -
                                          static_cast<uint64_t>(localOffsetTicks));
    // With local 0 and offset 100, universal is -100 and is stored as 2^62 - 100. FromBinary sees
    // a value within a day of 2^62, takes 2^62 off to get -100, and adding the offset returns 0.
    if (universal < 0)
        universal = static_cast<int64_t>(static_cast<uint64_t>(universal) +
                                         static_cast<uint64_t>(kTicksCeiling));
    return static_cast<int64_t>((static_cast<uint64_t>(universal) & kTicksMask) | kLocalKind);
}

std::optional<DateTimeManager::Ticks> DateTimeManager::FromBinary(int64_t binary,
                                                                  const Clock& clock) {
    auto bits = static_cast<uint64_t>(binary);
    auto ticks = static_cast<Ticks>(bits & kTicksMask);
    if ((bits & kLocalKind) != 0) {
        // Universal ticks that fell below zero were stored near the top of the range.
        if (ticks > kTicksCeiling - kTicksPerDay) ticks -= kTicksCeiling;
        Ticks offset = clock.LocalOffsetTicks(std::clamp<Ticks>(ticks, 0, kMaxTicks));
        // The bound of one day each way also keeps the addition below from overflowing.
        if (offset > kTicksPerDay || offset < -kTicksPerDay) return std::nullopt;
        ticks += offset;
        // A moment pushed before the calendar moves on by one day, so -100 becomes a day less 100
        // ticks; if still negative, it is refused below.
        if (ticks < 0) ticks += kTicksPerDay;
    }
    // Needed for unflagged values too: 62 bits reach about 4.6e18, past kMaxTicks.
    if (ticks < 0 || ticks > kMaxTicks) return std::nullopt;
    return ticks;
}

std::optional<int64_t> DateTimeManager::ParseStored(std::string_view text) {
    int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it cannot use, so 12x yields 12 and is caught by
    // stop; empty text or a number too large sets error.
    if (error != std::errc{} || stop != end) return std::nullopt;
    return value;
}

}  // namespace tarnwick
