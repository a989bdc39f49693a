/*
 * Reads interface widgets from small scene and prefab texts and checks that their fields land in
 * the right components, that taps reach the listeners the files name, and that bad values are
 * refused with a one-line error. A counting component joins the component table so that files can
 * name it and its methods as a button's target. A tap travels from queued input through stepped
 * frames to the button and on to the counter's list of calls, so the tests that tap must load the
 * runtime and step it first.
 */
#include <fstream>
#include <string>

#include <gmock/gmock.h>

#include "content/SceneReader.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "support/SceneFileTest.h"

namespace tarnwick {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A game component whose methods the scene's buttons call.
struct Counter : Component {
    // Keeps the calls in the order they came, so a test sees which method ran and how often.
    std::vector<std::string> calls;
    void Open() { calls.push_back("Open"); }
    void Pick() { calls.push_back("Pick"); }
    // Makes the methods callable by name from a file. A name that is not listed here is refused
    // while the file is read, as the misspelt "Opne" is further down.
    template <class V>
    static void Methods(V& v) {
        v("Open", &Counter::Open);
        v("Pick", &Counter::Pick);
    }
};

// Scene and prefab files that name the interface's widgets, read through the game's table of
// components (and the counter).
class InterfaceContentTest : public SceneFileTest {
protected:
    // Has to happen before a file is read, because the reader looks component types up in this
    // table.
    InterfaceContentTest() { table.Add<Counter>(); }

    // Gives null both for an unknown object and for an object without the component. A bare name
    // also reaches nested objects, such as Label inside Canvas/Buy.
    template <class T>
    T* Find(const char* name) {
        GameObject* object = runtime.scene().Find(name);
        return object != nullptr ? object->GetComponent<T>() : nullptr;
    }
};

// Comma-separated objects without enclosing brackets, the form in which Read is given them. Buy
// covers (100, 100) to (400, 300) and List covers (500, 500) to (900, 800), so a tap can be aimed
// at one without touching the other. The label takes no raycasts, which lets a tap on it reach the
// button. Content starts with no height of its own and relies on fitContent to grow with its
// tiles.
constexpr const char* kCanvas = R"(
    {"name": "EventSystem", "components": [{"type": "EventSystem", "dragThreshold": 30}]},
    {"name": "Shop", "components": [{"type": "Counter"}]},
    {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"},
        {"type": "GraphicRaycaster"}], "children": [
        {"name": "Buy", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
             "anchoredPosition": [100, 100], "sizeDelta": [300, 200]},
            {"type": "Image", "fillMethod": 2, "fillOrigin": 3, "fillClockwise": false,
             "fillAmount": 0.5},
            {"type": "Button", "interactable": true, "pressedColor": [0.5, 0.5, 0.5, 1],
             "targetGraphic": "Canvas/Buy",
             "onClick": [{"target": "Shop#Counter", "method": "Open"}]}], "children": [
            {"name": "Label", "components": [
                {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                 "sizeDelta": [0, 0]},
                {"type": "Text", "text": "BUY <color=#FFFFFF>1.5K</color>", "fontSize": 20,
                 "alignment": 4, "color": [0, 0, 0, 1], "wrap": false, "richText": true,
                 "lineSpacing": 1.5, "raycastTarget": false}]}]},
        {"name": "List", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
             "anchoredPosition": [500, 500], "sizeDelta": [400, 300]},
            {"type": "Image"},
            {"type": "ScrollRect", "content": "Canvas/List/Content", "vertical": true,
             "horizontal": false}], "children": [
            {"name": "Content", "components": [
                {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1],
                 "pivot": [0.5, 1], "sizeDelta": [0, 0]},
                {"type": "VerticalLayoutGroup", "spacing": 10, "fitContent": true,
                 "childForceExpandWidth": true, "childAlignment": 1,
                 "padding": {"left": 5, "right": 5, "top": 10, "bottom": 0}}]}]},
        {"name": "Grid", "components": [
            {"type": "RectTransform"},
            {"type": "GridLayoutGroup", "cellSize": [120, 80], "spacing": [4, 6],
             "constraintCount": 3}]}]})";

