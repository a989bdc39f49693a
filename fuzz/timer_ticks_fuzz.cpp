// The saved instant-cash moment: the stored text, then its binary form against clocks of
// several time zones.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "data/DateTimeManager.h"
#include "testing/ManualClock.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tarnwick;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<int64_t> binary = DateTimeManager::ParseStored(text);
    if (!binary) return 0;
    // Compares numbers, not text, so an input spelled differently from what to_string writes still
    // passes as long as both spellings parse to the same value.
    if (DateTimeManager::ParseStored(std::to_string(*binary)) != binary) {
        FuzzCheck::Fail("stored ticks do not read back", text);
    }
    constexpr int64_t kHour = 3600 * kTicksPerSecond;
    // 3155378975999999999 ticks is 9999-12-31 23:59:59.9999999.
    constexpr int64_t kLastTick = 3'155'378'975'999'999'999;
    // The same stored value is converted under each offset, the last one wider than any real time
    // zone. An empty result is accepted; a moment that is returned must lie from 0 to kLastTick,
    // both ends included.
    for (int64_t offset : {int64_t{0}, -14 * kHour, 14 * kHour, 25 * kHour}) {
        const ManualClock clock(ManualClock::kDefaultUtcTicks, offset);
        const std::optional<int64_t> moment = DateTimeManager::FromBinary(*binary, clock);
        if (moment && (*moment < 0 || *moment > kLastTick)) {
            FuzzCheck::Fail("a moment outside the calendar", text);
        }
    }
    return 0;
}
