/*
 * Drives SdlRumble against virtual SDL game controllers and checks the exact sequence of motor
 * commands that reaches them. A request goes from Vibrate or Cancel through SDL to the pad's
 * callback, which appends it to the pad's list of strengths. Pattern time moves when Play polls
 * the rumble, while news of pads coming and going arrives when Pump passes on SDL's events. A test
 * therefore has to pump after plugging or unplugging a pad that the rumble should notice.
 */
#include <SDL.h>

#include <cstdint>
#include <vector>

#include <gmock/gmock.h>

#include "platform/sdl/SdlRumble.h"
#include "testing/CapturingLog.h"

namespace tarnwick {
namespace {

using ::testing::ElementsAre;

// A game controller that SDL makes up, whose motors note what they were told.
class VirtualController {
public:
    VirtualController() {
        SDL_VirtualJoystickDesc description{};
        description.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        description.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        description.naxes = SDL_CONTROLLER_AXIS_MAX;
        description.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        description.name = "Test Pad";
        description.userdata = this;
        description.Rumble = [](void* self, Uint16 low, Uint16 high) {
            // Both motors are expected to get the same strength. An uneven request is noted as -1,
            // which matches no expected value and so fails the test.
            static_cast<VirtualController*>(self)->strengths.push_back(low == high ? low : -1);
            return 0;
        };
        index_ = SDL_JoystickAttachVirtualEx(&description);
    }
    // SDL holds this object's address as userdata for the callback, and a copied index_ would
    // detach the same device twice.
    VirtualController(const VirtualController&) = delete;
    VirtualController& operator=(const VirtualController&) = delete;
    ~VirtualController() { Unplug(); }

    bool attached() const { return index_ >= 0; }
    void Unplug() {
        // Resetting index_ makes a second call harmless, so the destructor can follow an explicit
        // Unplug. The noted strengths stay readable afterwards.
        if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
        index_ = -1;
    }

    // What each rumble asked of both motors, in order (0 to stop).
    std::vector<int> strengths;

private:
    int index_ = -1;
};

class SdlRumbleTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
            GTEST_SKIP() << "no SDL game controllers here: " << SDL_GetError();
        }
    }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER); }

    // Hands SDL's events to the rumble, as the game loop does.
    void Pump(SdlRumble& rumble) {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            rumble.HandleEvent(event);
    }

    // Polls in steps of 10 ms, as the runtime would every frame.
    void Play(SdlRumble& rumble, int milliseconds) {
        // Whole steps only: a remainder under 10 ms is dropped, so 25 would play just 20 ms.
        for (int i = 0; i < milliseconds / 10; ++i)
            rumble.Poll(0.010f);
    }

    CapturingLog log;
};

TEST_F(SdlRumbleTest, WithoutAControllerNothingVibratesAndItSaysSo) {
    SdlRumble rumble(log);
    EXPECT_FALSE(rumble.HasVibrator());
    rumble.Vibrate(100);
    const int64_t pattern[] = {0, 50, 50, 50};
    rumble.Vibrate(pattern, 0);
    Play(rumble, 500);
    rumble.Cancel();
}

TEST_F(SdlRumbleTest, AOneShotRumblesTheFirstControllerPluggedIn) {
    SdlRumble rumble(log);
    VirtualController pad;
    ASSERT_TRUE(pad.attached()) << SDL_GetError();
    // The rumble was built before the pad existed, so it learns of the pad from SDL's device
    // event.
    Pump(rumble);
    ASSERT_TRUE(rumble.HasVibrator());

    rumble.Vibrate(100);
    rumble.Vibrate(0);
    rumble.Cancel();
    // Three calls, yet two commands: one start and one stop.
    EXPECT_THAT(pad.strengths, ElementsAre(SdlRumble::kStrength, 0));
}

