#include "testing/FixedPictureTaker.h"

#include "platform/render/Texture.h"

namespace tarnwick {

std::unique_ptr<Texture> FixedPictureTaker::TakePicture(Runtime& /*runtime*/, int width, int height,
                                                        std::string& /*error*/) {
    ++taken_;
    return Texture::Solid("picture", width, height, color_);
}

}  // namespace tarnwick
