#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/PngFile.h"
#include "platform/render/Texture.h"

namespace tarnwick {

// Compares a drawn frame with its reference picture, tests/gl/golden/NAME.png, channel by
// channel within a tolerance. On a difference (or without a reference) the frame and a picture
// of the difference (four times the difference of each channel, opaque) are written to
// build/test/tests/golden-failures/, and the failure names them.
//
// The reference pictures are made on purpose only: run the drawing tests with
// TARNWICK_UPDATE_GOLDEN=1 (`TARNWICK_UPDATE_GOLDEN=1 SDL_VIDEODRIVER=offscreen
// build/test/tests/gl_tests`), look at the pictures written and commit them. A failing
// comparison never writes one.
class GoldenImage {
public:
    static ::testing::AssertionResult Matches(const Texture& frame, const std::string& name,
                                              int tolerance = 8) {
        const std::filesystem::path reference =
            std::filesystem::path(TARNWICK_GOLDEN_DIR) / (name + ".png");
        std::string error;
        if (Updating()) {
            if (!PngFile::Write(frame, reference, error)) {
                return ::testing::AssertionFailure() << "cannot write the reference: " << error;
            }
            std::fprintf(stderr, "wrote the reference picture %s\n", reference.string().c_str());
            return ::testing::AssertionSuccess();
        }
        std::unique_ptr<Texture> golden = Texture::Load(reference, error);
        if (!golden) {
            return ::testing::AssertionFailure()
                   << "no reference picture (" << error << "); the frame is " << Keep(frame, name);
        }
        if (golden->width() != frame.width() || golden->height() != frame.height()) {
            return ::testing::AssertionFailure()
                   << "the reference is " << golden->width() << " x " << golden->height()
                   << ", the frame " << frame.width() << " x " << frame.height() << "; it is "
                   << Keep(frame, name);
        }
        int differing = 0, worst = 0;
        std::vector<uint8_t> difference(frame.rgba().size());
        for (std::size_t i = 0; i < frame.rgba().size(); i += 4) {
            bool differs = false;
            for (std::size_t c = 0; c < 3; ++c) {
                const int d = std::abs(frame.rgba()[i + c] - golden->rgba()[i + c]);
                worst = std::max(worst, d);
                differs = differs || d > tolerance;
                difference[i + c] = static_cast<uint8_t>(std::min(255, d * 4));
            }
            difference[i + 3] = 255;
            differing += differs ? 1 : 0;
        }
        if (differing == 0) return ::testing::AssertionSuccess();
        Texture picture("difference", frame.width(), frame.height(), std::move(difference));
        return ::testing::AssertionFailure()
               << differing << " pixels differ from " << reference.string() << " by more than "
               << tolerance << " (at most " << worst << "); the frame is " << Keep(frame, name)
               << ", the difference " << Keep(picture, name + ".difference");
    }

private:
    static bool Updating() {
        const char* update = std::getenv("TARNWICK_UPDATE_GOLDEN");
        return update != nullptr && std::string(update) == "1";
    }

    static std::string Keep(const Texture& picture, const std::string& name) {
        const std::filesystem::path folder(TARNWICK_GOLDEN_FAILURES);
        std::filesystem::create_directories(folder);
        const std::filesystem::path path = folder / (name + ".png");
        std::string error;
        if (!PngFile::Write(picture, path, error)) return "not kept: " + error;
        return path.string();
    }
};

}  // namespace tarnwick
