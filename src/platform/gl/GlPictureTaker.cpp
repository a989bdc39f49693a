/*
 * Passes a picture request to the renderer's scene-only capture; a null result and its `error` go
 * back to the caller unchanged.
 */
#include "platform/gl/GlPictureTaker.h"

#include "platform/gl/GlRenderer.h"
#include "platform/render/Texture.h"

namespace tarnwick {

std::unique_ptr<Texture> GlPictureTaker::TakePicture(Runtime& runtime, int width, int height,
                                                     std::string& error) {
    return renderer_.CaptureScene(runtime, width, height, error);
}

}  // namespace tarnwick
