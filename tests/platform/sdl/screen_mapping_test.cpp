/*
 * Checks how a portrait screen is fitted into a window and how window and finger positions turn
 * into screen pixels. The window counts y from the top and the screen from the bottom, and
 * positions over the side bars come out below 0 or past the width.
 */
#include <gmock/gmock.h>

#include "platform/sdl/ScreenMapping.h"

namespace tarnwick {
namespace {

struct MappingCase {
    const char* name;
    int windowWidth, windowHeight, drawableWidth, drawableHeight;
    ScreenMapping::Viewport viewport;
    // Where the window's top-left and bottom-right points land on the screen.
    Vector2 topLeft, bottomRight;
};

TEST(ScreenMapping, TheScreenIsPortraitAndLetterboxedWhenTheWindowIsWider) {
    // The landscape row: 720 × 9 / 16 = 405 wide, and (1280 - 405) / 2 = 437.5 is cut to 437. The
    // window's x = 0 is then -437 and its last column 1279 - 437 = 842. With two pixels per window
    // unit, the last column 539 lands on 1078.
    const MappingCase cases[] = {
        {"the default window", 540, 960, 540, 960, {0, 0, 540, 960}, {0, 959}, {539, 0}},
        {"taller than 9:16 shows more height",
         540,
         1200,
         540,
         1200,
         {0, 0, 540, 1200},
         {0, 1199},
         {539, 0}},
        {"landscape", 1280, 720, 1280, 720, {437, 0, 405, 720}, {-437, 719}, {842, 0}},
        {"a little wider than 9:16", 600, 960, 600, 960, {30, 0, 540, 960}, {-30, 959}, {569, 0}},
        {"a high-density display", 540, 960, 1080, 1920, {0, 0, 1080, 1920}, {0, 1919}, {1078, 1}},
        {"one pixel", 1, 1, 1, 1, {0, 0, 1, 1}, {0, 0}, {0, 0}},
        {"one pixel high", 300, 1, 300, 1, {149, 0, 1, 1}, {-149, 0}, {150, 0}},
        {"nothing at all", 0, 0, 0, 0, {0, 0, 1, 1}, {0, 0}, {-1, 1}},
    };
    for (const MappingCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScreenMapping mapping(c.windowWidth, c.windowHeight, c.drawableWidth, c.drawableHeight);
        EXPECT_EQ(mapping.viewport(), c.viewport);
        EXPECT_EQ(mapping.screenSize(), Vector2(static_cast<float>(c.viewport.width),
                                                static_cast<float>(c.viewport.height)));
        EXPECT_EQ(mapping.FromWindow(0, 0), c.topLeft);
        EXPECT_EQ(mapping.FromWindow(static_cast<float>(c.windowWidth - 1),
                                     static_cast<float>(c.windowHeight - 1)),
                  c.bottomRight);
    }
}

TEST(ScreenMapping, FingersAreFractionsOfTheWholeWindow) {
    ScreenMapping landscape(1280, 720, 1280, 720);
    EXPECT_EQ(landscape.FromNormalized(0, 0), Vector2(-437, 719));
    EXPECT_EQ(landscape.FromNormalized(1, 1), Vector2(842, 0));
    ScreenMapping dense(540, 960, 1080, 1920);
    // The fraction spans the drawable's pixel indices: 0.5 × 1079 = 539.5 pixels, which is 269.75
    // window units. A half of the window's own 539 would give 269.5.
    EXPECT_EQ(dense.FromNormalized(0.5f, 0.5f), dense.FromWindow(269.75f, 479.75f));
}

}  // namespace
}  // namespace tarnwick
