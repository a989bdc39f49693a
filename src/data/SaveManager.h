#pragma once

#include <string>
#include <string_view>

namespace tarnwick {

// The names of the settings keys. Composite keys are a prefix followed directly by the parts,
// numbers in decimal; build them here rather than by hand so every writer and reader agrees.
class SaveManager {
public:
    static constexpr std::string_view CURRENT_CAR = "CurrentCar";
    static constexpr std::string_view PLAYER_BALANCE = "PlayerBalance";
    static constexpr std::string_view GARAGE = "Garage";
    static constexpr std::string_view CAR = "Car";
    static constexpr std::string_view COLOR = "Color";
    static constexpr std::string_view STICKER = "Sticker";

    static constexpr std::string_view CURRENT_LEVEL = "CurrentLevel";
    static constexpr std::string_view CURRET_REFERENCE_INDEX = "CurretReferenceIndex";
    static constexpr std::string_view INSTANT_CASH_TIMER = "InstantCashTimer";
    static constexpr std::string_view TUTORIAL_DONE = "Tutorial Done";
    static constexpr std::string_view CAR_COLORS = "CarColors";

    // "Garage" + the garage's position in the row: -1 locked, 0 unlocked.
    static std::string GarageKey(int position) { return Join(GARAGE, position); }
    // "Car" + the car slot index: 1 once the car is painted and sold.
    static std::string CarKey(int index) { return Join(CAR, index); }
    // "CarColors" + the car slot index: what the sold car was painted with (FinishedCarColors).
    static std::string CarColorsKey(int index) { return Join(CAR_COLORS, index); }
    // "Color" + name + index: 1 once owned, for car and sticker colours alike.
    static std::string ColorKey(std::string_view name, int index) {
        return Join(std::string(COLOR).append(name), index);
    }
    // "Sticker" + name + index: 1 once owned.
    static std::string StickerKey(std::string_view name, int index) {
        return Join(std::string(STICKER).append(name), index);
    }

private:
    static std::string Join(std::string_view prefix, int number) {
        return std::string(prefix).append(std::to_string(number));
    }
};

}  // namespace tarnwick
