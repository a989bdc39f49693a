#pragma once

#include <memory>
#include <vector>

#include "platform/scene/Fields.h"

namespace tarnwick {

class CarData;
class ColorSO;
class Garage;
class StickerSO;

// All of the player's progress. The record holds shared garages, car slots and item
// definitions; none is nullptr.
class PlayerDatabase {
public:
    PlayerDatabase();
    PlayerDatabase(const PlayerDatabase&) = delete;
    PlayerDatabase& operator=(const PlayerDatabase&) = delete;

    float playerBalance = 0.0f;
    std::vector<std::shared_ptr<Garage>> garages;
    // The car being painted; nullptr between cars. A fresh record holds an empty car slot.
    std::shared_ptr<CarData> unfinishedBusiness;
    std::shared_ptr<Garage> lastFocusedGarage;
    std::vector<ColorSO*> carColorPallete;
    std::vector<ColorSO*> stickerColorPallete;
    std::vector<StickerSO*> stickers;

    // What a new player starts with.
    template <class V>
    void Fields(V& v) {
        v("playerBalance", playerBalance, Range{0, 3.4e38});
        v("carColorPallete", carColorPallete);
        v("stickerColorPallete", stickerColorPallete);
        v("stickers", stickers);
    }
};

}  // namespace tarnwick
