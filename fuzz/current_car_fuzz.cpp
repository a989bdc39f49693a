// The saved "CurrentCar" text, as the garages read it back.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "data/PlayerDatabaseVariable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using tarnwick::PlayerDatabaseVariable;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto [garage, slot] = PlayerDatabaseVariable::ParseCurrentCar(text);
    // Whatever was read, writing it as the game does reads back the same.
    const std::string written = std::to_string(garage) + "," + std::to_string(slot);
    if (PlayerDatabaseVariable::ParseCurrentCar(written) != std::pair(garage, slot)) {
        tarnwick::FuzzCheck::Fail("CurrentCar does not read back", written);
    }
    return 0;
}
