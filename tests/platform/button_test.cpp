/*
 * Checks when a touch or mouse press becomes a button click, whom the click calls and how the
 * button's state shows. The fixture builds a small scene, each test scripts the input before or
 * between steps, and running the frames sends that input through the event system to the topmost
 * widget. The calls end up in a recording component, which the tests compare with what they
 * expect. Input is scripted frame by frame, so tests that change the scene in the middle of a
 * press load it and step by hand, while the others simply play the script out.
 */
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/RaycastBlocker.h"
#include "platform/ui/Text.h"
#include "support/InterfaceTest.h"

namespace tarnwick {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// What the buttons call: it notes every call with the frame it came in.
struct Shop : Component {
    // Grows in step with frames: entry i of one belongs to entry i of the other.
    std::vector<std::string> calls;
    std::vector<int64_t> frames;

    void Note(const char* what) {
        calls.push_back(what);
        frames.push_back(runtime().time().frameCount());
    }
    void Open() { Note("Open"); }
    void Close() { Note("Close"); }

    // Listeners name their method by a string, and this list is what the string is looked up in. A
    // method left out of it cannot be called from onClick, even though it exists.
    template <class V>
    static void Methods(V& v) {
        v("Open", &Shop::Open);
        v("Close", &Shop::Close);
    }
};

// A canvas with a button over a background, a shop whose Open it calls, and a popup canvas
// above them that is switched off until a case wants it.
class ButtonTest : public InterfaceTest {
protected:
    // The button covers x 100 to 400 and y 100 to 300, and the cover x 200 to 600 and y 50 to 450,
    // so they overlap only in x 200 to 400. The test points below depend on these rectangles;
    // change them together.
    ButtonTest() {
        shop = &Create("Shop").AddComponent<Shop>();
        canvas = &MakeCanvas("Canvas");
        MakeImage("background", *canvas, 0, 0, 1080, 1920);
        buttonImage = &MakeImage("Buy", *canvas, 100, 100, 300, 200);
        button = &buttonImage->gameObject().AddComponent<Button>();
        button->onClick.push_back({shop, "Open"});
        // The 5 puts this canvas above the first one, so its cover wins wherever the two overlap.
        popup = &MakeCanvas("Popup", 5);
        cover = &MakeImage("cover", *popup, 200, 50, 400, 400);
        popup->SetActive(false);
    }

public:
    // The cases of the click rules reach these.
    Shop* shop;
    GameObject* canvas;
    Image* buttonImage;
    Button* button;
    GameObject* popup;
    Image* cover;
    // Inside the button but left of the cover, which begins at x 200.
    const Vector2 on{150, 150};
    // Ten units inside the button's top right corner, so a finger can travel a long way and still
    // be on it.
    const Vector2 alsoOn{390, 290};
    // Clear of both button and cover; only the background lies here.
    const Vector2 off{700, 700};
    // Inside both rectangles, so the popup's state decides which of them is hit.
    const Vector2 underCover{300, 200};
};

// One rule of what makes a click: how the scene is set up, what the finger (or mouse) does,
// and how many clicks follow.
struct ClickCase {
    // Also becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    // Changes the scene after the fixture has built it and before any input is scripted.
    std::function<void(ButtonTest&)> arrange;
    std::function<void(ButtonTest&, ScriptedInput&)> touch;
    int clicks;
};

// GoogleTest finds this by the argument's namespace and prints the name; without it a failure
// would show the case as raw bytes.
void PrintTo(const ClickCase& c, std::ostream* os) {
    *os << c.name;
}

void Nothing(ButtonTest&) {}

class ClickRulesTest : public ButtonTest, public ::testing::WithParamInterface<ClickCase> {};

const ClickCase kClickRules[] = {
    {"BeganOnEndedOn", Nothing,
     [](ButtonTest& t, ScriptedInput& in) { in.Press(t.on).Hold(3).MoveTo(t.alsoOn, 5).Lift(); },
     1},
    {"QuickTap", Nothing, [](ButtonTest& t, ScriptedInput& in) { in.Press(t.on).Lift(); }, 1},
    {"BeganOffEndedOn", Nothing,
     [](ButtonTest& t, ScriptedInput& in) { in.Press(t.off).MoveTo(t.on, 5).Lift(); }, 0},
    {"DraggedOff", Nothing,
     [](ButtonTest& t, ScriptedInput& in) { in.Press(t.on).MoveTo(t.off, 5).Lift(); }, 0},
    {"DraggedOffAndBack", Nothing,
     [](ButtonTest& t, ScriptedInput& in) {
         // Only the two ends of the press count: leaving the button on the way does not lose the
         // click.
         in.Press(t.on).MoveTo(t.off, 5).MoveTo(t.alsoOn, 5).Lift();
     },
     1},
    {"Cancelled", Nothing, [](ButtonTest& t, ScriptedInput& in) { in.Press(t.on).Cancel(); }, 0},
    {"NotInteractable", [](ButtonTest& t) { t.button->interactable = false; },
     [](ButtonTest& t, ScriptedInput& in) { in.Press(t.on).Lift(); }, 0},
    {"ButtonComponentDisabled", [](ButtonTest& t) { t.button->SetEnabled(false); },
     [](ButtonTest& t, ScriptedInput& in) { in.Press(t.on).Lift(); }, 0},
    {"CoveredByAWidgetOfAHigherCanvas", [](ButtonTest& t) { t.popup->SetActive(true); },
     [](ButtonTest& t, ScriptedInput& in) { in.Press(t.underCover).Lift(); }, 0},
    {"BesideTheCover", [](ButtonTest& t) { t.popup->SetActive(true); },
     [](ButtonTest& t, ScriptedInput& in) { in.Press(t.on).Lift(); }, 1},
    {"CoverThatTakesNoHits",
     [](ButtonTest& t) {
         // The cover is still shown at the touched point, but with raycastTarget off the press
         // passes through it to the button.
         t.popup->SetActive(true);
         t.cover->raycastTarget = false;
     },
     [](ButtonTest& t, ScriptedInput& in) { in.Press(t.underCover).Lift(); }, 1},
    {"CoverSwitchedOffRaycaster",
     [](ButtonTest& t) {
         // Here the cover itself still accepts hits, but its canvas no longer looks for them, so
         // the button beneath is reached.
         t.popup->SetActive(true);
         t.popup->GetComponent<GraphicRaycaster>()->SetEnabled(false);
     },
     [](ButtonTest& t, ScriptedInput& in) { in.Press(t.underCover).Lift(); }, 1},
    {"CanvasDisabled", [](ButtonTest& t) { t.canvas->GetComponent<Canvas>()->SetEnabled(false); },
     [](ButtonTest& t, ScriptedInput& in) { in.Press(t.on).Lift(); }, 0},
    {"RaycasterSwitchedOff",
     [](ButtonTest& t) { t.canvas->GetComponent<GraphicRaycaster>()->SetEnabled(false); },
     [](ButtonTest& t, ScriptedInput& in) { in.Press(t.on).Lift(); }, 0},
    {"TheMouse", Nothing,
     [](ButtonTest& t, ScriptedInput& in) {
         in.MovePointer(t.on).PressPointer().Hold(2).ReleasePointer();
     },
     1},
    {"TheMouseReleasedElsewhere", Nothing,
     [](ButtonTest& t, ScriptedInput& in) {
         in.MovePointer(t.on).PressPointer().MovePointer(t.off, 3).ReleasePointer();
     },
     0},
    {"ASecondFingerDoesNotStealTheClick", Nothing,
     [](ButtonTest& t, ScriptedInput& in) { in.Press(t.on).Press(t.off, 1).Lift(1).Hold().Lift(); },
     1},
};

INSTANTIATE_TEST_SUITE_P(Rules, ClickRulesTest, ::testing::ValuesIn(kClickRules),
                         [](const auto& info) { return std::string(info.param.name); });

// What every click shares (the event system's onAnyClick, the button sound) follows each click
// of the button's own listeners, and only a click.
TEST_P(ClickRulesTest, AClickIsATouchThatBeganAndEndedOnTheTopMostButton) {
    // The shared listener is recorded as Close, so one click must leave Open, Close in that order
    // and a case without clicks must leave nothing, not even a lone Close.
    events.onAnyClick.push_back({shop, "Close"});
    GetParam().arrange(*this);
    GetParam().touch(*this, world.input);
    Play();
    std::vector<std::string> expected;
    for (int i = 0; i < GetParam().clicks; ++i) {
        expected.push_back("Open");
        expected.push_back("Close");
    }
    EXPECT_EQ(shop->calls, expected);
}

// The press lands on the button in frame 1 and the popup opens after frame 2, with the finger
// still down. The lift in frame 5 then hits the cover, so the press has begun and ended on
// different widgets.
TEST_F(ButtonTest, ACoverThatAppearsDuringThePressTakesTheEnd) {
    world.input.Press(underCover).Hold(3).Lift();
    Load();
    Step(2);
    popup->SetActive(true);
    Play();
    EXPECT_THAT(shop->calls, IsEmpty());
}

// The label spans 120 to 220 by 120 to 170 on the canvas, so the touch at (140, 140) hits the
// text. The text has no button of its own, and the press goes to the one on its parent.
TEST_F(ButtonTest, APressOnTheButtonsLabelPressesTheButton) {
    GameObject& label = Create("label", &button->transform());
    Place(label, 20, 20, 100, 50);
    label.AddComponent<Text>().text = "BUY";
    world.input.Press({140, 140}).Lift();
    Play();
    EXPECT_THAT(shop->calls, ElementsAre("Open"));
}

// Press, one held frame and lift put the click in frame 3. The watcher notes the number of calls
// in each Update and sees 0, 0, 1; if clicks were handled after Update, the third entry would
// still be 0.
TEST_F(ButtonTest, TheClickFiresInTheFrameTheFingerLiftsBeforeThatFramesUpdate) {
    struct Watcher : Component {
        Shop* shop = nullptr;
        std::vector<std::size_t> seen;
        void Update() override { seen.push_back(shop->calls.size()); }
    };
    Watcher& watcher = Create("watcher").AddComponent<Watcher>();
    watcher.shop = shop;
    // What the click switches on starts and updates in that same frame.
    struct Opened : Component {
        std::vector<std::string>* log;
        void Start() override { log->push_back("start"); }
        void Update() override { log->push_back("update"); }
    };
    std::vector<std::string> log;
    GameObject& panel = Create("panel");
    panel.AddComponent<Opened>().log = &log;
    // Switched off before loading, so that neither Start nor Update can run until the click
    // switches the panel on.
    panel.SetActive(false);
    button->AddListener([&] { panel.SetActive(true); });
    world.input.Press(on).Hold().Lift();
    Load();
    Step(3);
    ASSERT_THAT(shop->frames, ElementsAre(3));
    EXPECT_THAT(watcher.seen, ElementsAre(0u, 0u, 1u));
    EXPECT_THAT(log, ElementsAre("start", "update"));
}

TEST_F(ButtonTest, ListenersRunInOrderThenTheCallbacksAddedByCode) {
    button->onClick.push_back({shop, "Close"});
    std::vector<std::string> order;
    // The count in the text proves the order: it reads 2 only if Open and Close have both run
    // before the first callback.
    button->AddListener(
        [&] { order.push_back("first callback " + std::to_string(shop->calls.size())); });
    button->AddListener([&] { order.push_back("second callback"); });
    world.input.Press(on).Lift();
    Play();
    EXPECT_THAT(shop->calls, ElementsAre("Open", "Close"));
    EXPECT_THAT(order, ElementsAre("first callback 2", "second callback"));
    // Removes only the callbacks added by code. The direct click that follows adds no third entry
    // to order, but the two onClick entries run again and bring the calls from 2 to 4.
    button->RemoveAllListeners();
    button->Click();
    EXPECT_EQ(order.size(), 2u);
    EXPECT_EQ(shop->calls.size(), 4u);
}

TEST_F(ButtonTest, AListenerThatCannotBeCalledIsSkippedWithAWarning) {
    // Inserting at the front moves the working Open to index 1, between two entries that cannot be
    // called. It must still run, and the warnings must give the indices 0 and 2.
    button->onClick.insert(button->onClick.begin(), {shop, "Opne"});
    GameObject& gone = Create("gone");
    button->onClick.push_back({&gone.AddComponent<Shop>(), "Open"});
    // The listener stays in the list after its component is destroyed and must then count as
    // naming none.
    runtime.scene().Destroy(gone);
    Load();
    button->Click();
    EXPECT_THAT(shop->calls, ElementsAre("Open"));
    EXPECT_TRUE(world.log.Contains("Button Buy: onClick[0]: Shop has no method 'Opne'"));
    EXPECT_TRUE(world.log.Contains("Button Buy: onClick[2]: names no component"));
    EXPECT_EQ(world.log.Count(LogLevel::Warning), 2);

    // The same for what every click shares, after the tap's click.
    events.onAnyClick.push_back({shop, "Shut"});
    world.input.Press(on).Lift();
    Play();
    EXPECT_THAT(shop->calls, ElementsAre("Open", "Open"));
    EXPECT_TRUE(
        world.log.Contains("EventSystem EventSystem: onAnyClick[0]: Shop has no method 'Shut'"));
}

TEST_F(ButtonTest, ItsStateTintsItsGraphicForTheFrontEnd) {
    Load();
    Step();
    EXPECT_EQ(button->state(), Button::State::Normal);
    EXPECT_EQ(buttonImage->tint(), Color::white);
    world.input.Press(on).Hold();
    Step(2);
    EXPECT_EQ(button->state(), Button::State::Pressed);
    EXPECT_EQ(buttonImage->tint(), button->pressedColor);
    // The finger stays down, so the press is not over: the button looks normal while the finger is
    // away and pressed again once it returns.
    world.input.MoveTo(off);
    Step();
    EXPECT_EQ(button->state(), Button::State::Normal) << "the press is held elsewhere";
    world.input.MoveTo(on);
    Step();
    EXPECT_EQ(button->state(), Button::State::Pressed);
    world.input.Lift();
    Step();
    EXPECT_EQ(button->state(), Button::State::Normal);
    // State and tint follow the flag at once, without another frame.
    button->interactable = false;
    EXPECT_EQ(button->state(), Button::State::Disabled);
    EXPECT_EQ(buttonImage->tint(), button->disabledColor);
    // The button is still not interactable here, yet switching the component off takes its tint
    // away.
    button->SetEnabled(false);
    EXPECT_EQ(buttonImage->tint(), Color::white) << "a switched-off button tints nothing";
}

TEST_F(ButtonTest, ANamedTargetGraphicIsTintedInsteadOfItsOwn) {
    Image& frame = MakeImage("frame", *canvas, 0, 0, 10, 10);
    button->targetGraphic = &frame;
    button->interactable = false;
    Load();
    EXPECT_EQ(frame.tint(), button->disabledColor);
    EXPECT_EQ(buttonImage->tint(), Color::white);
}

// The press begins in frame 1, the button is off during frame 3 and back on before the lift in
// frame 4. The finger then lifts on an active button, and still no click follows, because
// switching off dropped the press.
TEST_F(ButtonTest, AButtonSwitchedOffDuringThePressForgetsIt) {
    world.input.Press(on).Hold(2).Lift();
    Load();
    Step(2);
    ASSERT_EQ(button->state(), Button::State::Pressed);
    button->gameObject().SetActive(false);
    Step();
    button->gameObject().SetActive(true);
    EXPECT_EQ(button->state(), Button::State::Normal);
    Play();
    EXPECT_THAT(shop->calls, IsEmpty());
    EXPECT_EQ(button->state(), Button::State::Normal);
}

TEST_F(ButtonTest, ATapOnTheTransparentPartOfAFilteredImageReachesTheButtonBeneath) {
    // A round badge over the right half of the button: its corners are transparent.
    auto texture = Texture::Solid("badge", 2, 2, Color::white);
    // Each texel of the 2 by 2 picture covers 100 by 100 units of the badge, so this one clears
    // the quarter from (250, 100) to (350, 200).
    texture->SetPixel(0, 0, Color::clear);
    Sprite sprite("badge", texture.get(), Rect{0, 0, 2, 2});
    Image& badge = MakeImage("badge", *canvas, 250, 100, 200, 200);
    badge.sprite = &sprite;
    // Hits need an alpha of at least 0.6. The first tap, at (300, 150), is at the middle of the
    // clear texel and falls through; the second, at (400, 250), is at the middle of an opaque one.
    badge.alphaHitTestMinimumThreshold = 0.6f;
    Shop& badgeShop = Create("badge shop").AddComponent<Shop>();
    badge.gameObject().AddComponent<Button>().onClick.push_back({&badgeShop, "Open"});
    world.input.Press({300, 150}).Lift().Hold().Press({400, 250}).Lift();
    Play();
    EXPECT_THAT(shop->calls, ElementsAre("Open")) << "through the transparent corner";
    EXPECT_THAT(badgeShop.calls, ElementsAre("Open")) << "on the opaque part";
}

// The fixture already has an event system; if both handled the tap, Open would be recorded twice.
TEST_F(ButtonTest, OnlyTheFirstEventSystemHandlesTouches) {
    Create("second").AddComponent<EventSystem>();
    world.input.Press(on).Lift();
    Play();
    EXPECT_THAT(shop->calls, ElementsAre("Open"));
}

TEST_F(ButtonTest, AClonedTilesButtonCallsTheClonesComponentAndTheSameShop) {
    GameObject& templateTile = Create("tile template");
    Place(templateTile, 0, 0, 200, 200);
    templateTile.AddComponent<Image>();
    ListTile& templateComponent = templateTile.AddComponent<ListTile>();
    Button& templateButton = templateTile.AddComponent<Button>();
    // One target is inside the tile and one outside it. Cloning must point the first at the
    // clone's own ListTile and leave the second on the shared shop.
    templateButton.onClick = {{&templateComponent, "Pick"}, {shop, "Open"}};
    int codeCallbacks = 0;
    templateButton.AddListener([&] { ++codeCallbacks; });
    GameObject& list = Create("list", &canvas->transform());
    Place(list, 500, 1000, 500, 500);
    Load();
    GameObject* first = runtime.scene().Instantiate(templateTile, &list.transform());
    GameObject* second = runtime.scene().Instantiate(templateTile, &list.transform());
    // Moves the second tile to x 750 to 950, beside the first at 500 to 700, so the tap at (800,
    // 1100) can hit only the second.
    second->GetComponent<RectTransform>()->anchoredPosition = {250, 0};
    templateTile.SetActive(false);
    world.input.Press({800, 1100}).Lift();
    Play();
    EXPECT_EQ(second->GetComponent<ListTile>()->picked, 1);
    EXPECT_EQ(first->GetComponent<ListTile>()->picked, 0);
    EXPECT_EQ(templateComponent.picked, 0);
    EXPECT_THAT(shop->calls, ElementsAre("Open"));
    EXPECT_EQ(codeCallbacks, 0) << "callbacks added by code are not cloned";
    EXPECT_EQ(second->GetComponent<Button>()->onClick[0].target.Get(),
              second->GetComponent<ListTile>());
}

// With a null component the call only answers whether the name is listed, so nothing is run. Names
// match by exact case, and Button does not offer its own Click this way.
TEST(MethodTableTest, AClassAnswersForTheMethodsItLists) {
    const ComponentType& shop = ComponentTypeOf<Shop>();
    EXPECT_TRUE(shop.callMethod(nullptr, "Open"));
    EXPECT_TRUE(shop.callMethod(nullptr, "Close"));
    EXPECT_FALSE(shop.callMethod(nullptr, "open"));
    EXPECT_FALSE(ComponentTypeOf<Button>().callMethod(nullptr, "Click"));
}

}  // namespace
}  // namespace tarnwick
