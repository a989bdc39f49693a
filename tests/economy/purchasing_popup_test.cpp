/*
 * Drives a PurchasingPopup with simulated taps and the Escape key, and checks its text, its
 * buttons, when it closes and which callback runs. The fixture builds the popup under a canvas and
 * wires its two buttons; Ask opens it with callbacks that append to `calls`, so that vector shows
 * both which answers were given and in what order. A tap or key press is followed by a Step before
 * its outcome is checked.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "economy/PurchasingPopup.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/InterfaceTest.h"

namespace tarnwick {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The shop's popup over the middle of the screen: its line of text, and the accept and reject
// buttons side by side below it.
class PurchasingPopupTest : public InterfaceTest {
protected:
    PurchasingPopupTest() {
        GameObject& canvas = MakeCanvas("Popup Canvas", 10);
        GameObject& panel = Create("Popup", &canvas.transform());
        Place(panel, 140, 700, 800, 500);
        panel.AddComponent<Image>();
        popup = &panel.AddComponent<PurchasingPopup>();
        GameObject& body = Create("Body", &panel.transform());
        Place(body, 0, 200, 800, 300);
        popup->_body = &body.AddComponent<Text>();
        // At 400 wide, at x 0 and 400, the buttons split the panel's 800 without overlapping, so a
        // tap on the centre of one cannot land on the other. MakeButton binds `popup`, which
        // therefore has to be set before these calls.
        popup->_acceptButton = &MakeButton(panel, "Yes", 0, "YesForTheOffer");
        popup->_rejectButton = &MakeButton(panel, "No", 400, "HellNo");
        Load();
        Step();
    }

    Button& MakeButton(GameObject& panel, const char* name, float x, const char* method) {
        GameObject& object = MakeImage(name, panel, x, 0, 400, 200).gameObject();
        Button& button = object.AddComponent<Button>();
        // The handler is bound by its name as text, so a renamed popup method has to be renamed in
        // the constructor's strings too; the compiler will not notice a mismatch.
        button.onClick.push_back({popup, method});
        return button;
    }

    void Ask(std::string text) {
        // An earlier answer leaves the popup inactive, so it is shown again before it gets the new
        // question.
        popup->gameObject().SetActive(true);
        popup->Initialize(
            std::move(text), true, [this] { calls.push_back("accepted"); },
            [this] { calls.push_back("rejected"); });
        Step();
    }

    void Tap(const Button& button) {
        // Pressing a screen position rather than calling the handler also covers the button's
        // placement and its click binding.
        world.input.Press(button.gameObject().GetComponent<RectTransform>()->screenRect().center());
        world.input.Lift();
        Step(2);
    }

    bool Open() const { return popup->gameObject().activeSelf(); }

    PurchasingPopup* popup = nullptr;
    std::vector<std::string> calls;
};

TEST_F(PurchasingPopupTest, AQuestionShowsItsTextAndButtonsAndEachButtonClosesItWithItsCall) {
    Ask("ARE YOU SURE YOU WANT TO BUY THIS ITEM FOR <color=white>1.5K</color> ?");
    EXPECT_EQ(popup->_body->text,
              "ARE YOU SURE YOU WANT TO BUY THIS ITEM FOR <color=white>1.5K</color> ?");
    EXPECT_TRUE(popup->_acceptButton->gameObject().activeSelf());
    EXPECT_TRUE(popup->_rejectButton->gameObject().activeSelf());

    Tap(*popup->_acceptButton);
    EXPECT_FALSE(Open());
    EXPECT_THAT(calls, ElementsAre("accepted"));

    Ask("again");
    Tap(*popup->_rejectButton);
    EXPECT_FALSE(Open());
    EXPECT_THAT(calls, ElementsAre("accepted", "rejected"));
}

TEST_F(PurchasingPopupTest, EscapeActsAsTheRejectButtonOnlyWhileThePopupShows) {
    Ask("sure?");
    world.input.PressKey(Key::Escape);
    Step();
    EXPECT_FALSE(Open());
    EXPECT_THAT(calls, ElementsAre("rejected"));

    // The popup is closed by now, so a second Escape must not repeat the reject call.
    world.input.PressKey(Key::Escape);
    Step(2);
    EXPECT_THAT(calls, ElementsAre("rejected"));
}

// The shop's "No sufficient fund..!" line: no buttons and no callbacks; Escape still closes it.
TEST_F(PurchasingPopupTest, AMessageWithoutButtonsOrCallbacksJustCloses) {
    // With both callbacks empty, closing has to work without calling anything.
    popup->Initialize("No sufficient fund..!", false, {}, {});
    EXPECT_EQ(popup->_body->text, "No sufficient fund..!");
    EXPECT_FALSE(popup->_acceptButton->gameObject().activeSelf());
    EXPECT_FALSE(popup->_rejectButton->gameObject().activeSelf());
    world.input.PressKey(Key::Escape);
    Step();
    EXPECT_FALSE(Open());
    EXPECT_THAT(calls, IsEmpty());
}

// The callbacks stay until the next Initialize: shown again without one, the popup calls the
// same code back.
TEST_F(PurchasingPopupTest, TheCallbacksStayUntilTheNextInitialize) {
    Ask("sure?");
    Tap(*popup->_acceptButton);
    popup->gameObject().SetActive(true);
    Step();
    Tap(*popup->_acceptButton);
    EXPECT_THAT(calls, ElementsAre("accepted", "accepted"));

    // A callback may open the popup again with others.
    popup->gameObject().SetActive(true);
    // This callback reopens the popup and replaces its callbacks while it is itself running. The
    // popup can only be open afterwards if it closes before it calls back; closing last would hide
    // the second question.
    popup->Initialize("first", true,
                      [this] {
                          popup->gameObject().SetActive(true);
                          popup->Initialize("second", true,
                                            [this] { calls.push_back("second accepted"); }, {});
                      },
                      {});
    Step();
    Tap(*popup->_acceptButton);
    EXPECT_TRUE(Open());
    EXPECT_EQ(popup->_body->text, "second");
    Tap(*popup->_acceptButton);
    EXPECT_THAT(calls, ElementsAre("accepted", "accepted", "second accepted"));
}

}  // namespace
}  // namespace tarnwick
