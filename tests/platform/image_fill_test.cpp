/*
 * Checks which part of an image a partial fill covers, and how that part decides what a point on
 * the screen hits. The table runs ImageFill by itself on fractions of an image; FillHitTest then
 * puts a filled image over another and reads the names hit, topmost first.
 */
#include <string>

#include <gmock/gmock.h>

#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/ImageFill.h"
#include "support/InterfaceTest.h"

namespace tarnwick {
namespace {

using ::testing::ElementsAre;
using Method = ImageFill::Method;

// The fill's values are method, origin, clockwise and amount. Origin 0 is left or bottom and 1 is
// right or top for the straight methods; for the radial one 0 to 3 are bottom, right, top and
// left.
struct FillCase {
    const char* name;
    ImageFill fill;
    Vector2 inside;   // covered
    Vector2 outside;  // not covered
};

void PrintTo(const FillCase& c, std::ostream* os) {
    *os << c.name;
}

// Points as fractions of the image: (0, 0) bottom left. Clockwise is as seen on the screen.
const FillCase kFills[] = {
    {"HorizontalFromTheLeft", {Method::Horizontal, 0, true, 0.25f}, {0.2f, 0.5f}, {0.3f, 0.5f}},
    {"HorizontalFromTheRight", {Method::Horizontal, 1, true, 0.25f}, {0.8f, 0.5f}, {0.7f, 0.5f}},
    {"VerticalFromTheBottom", {Method::Vertical, 0, true, 0.5f}, {0.9f, 0.4f}, {0.1f, 0.6f}},
    {"VerticalFromTheTop", {Method::Vertical, 1, true, 0.5f}, {0.1f, 0.6f}, {0.9f, 0.4f}},
    {"RadialFromTheBottomClockwise",
     {Method::Radial360, 0, true, 0.25f},
     {0.25f, 0.25f},
     {0.75f, 0.25f}},
    {"RadialFromTheBottomAnticlockwise",
     {Method::Radial360, 0, false, 0.25f},
     {0.75f, 0.25f},
     {0.25f, 0.25f}},
    {"RadialFromTheTopHalfClockwise",
     {Method::Radial360, 2, true, 0.5f},
     {0.75f, 0.5f},
     {0.25f, 0.5f}},
    {"RadialFromTheLeftClockwise",
     {Method::Radial360, 3, true, 0.25f},
     {0.25f, 0.75f},
     {0.25f, 0.25f}},
    {"RadialFromTheRightAnticlockwise",
     {Method::Radial360, 1, false, 0.25f},
     {0.75f, 0.75f},
     {0.75f, 0.25f}},
    {"RadialNearlyFull", {Method::Radial360, 0, true, 0.9f}, {0.75f, 0.25f}, {0.55f, 0.05f}},
    {"EmptyCoversNothing", {Method::Horizontal, 0, true, 0.0f}, {1.5f, 0.5f}, {0.0f, 0.5f}},
};

class FillTest : public ::testing::TestWithParam<FillCase> {};

INSTANTIATE_TEST_SUITE_P(Cases, FillTest, ::testing::ValuesIn(kFills),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(FillTest, CoversThePartTheFillShows) {
    const FillCase& c = GetParam();
    // With amount 0 no point can be covered, so that case's inside point is only a filler.
    if (c.fill.amount > 0.0f) {
        EXPECT_TRUE(c.fill.Covers(c.inside));
    }
    EXPECT_FALSE(c.fill.Covers(c.outside));
    // A full fill must cover the outside point, which shows that the amount alone kept it out. In
    // RadialNearlyFull that point is about 0.98 of a turn clockwise from the bottom, past the 0.9
    // shown, while the inside point is at 0.875.
    ImageFill full = c.fill;
    full.amount = 1.0f;
    EXPECT_TRUE(full.Covers(c.outside));
}

// A gauge 400 × 400 over a full-screen image.
class FillHitTest : public InterfaceTest {
protected:
    FillHitTest() {
        GameObject& canvas = MakeCanvas("Canvas");
        MakeImage("beneath", canvas, 0, 0, 1080, 1920);
        gauge = &MakeImage("gauge", canvas, 100, 100, 400, 400);
        gauge->fillMethod = Method::Horizontal;
        gauge->fillAmount = 0.5f;
    }

    Image* gauge;
    // The gauge spans x from 100 to 500 and is half filled from the left, up to 300, so the two
    // points fall either side of that edge.
    const Vector2 filled{150, 300};
    const Vector2 unfilled{450, 300};
};

TEST_F(FillHitTest, UnfilledPartsTakeHitsUnlessTheImageFiltersWhatItDoesNotShow) {
    Load();
    Step();
    EXPECT_THAT(NamesAt(unfilled), ElementsAre("gauge", "beneath"));
    gauge->alphaHitTestMinimumThreshold = 0.5f;
    EXPECT_THAT(NamesAt(filled), ElementsAre("gauge", "beneath"));
    EXPECT_THAT(NamesAt(unfilled), ElementsAre("beneath"));
    // The new amount has to count at the next hit test, without another Step.
    gauge->fillAmount = 1.0f;
    EXPECT_THAT(NamesAt(unfilled), ElementsAre("gauge", "beneath"));
}

TEST_F(FillHitTest, TheFillAndTheSpritesAlphaBothCount) {
    auto texture = Texture::Solid("half", 2, 1, Color::white);
    // Only the left pixel is cleared. Stretched over the gauge, the sprite is transparent from x =
    // 100 to 300 and opaque from 300 to 500.
    texture->SetPixel(0, 0, Color::clear);
    Sprite sprite("half", texture.get(), Rect{0, 0, 2, 1});
    gauge->sprite = &sprite;
    gauge->alphaHitTestMinimumThreshold = 0.5f;
    gauge->fillOrigin = 1;  // from the right: the opaque half
    // A quarter from the right fills x from 400 to 500, so 350 is opaque but unfilled and only 450
    // passes both tests.
    gauge->fillAmount = 0.25f;
    Load();
    Step();
    EXPECT_THAT(NamesAt({150, 300}), ElementsAre("beneath")) << "transparent, unfilled";
    EXPECT_THAT(NamesAt({350, 300}), ElementsAre("beneath")) << "opaque, unfilled";
    EXPECT_THAT(NamesAt({450, 300}), ElementsAre("gauge", "beneath"));
    gauge->fillAmount = 1.0f;
    EXPECT_THAT(NamesAt({150, 300}), ElementsAre("beneath")) << "filled, transparent";
}

}  // namespace
}  // namespace tarnwick
