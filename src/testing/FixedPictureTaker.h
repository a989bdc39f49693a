#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/math/Color.h"
#include "platform/services/PictureTaker.h"

namespace tarnwick {

// Picture taker double: every picture is one colour at the size asked for, and goes to the
// folder given. Counts what it took.
class FixedPictureTaker : public PictureTaker {
public:
    explicit FixedPictureTaker(std::filesystem::path folder, Color color = Color{0.2f, 0.4f, 0.8f})
        : folder_(std::move(folder)), color_(color) {}

    std::unique_ptr<Texture> TakePicture(Runtime& runtime, int width, int height,
                                         std::string& error) override;
    std::filesystem::path folder() const override { return folder_; }

    void SetFolder(std::filesystem::path folder) { folder_ = std::move(folder); }
    int taken() const { return taken_; }
    // The main camera's view while the last picture was taken (0 without a camera).
    float lastFieldOfView() const { return lastFieldOfView_; }

private:
    std::filesystem::path folder_;
    Color color_;
    int taken_ = 0;
    float lastFieldOfView_ = 0.0f;
};

}  // namespace tarnwick