TEST_F(SdlRumbleTest, APatternRumblesItsOnStepsInRealTimeAndRepeatsFromItsIndex) {
    VirtualController pad;
    ASSERT_TRUE(pad.attached()) << SDL_GetError();
    SdlRumble rumble(log);  // opens the pad already plugged in
    ASSERT_TRUE(rumble.HasVibrator());
    constexpr int kOn = SdlRumble::kStrength;
    // On at once (its first pause takes no time), off at 25 ms, on at 40, off at 75.
    const int64_t pattern[] = {0, 25, 15, 35};
    // The checks fall at 20, 30, 50 and 150 ms, clear of the changes at 25, 40 and 75, so float
    // rounding in the polls cannot tip them.
    rumble.Vibrate(pattern, -1);
    EXPECT_THAT(pad.strengths, ElementsAre(kOn));
    Play(rumble, 20);
    EXPECT_THAT(pad.strengths, ElementsAre(kOn));
    Play(rumble, 10);
    EXPECT_THAT(pad.strengths, ElementsAre(kOn, 0));
    Play(rumble, 20);
    EXPECT_THAT(pad.strengths, ElementsAre(kOn, 0, kOn));
    Play(rumble, 100);
    EXPECT_THAT(pad.strengths, ElementsAre(kOn, 0, kOn, 0));
    EXPECT_FALSE(rumble.playingPattern());

    // Repeating from step 2: after the first pass, off at 75 and on again at 90.
    pad.strengths.clear();
    rumble.Vibrate(pattern, 2);
    Play(rumble, 100);
    EXPECT_THAT(pad.strengths, ElementsAre(kOn, 0, kOn, 0, kOn));
    EXPECT_TRUE(rumble.playingPattern());
    // At 100 ms the second pass is inside its 35 ms on step (90 to 125), so cancelling has to send
    // one more stop.
    rumble.Cancel();
    EXPECT_FALSE(rumble.playingPattern());
    EXPECT_THAT(pad.strengths, ElementsAre(kOn, 0, kOn, 0, kOn, 0));
}

TEST_F(SdlRumbleTest, PatternsThatCouldSpinOrReadPastTheirEndPlayOnce) {
    VirtualController pad;
    ASSERT_TRUE(pad.attached()) << SDL_GetError();
    SdlRumble rumble(log);
    const int64_t zeros[] = {0, 0, 0, 0};
    // Repeating steps that take no time would loop forever inside one call.
    rumble.Vibrate(zeros, 1);
    EXPECT_FALSE(rumble.playingPattern());
    const int64_t negative[] = {-5, 20};
    // The repeat index 7 lies beyond the two entries, so the pattern ends after one pass, within
    // the 30 ms played.
    rumble.Vibrate(negative, 7);
    EXPECT_TRUE(rumble.playingPattern());
    Play(rumble, 30);
    EXPECT_FALSE(rumble.playingPattern());
    rumble.Vibrate(std::span<const int64_t>(), 0);
    EXPECT_FALSE(rumble.playingPattern());
}

TEST_F(SdlRumbleTest, AControllerUnpluggedMidRumbleIsLetGoAndTheNextTakesOver) {
    auto pad = std::make_unique<VirtualController>();
    ASSERT_TRUE(pad->attached()) << SDL_GetError();
    SdlRumble rumble(log);
    const int64_t pattern[] = {0, 1000, 10, 1000};
    rumble.Vibrate(pattern, 0);
    Play(rumble, 20);

    pad->Unplug();
    // Before the news arrives, and after.
    Play(rumble, 1000);
    rumble.Vibrate(50);
    Pump(rumble);
    EXPECT_FALSE(rumble.HasVibrator());
    Play(rumble, 1000);
    rumble.Vibrate(50);
    rumble.Cancel();

    VirtualController next;
    ASSERT_TRUE(next.attached()) << SDL_GetError();
    Pump(rumble);
    EXPECT_TRUE(rumble.HasVibrator());
    rumble.Vibrate(80);
    EXPECT_THAT(next.strengths, ElementsAre(SdlRumble::kStrength));
    // Still just the first start: nothing sent after the unplugging reached the old pad.
    EXPECT_THAT(pad->strengths, ElementsAre(SdlRumble::kStrength));
}

}  // namespace
}  // namespace tarnwick
