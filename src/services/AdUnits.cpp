#include "services/AdUnits.h"

#include <string>

namespace tarnwick {

AdsSettings AdUnits::Listed() {
    AdsSettings settings;
    settings.units = {{.name = std::string(x2)}, {.name = std::string(treasureRoom)}};
    return settings;
}

}  // namespace tarnwick
