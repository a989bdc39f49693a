#pragma once

#include <string>

namespace tarnwick {

// Turns a coin amount into its short display text: three significant digits (halves round
// away from zero) and a unit letter, K, M, B or T, or "X" unscaled past the trillions.
class FormatFloatToString {
public:
    // Amounts of 0 or less show as "0". An amount that rounds up to a thousand of its unit
    // moves to the next unit: 999 999 shows as "1M", not "1E+03K".
    static std::string FormatNumber(float val, bool showCurrencySymbol);
};

}  // namespace tarnwick
