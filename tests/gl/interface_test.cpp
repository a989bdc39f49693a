#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "data/ColorSO.h"
#include "gameplay/ColorManager.h"
#include "gl/support/DrawingTest.h"
#include "gl/support/GoldenImage.h"
#include "gl/support/Pixels.h"
#include "platform/gl/TrueTypeFont.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Text.h"
#include "support/InterfaceTest.h"

namespace tarnwick {
namespace {

// The interface of the 1080 x 1920 screen, drawn at a fifth of its size on each side unless a
// test draws it otherwise.
class InterfaceDrawingTest : public DrawingTest<InterfaceTest> {
protected:
    InterfaceDrawingTest() {
        canvas = &MakeCanvas("Canvas");
        Place(*canvas, 0, 0, 1080, 1920);
        MakeImage("Background", *canvas, 0, 0, 1080, 1920).color = kBackground;
    }

    // Position and size are in canvas units, so a font size of 120 comes out at 24 pixels in the
    // default frame, a fifth as large.
    Text& MakeText(const std::string& name, float x, float y, float width, float height,
                   std::string content, float size) {
        GameObject& object = Create(name, &canvas->transform());
        Place(object, x, y, width, height);
        Text& text = object.AddComponent<Text>();
        text.text = std::move(content);
        text.fontSize = size;
        text.color = Color::black;
        return text;
    }

    // A frame drawn after the scene has laid itself out.
    std::unique_ptr<Texture> Frame(int width = 216, int height = 384) {
        Load();
        Step();
        return Capture(width, height);
    }

    static constexpr Color kBackground{0.95f, 0.92f, 0.85f, 1.0f};
    GameObject* canvas = nullptr;
};

Texture Checks() {
    Texture texture("Checks", 4, 4, {});
    for (int y = 0; y < 4; ++y) {
        // Even sums are dark and odd ones white, so (0, 0) is dark and (1, 0) white. Stretched
        // over 360 units, each texel covers 90, or 18 pixels of the default frame.
        for (int x = 0; x < 4; ++x)
            texture.SetPixel(x, y, (x + y) % 2 == 0 ? Color{0.1f, 0.1f, 0.1f, 1} : Color::white);
    }
    return texture;
}

TEST_F(InterfaceDrawingTest, AScreenOfPicturesFillsTextsAButtonAndASwatch) {
    Texture checks = Checks();
    Sprite sprite("Checks", &checks, {0, 0, 4, 4});
    MakeImage("Picture", *canvas, 60, 1500, 360, 360).sprite = &sprite;
    Image& radial = MakeImage("Radial", *canvas, 600, 1500, 360, 360);
    radial.color = {0.95f, 0.5f, 0.1f, 1};
    radial.fillMethod = ImageFill::Method::Radial360;
    // Six tenths of the full turn, 216 of 360 degrees, is filled.
    radial.fillAmount = 0.6f;
    Image& bar = MakeImage("Bar", *canvas, 60, 1300, 960, 120);
    bar.color = {0.2f, 0.7f, 0.3f, 1};
    bar.fillAmount = 0.5f;
    Image& face = MakeImage("Button", *canvas, 60, 1000, 440, 200);
    face.color = {0.2f, 0.4f, 0.9f, 1};
    Button& button = face.gameObject().AddComponent<Button>();
    // The reference picture therefore holds the look of a button that cannot be pressed.
    button.interactable = false;
    ColorSO lime;
    lime.hue = 95;
    lime.saturaion = 0.75f;
    lime.value = 0.9f;
    Material swatch("Paint Swatch", "Swatch");
    ColorManager::UICopy(lime, swatch, 3);
    MakeImage("Swatch", *canvas, 600, 1000, 200, 200).material = &swatch;
    // The tag colours the number alone; the word before it keeps the black set by MakeText.
    MakeText("Coins", 60, 700, 960, 200, "Coins <color=#d08000>1,250</color>", 120);
    // Too long for one line at this size and width, so the picture covers line wrapping too.
    MakeText("Note", 60, 200, 960, 450, "Spray the car from end to end, then peel the film.", 90);
    auto frame = Frame();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(GoldenImage::Matches(*frame, "interface"));
    EXPECT_TRUE(world.log.lines().empty());
}

TEST_F(InterfaceDrawingTest, AnInterfaceMaterialTintsTheImageByItsColour) {
    Material panel("UI", "Panel");
    panel.SetColor("_Color", {0.1f, 0.2f, 0.9f, 1});
    Image& image = MakeImage("Panel", *canvas, 0, 0, 1080, 960);
    // White leaves the material as the only source of the tint.
    image.color = Color::white;
    image.material = &panel;
    auto frame = Frame();
    ASSERT_NE(frame, nullptr);
    // Halfway across and a quarter of the height is the panel's centre, (540, 480) in canvas
    // units, well away from its edges. The background's red of 0.95 would miss the expected 0.1 by
    // far.
    const Color tinted = Pixels::At(*frame, 0.5f, 0.25f);
    EXPECT_NEAR(tinted.r, 0.1f, 0.02f);
    EXPECT_NEAR(tinted.g, 0.2f, 0.02f);
    EXPECT_NEAR(tinted.b, 0.9f, 0.02f);
    EXPECT_EQ(renderer->warningsSaid(), 0);
}

// A window onto a sheet that covers the screen: the sheet, a half-filled bar and a line of text
// across it are drawn inside the window alone, each cut where the window ends with its picture,
// its fill and its glyphs where they were, not squeezed into what is left.
TEST_F(InterfaceDrawingTest, WhatIsInsideAMaskIsDrawnOnlyWithinIt) {
    Texture halves("Halves", 8, 1, {});
    for (int x = 0; x < 8; ++x)
        halves.SetPixel(x, 0, x < 4 ? Color::black : Color::white);
    Sprite sprite("Halves", &halves, {0, 0, 8, 1});
    GameObject& window = Create("Window", &canvas->transform());
    Place(window, 600, 400, 400, 1000);
    window.AddComponent<RectMask>();
    Image& sheet = MakeImage("Sheet", window, -600, -400, 1080, 1920);
    sheet.sprite = &sprite;
    Image& bar = MakeImage("Bar", window, -600, 500, 1080, 100);
    bar.color = {0.9f, 0.1f, 0.1f, 1};
    bar.fillAmount = 0.6f;
    GameObject& line = Create("Line", &window.transform());
    Place(line, -500, 100, 1000, 200);
    Text& text = line.AddComponent<Text>();
    text.text = "MMMMMMMMMMMMMMM";
    text.fontSize = 150;
    text.wrap = false;
    text.color = {0.1f, 0.2f, 0.9f, 1};
    auto frame = Frame(540, 960);
    ASSERT_NE(frame, nullptr);
    auto at = [&](float x, float y) { return Pixels::At(*frame, x / 1080, y / 1920); };
    // The sheet's right half (its white) starts at x = 540: the window shows only white.
    EXPECT_TRUE(Pixels::Near(at(620, 1300), Color::white)) << "the picture is cut, not squeezed";
    EXPECT_TRUE(Pixels::Near(at(300, 1300), kBackground)) << "nothing of the sheet outside";
    EXPECT_TRUE(Pixels::Near(at(1040, 1300), kBackground));
    // The bar's fill reaches x = 648.
    EXPECT_TRUE(Pixels::Near(at(620, 950), {0.9f, 0.1f, 0.1f, 1}, 0.05f));
    EXPECT_TRUE(Pixels::Near(at(700, 950), Color::white)) << "the fill is cut where it ends";
    EXPECT_TRUE(Pixels::Near(at(300, 950), kBackground));
    // Glyphs left of the window are gone; those inside are drawn.
    int blueOutside = 0, blueInside = 0;
    for (int x = 0; x < frame->width(); ++x) {
        for (int y = 0; y < frame->height(); ++y) {
            const Color c = frame->Pixel(x, y);
            if (c.b < 0.6f || c.r > 0.5f) continue;
            (x * 2 < 600 ? blueOutside : blueInside) += 1;
        }
    }
    EXPECT_EQ(blueOutside, 0);
    EXPECT_GT(blueInside, 100);
    EXPECT_EQ(renderer->warningsSaid(), 0);
}

// The smallest rectangle holding every pixel of the frame darker than the background.
struct Ink {
    int left = 1 << 30, right = -1, bottom = 1 << 30, top = -1;
};

Ink InkOf(const Texture& frame) {
    Ink ink;
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            if (frame.Pixel(x, y).g > 0.5f) continue;
            ink = {std::min(ink.left, x), std::max(ink.right, x), std::min(ink.bottom, y),
                   std::max(ink.top, y)};
        }
    }
    return ink;
}