TEST_F(InterfaceContentTest, ReadsTextsButtonsLayoutGroupsAndScrollViews) {
    Read(kCanvas);
    auto* label = Find<Text>("Label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "BUY <color=#FFFFFF>1.5K</color>");
    EXPECT_EQ(label->fontSize, 20);
    // Alignments count row by row from the upper left, three to a row: 4 is the middle of the
    // second row, and the column's 1 further down is the middle of the first.
    EXPECT_EQ(label->alignment, Alignment::MiddleCenter);
    EXPECT_FALSE(label->wrap);
    EXPECT_EQ(label->lineSpacing, 1.5f);
    EXPECT_FALSE(label->raycastTarget);

    auto* image = Find<Image>("Buy");
    // The file gives 2, the highest number accepted for this field.
    EXPECT_EQ(image->fillMethod, ImageFill::Method::Radial360);
    EXPECT_EQ(image->fillOrigin, 3);
    EXPECT_FALSE(image->fillClockwise);

    auto* button = Find<Button>("Buy");
    ASSERT_NE(button, nullptr);
    // Compares addresses: the path "Canvas/Buy" has to lead to the image on the button's own
    // object.
    EXPECT_EQ(button->targetGraphic.Get(), image);
    EXPECT_EQ(button->pressedColor, Color(0.5f, 0.5f, 0.5f, 1));
    ASSERT_EQ(button->onClick.size(), 1u);
    // The part after '#' picks the component on the object, so the target is the counter itself
    // and not the Shop object.
    EXPECT_EQ(button->onClick[0].target.Get(), Find<Counter>("Shop"));
    EXPECT_EQ(button->onClick[0].method, "Open");

    auto* column = Find<VerticalLayoutGroup>("Content");
    EXPECT_EQ(column->spacing, 10);
    EXPECT_EQ(column->padding.top, 10);
    EXPECT_EQ(column->childAlignment, Alignment::UpperCenter);
    EXPECT_TRUE(column->fitContent);
    auto* grid = Find<GridLayoutGroup>("Grid");
    EXPECT_EQ(grid->cellSize, Vector2(120, 80));
    EXPECT_EQ(grid->spacing, Vector2(4, 6));
    EXPECT_EQ(grid->constraintCount, 3);
    auto* scroll = Find<ScrollRect>("List");
    EXPECT_EQ(scroll->content.Get(), Find<RectTransform>("Content"));
    EXPECT_EQ(Find<EventSystem>("EventSystem")->dragThreshold, 30);
}

TEST_F(InterfaceContentTest, AButtonReadFromAFileCallsItsListenerWhenTapped) {
    Read(kCanvas);
    // The press and the lift are queued before the scene is loaded, and the four frames afterwards
    // give both time to be handled. The point (150, 150) lies inside Buy.
    world.input.Hold().Press({150, 150}).Lift();
    Load();
    Step(4);
    EXPECT_THAT(Find<Counter>("Shop")->calls, ElementsAre("Open"));
    // The laid-out line is free of the color tags, although the text field keeps them as written.
    EXPECT_EQ(Find<Text>("Label")->LineText(0), "BUY 1.5K");
}

TEST_F(InterfaceContentTest, APrefabTilesListenerNamesItsOwnComponentAndClonesFollow) {
    std::ofstream(folder / "Tile.json") << R"({"name": "Tile", "components": [
        {"type": "RectTransform", "sizeDelta": [0, 100]}, {"type": "Image"},
        {"type": "Counter"},
        {"type": "Button", "onClick": [{"target": "Tile#Counter", "method": "Pick"}]}]})";
    // Read into the prefab library and not the scene, so the tile is a template and only its
    // clones take part in the layout.
    GameObject& tile =
        SceneReader(registry, table).ReadPrefab(folder / "Tile.json", runtime.prefabs());
    Read(kCanvas);
    Load();
    Transform& content = runtime.scene().Find("Content")->transform();
    GameObject* first = runtime.scene().Instantiate(tile, &content);
    GameObject* second = runtime.scene().Instantiate(tile, &content);
    // This frame lays the tiles out before the tap is aimed. With a top padding of 10, a height of
    // 100 and a spacing of 10, the first tile spans 790 down to 690 and the second 680 down to
    // 580. Their width of 0 is stretched to the column's 400 less the side padding.
    Step();
    // Content at the top of the list (its top at 800): the second tile 110 to 210 below it.
    world.input.Press({700, 650}).Lift();
    Step(3);
    // A clone's listener has to follow to the clone's own counter. If it still pointed at the
    // template's, the call would turn up in the last check below and be missing here.
    EXPECT_THAT(second->GetComponent<Counter>()->calls, ElementsAre("Pick"));
    EXPECT_TRUE(first->GetComponent<Counter>()->calls.empty());
    EXPECT_TRUE(tile.GetComponent<Counter>()->calls.empty());
}

