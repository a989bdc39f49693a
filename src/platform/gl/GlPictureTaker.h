#pragma once

#include <filesystem>

#include "platform/services/PictureTaker.h"

namespace tarnwick {

class GlRenderer;

// The player's pictures drawn by the window's renderer, off screen, in its context.
class GlPictureTaker : public PictureTaker {
public:
    GlPictureTaker(GlRenderer& renderer, std::filesystem::path folder)
        : renderer_(renderer), folder_(std::move(folder)) {}

    std::unique_ptr<Texture> TakePicture(Runtime& runtime, int width, int height,
                                         std::string& error) override;
    std::filesystem::path folder() const override { return folder_; }

private:
    GlRenderer& renderer_;
    std::filesystem::path folder_;
};

}  // namespace tarnwick