TEST_F(InterfaceDrawingTest, ACharacterTheFontLacksIsDrawnAsABoxAndNamedOnceWithTheFont) {
    // A private-use character twice and another once: the font has neither.
    MakeText("Missing", 100, 900, 900, 600, "\xEE\x80\x80\xEE\x80\x80\xEE\x80\x81", 400);
    auto frame = Frame(540, 960);
    ASSERT_NE(frame, nullptr);
    // Three boxes in a row: the ink spans them, and the middle of the first one is hollow.
    const Ink ink = InkOf(*frame);
    ASSERT_GT(ink.right, ink.left);
    const int height = ink.top - ink.bottom;
    EXPECT_GT(height, 60);
    EXPECT_GT(ink.right - ink.left, 2 * height);
    const int boxMiddleX = ink.left + height / 3;
    const int middleY = (ink.top + ink.bottom) / 2;
    EXPECT_LT(frame->Pixel(ink.left + 2, middleY).g, 0.5f);
    EXPECT_GT(frame->Pixel(boxMiddleX, middleY).g, 0.5f);
    // Each missing character is named once, with the font, however often it is drawn.
    Step();
    ASSERT_NE(Capture(540, 960), nullptr);
    std::vector<std::string> lines;
    for (const auto& line : world.log.lines())
        lines.push_back(line.text);
    const std::string font = TrueTypeFont::kDejaVuSans;
    EXPECT_EQ(lines,
              (std::vector<std::string>{font + " has no glyph for U+E000; it is drawn as a box",
                                        font + " has no glyph for U+E001; it is drawn as a box"}));
}

}  // namespace
}  // namespace tarnwick