TEST_F(InterfaceContentTest, BadValuesGetOneLineNamingTheField) {
    // The components go into a single object named A, which is why targets and complaints use that
    // name.
    struct Case {
        const char* components;
        const char* complaint;
    };
    // A missing target, a null target and a target without the named component are told apart,
    // each with its own complaint. The bare target "A" leads to the object's only component, the
    // button, which has no method Open. For the alignment, -1 and 9 are the nearest values outside
    // 0 to 8.
    const Case cases[] = {
        {R"({"type": "Counter"}, {"type": "Button",
             "onClick": [{"target": "A#Counter", "method": "Opne"}]})",
         "game.json: A#Button.onClick[0]: Counter has no method 'Opne' to call"},
        {R"({"type": "Button", "onClick": [{"target": "A", "method": "Open"}]})",
         "A#Button.onClick[0]: Button has no method 'Open'"},
        {R"({"type": "Button", "onClick": [{"target": "A#Counter", "method": "Open"}]})",
         "onClick[0].target: 'A' has no Counter"},
        {R"({"type": "Button", "onClick": [{"method": "Open"}]})", "onClick[0].target: is missing"},
        {R"({"type": "Counter"}, {"type": "Button", "onClick": [{"target": "A#Counter"}]})",
         "onClick[0].method: is missing"},
        {R"({"type": "Button", "onClick": [{"target": null, "method": "Open"}]})",
         "onClick[0]: names no component to call"},
        {R"({"type": "Text", "alignment": 9})", "A#Text.alignment: must be 0 to 8"},
        {R"({"type": "Text", "alignment": -1})", "A#Text.alignment: must be 0 to 8"},
        {R"({"type": "Text", "fontSize": 0})", "A#Text.fontSize: must be 1 to 1000"},
        {R"({"type": "Text", "font": "Sans"})", "A#Text.font: is not a field here"},
        {R"({"type": "Image", "fillMethod": 3})", "A#Image.fillMethod: must be 0 to 2"},
        {R"({"type": "Image", "fillOrigin": 4})", "A#Image.fillOrigin: must be 0 to 3"},
        {R"({"type": "VerticalLayoutGroup", "padding": {"leftt": 3}})",
         "A#VerticalLayoutGroup.padding.leftt: is not a field here"},
        {R"({"type": "GridLayoutGroup", "constraintCount": -2})",
         "GridLayoutGroup.constraintCount: must be 0 to"},
        {R"({"type": "ScrollRect", "content": "Nowhere"})", "no object 'Nowhere' in this file"},
        {R"({"type": "EventSystem", "dragThreshold": -1})", "dragThreshold: must be 0 to 1080"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.components);
        // Each case makes another object named A, so the previous one is cleared away first; a
        // leftover could otherwise be found in its place.
        runtime.scene().Clear();
        std::string error =
            ReadError(std::string(R"({"name": "A", "components": [)") + c.components + "]}");
        // A file that was accepted gives no such text, so it fails here too.
        EXPECT_THAT(error, HasSubstr(c.complaint));
        // The complaint must stay on one line, even where the text that caused it was spread over
        // two.
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

}  // namespace
}  // namespace tarnwick
