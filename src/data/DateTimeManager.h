#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#include "platform/scene/Component.h"

namespace tarnwick {

class Clock;

// Remembers when the last instant-cash game ended, across runs, and tells how much wall-clock
// time has passed since. The moment is kept under "InstantCashTimer" as the signed decimal of
// the binary form of a local date-time: universal ticks in bits 0 to 61, kind "local" in
// bits 62 and 63, so the text of a saved moment is negative.
class DateTimeManager : public Component {
public:
    // Durations and moments count 100 ns ticks; moments start at 0001-01-01.
    using Ticks = int64_t;
    static constexpr Ticks LARGEST_DURATION = std::numeric_limits<Ticks>::max();

    // The timer store of the current runtime: the first one to wake; a later one removes its
    // own object.
    static DateTimeManager* INSTANCE();

    // The local time taken at the last GetElapsedTime.
    Ticks _currentDate = 0;

    // Time since the saved moment; negative if the clock was set back. With no usable saved
    // moment, the largest duration, so any wait counts as long over.
    Ticks GetElapsedTime();
    void SaveTheDateNow();
    // Maintenance: forgets the saved moment.
    void ClearKey();

    static int64_t ToBinary(Ticks localTicks, Ticks localOffsetTicks);
    // The local moment of a stored binary form, or nothing when it lies outside the calendar.
    static std::optional<Ticks> FromBinary(int64_t binary, const Clock& clock);
    // The stored text as a signed 64-bit decimal; nothing for any other text.
    static std::optional<int64_t> ParseStored(std::string_view text);

protected:
    void Awake() override;
};

}  // namespace tarnwick
