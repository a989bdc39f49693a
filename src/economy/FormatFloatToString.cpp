#include "economy/FormatFloatToString.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace tarnwick {

namespace {

struct Unit {
    double scale;
    const char* letter;
};

// Indexed by floor(log10(amount)) / 3, for amounts below 10^15.
constexpr std::array<Unit, 5> kUnits{{{1.0, ""}, {1e3, "K"}, {1e6, "M"}, {1e9, "B"}, {1e12, "T"}}};
constexpr int kUnscaledFromExponent = 15;

// A positive finite amount to three significant digits: d.dd times 10^exponent.
struct Rounded {
    std::array<int, 3> digits;
    int exponent;
};

Rounded RoundToThreeDigits(double x) {
    // 120 digits spell exactly every float, and every float scaled down by a unit, so a true
    // half is told apart from a value just below it.
    char text[160];
    std::snprintf(text, sizeof text, "%.120e", x);
    Rounded rounded{{text[0] - '0', text[2] - '0', text[3] - '0'},
                    std::atoi(std::strchr(text, 'e') + 1)};
    if (text[4] < '5') return rounded;
    int i = 2;
    while (i >= 0 && ++rounded.digits[i] == 10)
        rounded.digits[i--] = 0;
    if (i < 0) {
        rounded.digits = {1, 0, 0};
        ++rounded.exponent;
    }
    return rounded;
}

char Digit(int value) {
    return static_cast<char>('0' + value);
}

std::string WithoutTrailingZeros(std::string whole, std::string fraction) {
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    return fraction.empty() ? whole : whole + "." + fraction;
}

std::string Plain(const Rounded& r) {
    int wholeDigits = r.exponent + 1;
    std::string whole = wholeDigits <= 0 ? "0" : "";
    std::string fraction(wholeDigits < 0 ? -wholeDigits : 0, '0');
    for (int i = 0; i < 3; ++i)
        (i < wholeDigits ? whole : fraction) += Digit(r.digits[i]);
    return WithoutTrailingZeros(whole, fraction);
}

std::string Scientific(const Rounded& r) {
    std::string mantissa = WithoutTrailingZeros(
        std::string(1, Digit(r.digits[0])), std::string{Digit(r.digits[1]), Digit(r.digits[2])});
    char exponent[16];
    std::snprintf(exponent, sizeof exponent, "E%c%02d", r.exponent < 0 ? '-' : '+',
                  std::abs(r.exponent));
    return mantissa + exponent;
}

// The general format with three significant digits, for a positive amount.
std::string G3(const Rounded& r) {
    bool plain = r.exponent > -5 && r.exponent < 3;
    return plain ? Plain(r) : Scientific(r);
}

std::string NotFinite(float val) {
    return std::isnan(val) ? "NaN" : "Infinity";
}

}  // namespace

std::string FormatFloatToString::FormatNumber(float val, bool showCurrencySymbol) {
    std::string prefix = showCurrencySymbol ? "$" : "";
    if (val <= 0.0f) return prefix + "0";
    if (!std::isfinite(val)) return prefix + NotFinite(val);
    auto amount = static_cast<double>(val);
    int e = static_cast<int>(std::floor(std::log10(val)));
    std::size_t unit = e < 0 ? 0 : static_cast<std::size_t>(e / 3);
    if (e < kUnscaledFromExponent) {
        Rounded scaled = RoundToThreeDigits(amount / kUnits[unit].scale);
        if (scaled.exponent < 3) return prefix + G3(scaled) + kUnits[unit].letter;
        // Rounded up to a thousand of its unit: show it in the next one.
        if (++unit < kUnits.size()) {
            return prefix + G3(RoundToThreeDigits(amount / kUnits[unit].scale)) +
                   kUnits[unit].letter;
        }
    }
    return prefix + G3(RoundToThreeDigits(amount)) + "X";
}

}  // namespace tarnwick
