#pragma once

#include <filesystem>
#include <ostream>

namespace tarnwick {

// `tarnwick --render-car-pictures DIR`: the garage's pictures of the cars, drawn by the game's
// own renderer off screen. Each car of the content is built in primer from its body prefab on
// the CarPictureStage, so every picture is framed alike, and written as "<car> Garage.png". `make
// content` writes them into assets/textures, where each becomes the sprite the car's garageView
// names.
class CarPictures {
public:
    // Writes the pictures, one line each to out; answers the exit code (1, with one line, when
    // nothing can be drawn, the content cannot be read or a picture cannot be written).
    static int Render(const std::filesystem::path& assets, const std::filesystem::path& folder,
                      std::ostream& out);
};

}  // namespace tarnwick
