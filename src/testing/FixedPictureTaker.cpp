/*
 * Builds a solid texture instead of rendering the scene, and reads the main camera's field of view
 * at that moment. The error text is left untouched.
 */
#include "testing/FixedPictureTaker.h"

#include "platform/render/Camera.h"
#include "platform/render/Texture.h"

namespace tarnwick {

std::unique_ptr<Texture> FixedPictureTaker::TakePicture(Runtime& runtime, int width, int height,
                                                        std::string& /*error*/) {
    ++taken_;
    const Camera* camera = Camera::main(runtime);
    lastFieldOfView_ = camera != nullptr ? camera->fieldOfView : 0.0f;
    return Texture::Solid("picture", width, height, color_);
}

}  // namespace tarnwick
