// The queries a touch makes every frame: the interface hit test over a screen of widgets (all
// hits, and the any-hit test the touch input asks), a ray cast over the scene's tap volumes,
// one frame of interface layout, and a scripted finger sampled by the runtime. Then a whole
// screen of widgets (100 buttons, 50 texts and a scrolling list of 60 tiles, each a button
// with a label): idle frames, frames of a finger scrolling the list, frames of taps on the
// buttons. Each must allocate nothing once warm; a run that allocates, or that finds the
// screen doing the wrong thing, fails (the program exits with 1).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "CheckedMain.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "testing/TestPlatform.h"

namespace tarnwick {
namespace {

// Builds interface and physics scenes in code, warms them up, then times queries or whole frames
// while counting heap allocations. InterfaceScene serves the hit tests and the layout frame, and
// ScreenScene serves the idle, scrolling and tapping frames. Touches come from scripts on the test
// platform's input, which the runtime plays back as it steps. After the timed loop most benchmarks
// also check the outcome, so a fast run that did the wrong thing still fails.
constexpr int kColumns = 10;
constexpr int kRows = 15;  // per canvas: 150 widgets, each with a child badge
constexpr int kVolumes = 200;
constexpr float kFrame = 1.0f / 60.0f;

// Two canvases of panels in a grid, each panel with a badge in its corner: 600 graphics.
struct InterfaceScene {
    TestPlatform world;
    Runtime runtime{world.platform};
    // Keeps this runtime current for as long as the scene lives. Declared after `runtime`, so it
    // is destroyed first.
    Runtime::Scope scope{runtime};
    EventSystem* events = nullptr;

    InterfaceScene() {
        Scene& scene = runtime.scene();
        events = &scene.CreateObject("EventSystem").AddComponent<EventSystem>();
        for (int c = 0; c < 2; ++c) {
            GameObject& canvas = scene.CreateObject("Canvas " + std::to_string(c));
            canvas.AddComponent<RectTransform>();
            canvas.AddComponent<Canvas>().sortingOrder = c;
            canvas.AddComponent<GraphicRaycaster>();
            for (int i = 0; i < kColumns * kRows; ++i) {
                // Cells are 108 by 128 for panels of 100 by 120, leaving gaps of 8. Panel 13 is in
                // column 3, row 1, so it sits at (324, 128) on the first canvas and at (344, 128)
                // on the second, which is shifted by 20.
                GameObject& panel = Widget(canvas, (i % kColumns) * 108.0f + c * 20.0f,
                                           (i / kColumns) * 128.0f, 100, 120);
                Widget(panel, 0, 0, 40, 40);
            }
        }
        runtime.Load();
        // One frame runs here so that the first frame's work is done before a benchmark starts
        // counting.
        runtime.Step(kFrame);
    }

    GameObject& Widget(GameObject& parent, float x, float y, float width, float height) {
        GameObject& object = runtime.scene().CreateObject("widget", &parent.transform());
        RectTransform& rect = object.AddComponent<RectTransform>();
        // With anchors and pivot all at the lower left, the position is the widget's lower-left
        // corner measured from its parent's, so a badge at (0, 0) sits in its panel's corner.
        rect.anchorMin = rect.anchorMax = rect.pivot = Vector2::zero;
        rect.anchoredPosition = {x, y};
        rect.sizeDelta = {width, height};
        object.AddComponent<Image>();
        return object;
    }
};

void BM_InterfaceHitTestOf600Graphics(benchmark::State& state) {
    InterfaceScene scene;
    std::vector<RaycastResult> results;
    // The first canvas has its panel at x 0 to 100 and badge at 0 to 40; the second has them at 20
    // to 120 and 20 to 60. x = 30 lies in all four.
    const Vector2 point{30, 30};  // on a panel and its badge of each canvas
    // Lets the result list grow to its full size before counting starts; the loop reuses the same
    // vector.
    scene.events->Raycast(point, results);
    long before = HeapAllocations();
    for (auto _ : state) {
        scene.events->Raycast(point, results);
        benchmark::DoNotOptimize(results.data());
    }
    FailIfAllocated(state, HeapAllocations() - before);
    // Also shows that each query replaces the earlier results: if they were appended, the size
    // would grow with the iterations.
    if (results.size() != 4) state.SkipWithError("expected four widgets under the point");
}
BENCHMARK(BM_InterfaceHitTestOf600Graphics);

void BM_PointerOverInterfaceOf600Graphics(benchmark::State& state) {
    InterfaceScene scene;
    // The top row starts at 14 * 128 = 1792 and ends at 1912, so y = 1919 is above every panel.
    // The x alone would not miss, since the second canvas's last column spans 992 to 1092.
    const Vector2 miss{1079, 1919};  // beyond the grid: every graphic is tested
    long before = HeapAllocations();
    for (auto _ : state)
        benchmark::DoNotOptimize(scene.events->IsPointerOverUI(miss));
    FailIfAllocated(state, HeapAllocations() - before);
    if (scene.events->IsPointerOverUI(miss)) state.SkipWithError("the corner should be free");
}
BENCHMARK(BM_PointerOverInterfaceOf600Graphics);

void BM_FrameWithLayoutOf600Rectangles(benchmark::State& state) {
    InterfaceScene scene;
    long before = HeapAllocations();
    for (auto _ : state)
        scene.runtime.Step(kFrame);
    FailIfAllocated(state, HeapAllocations() - before);
}
BENCHMARK(BM_FrameWithLayoutOf600Rectangles);

void BM_RaycastOf200TapVolumes(benchmark::State& state) {
    TestPlatform world;
    Runtime runtime{world.platform};
    // Physics::Raycast is static and is given no runtime, so this one has to be made current
    // first.
    Runtime::Scope scope{runtime};
    for (int i = 0; i < kVolumes; ++i) {
        GameObject& object = runtime.scene().CreateObject("volume");
        // Twenty columns 2 apart from x = -19 to 19, ten rows from y = 0 to 18, and each volume
        // one unit deeper than the last, from z = 10 to 209.
        object.transform().SetLocalPosition({(i % 20) * 2.0f - 19.0f, (i / 20) * 2.0f, 10.0f + i});
        object.transform().SetLocalEulerAngles({0, i * 7.0f, 0});
        // Boxes and spheres alternate, 100 of each, so both shapes are in the mix.
        if (i % 2 == 0) {
            object.AddComponent<BoxCollider>();
        } else {
            object.AddComponent<SphereCollider>();
        }
    }
    runtime.Load();
    // Aimed at volume 10, a box at (1, 0, 20): column 10 gives x = 10 * 2 - 19 = 1 and row 0 gives
    // y = 0. The ray passes through its position, so the check after the loop must find a hit.
    const Ray ray{{1, 0, 0}, Vector3::forward};
    RaycastHit hit;
    long before = HeapAllocations();
    for (auto _ : state)
        benchmark::DoNotOptimize(Physics::Raycast(ray, hit));
    FailIfAllocated(state, HeapAllocations() - before);
    if (!Physics::Raycast(ray, hit)) state.SkipWithError("the ray should hit a volume");
}
BENCHMARK(BM_RaycastOf200TapVolumes);

void BM_FrameSampledFromAScriptedDrag(benchmark::State& state) {
    TestPlatform world;
    Runtime runtime{world.platform};
    runtime.Load();
    // An L-shaped path across and then up, played over 120 frames. The scene is empty, so the
    // frame has little to do besides sampling the finger.
    auto drag = [&] { world.input.Drag({{100, 100}, {900, 100}, {900, 1500}}, 120); };
    drag();
    // 130 steps outlast the 120-frame script, so one whole drag, including its end, has played
    // before counting starts.
    for (int i = 0; i < 130; ++i)
        runtime.Step(kFrame);  // the script's storage and the touch list reach their size
    long before = HeapAllocations();
    for (auto _ : state) {
        // Restarting the script is inside the timed loop, so it must not allocate either.
        if (world.input.finished()) drag();
        runtime.Step(kFrame);
    }
    FailIfAllocated(state, HeapAllocations() - before);
}
BENCHMARK(BM_FrameSampledFromAScriptedDrag);

// What the screen's buttons call.
struct TapCounter : Component {
    long taps = 0;
    void Tap() { ++taps; }
    template <class V>
    static void Methods(V& v) {
        // The name must be the same as the one ButtonIn puts in `onClick`.
        v("Tap", &TapCounter::Tap);
    }
};

constexpr int kButtons = 100;
constexpr int kTexts = 50;
constexpr int kTiles = 60;

// A shop-like screen on a 1080 × 1920 display: a grid of 100 buttons across the top, a column
// of 50 labels with colour markup, and a list of 60 tiles (each a button with a label) that
// scrolls in a view at the bottom.
struct ScreenScene {
    TestPlatform world;
    Runtime runtime{world.platform};
    Runtime::Scope scope{runtime};
    TapCounter* counter = nullptr;
    // Kept so the scrolling benchmark can read how far the list has moved.
    RectTransform* content = nullptr;

    ScreenScene() {
        Scene& scene = runtime.scene();
        scene.CreateObject("EventSystem").AddComponent<EventSystem>();
        // Must come before Buttons and List, because ButtonIn copies this pointer into each
        // button's click entry.
        counter = &scene.CreateObject("Counter").AddComponent<TapCounter>();
        GameObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<RectTransform>();
        canvas.AddComponent<Canvas>();
        canvas.AddComponent<GraphicRaycaster>();
        Buttons(canvas);
        Labels(canvas);
        List(canvas);
        runtime.Load();
        for (int i = 0; i < 3; ++i)
            runtime.Step(kFrame);
    }

    // Places a child by its lower-left corner and size. The three areas stack up the screen: the
    // list from y = 0 to 600, the labels from 620 to 1220 and the buttons from 1220 to 1920.
    GameObject& Panel(GameObject& parent, const char* name, Rect place) {
        GameObject& panel = runtime.scene().CreateObject(name, &parent.transform());
        RectTransform& rect = panel.AddComponent<RectTransform>();
        rect.anchorMin = rect.anchorMax = rect.pivot = Vector2::zero;
        rect.anchoredPosition = place.min();
        rect.sizeDelta = place.size();
        return panel;
    }

    // Leaves the button's own size unset: in the grid the layout's cell size applies, and List
    // sets a height on the object returned.
    GameObject& ButtonIn(GameObject& parent, const std::string& label) {
        GameObject& object = runtime.scene().CreateObject("button", &parent.transform());
        object.AddComponent<RectTransform>();
        object.AddComponent<Image>();
        object.AddComponent<Button>().onClick.push_back({counter, "Tap"});
        GameObject& text = runtime.scene().CreateObject("label", &object.transform());
        RectTransform& rect = text.AddComponent<RectTransform>();
        // Anchors at opposite corners with a zero size delta stretch the label over the whole
        // button, whatever size that gets.
        rect.anchorMin = Vector2::zero;
        rect.anchorMax = Vector2::one;
        rect.sizeDelta = Vector2::zero;
        Text& shown = text.AddComponent<Text>();
        shown.text = label;
        shown.fontSize = 24;
        shown.alignment = Alignment::MiddleCenter;
        // The label covers the button, so it is taken out of hit testing and the touch lands on
        // the button's image.
        shown.raycastTarget = false;
        return object;
    }

    void Buttons(GameObject& canvas) {
        GameObject& grid = Panel(canvas, "buttons", {0, 1220, 1080, 700});
        auto& layout = grid.AddComponent<GridLayoutGroup>();
        // Ten cells fit across: 10 * 100 + 9 * 8 = 1072 of 1080. The ten rows then need 10 * 60 +
        // 9 * 8 = 672 of the 700 available.
        layout.cellSize = {100, 60};
        layout.spacing = {8, 8};
        for (int i = 0; i < kButtons; ++i)
            ButtonIn(grid, "Buy " + std::to_string(i));
    }

    void Labels(GameObject& canvas) {
        GameObject& column = Panel(canvas, "labels", {0, 620, 1080, 600});
        column.AddComponent<VerticalLayoutGroup>().childForceExpandWidth = true;
        for (int i = 0; i < kTexts; ++i) {
            GameObject& label = runtime.scene().CreateObject("label", &column.transform());
            // The width of 0 is left for the column to expand. Fifty labels 12 high take 600, the
            // column's full height.
            label.AddComponent<RectTransform>().sizeDelta = {0, 12};
            Text& text = label.AddComponent<Text>();
            text.text = "Garage " + std::to_string(i) + " costs <color=#FFCC00>1.5K</color> coins";
            text.fontSize = 10;
        }
    }

    void List(GameObject& canvas) {
        GameObject& view = Panel(canvas, "view", {0, 0, 1080, 600});
        view.AddComponent<Image>();
        ScrollRect& scroll = view.AddComponent<ScrollRect>();
        GameObject& list = runtime.scene().CreateObject("content", &view.transform());
        content = &list.AddComponent<RectTransform>();
        // The content spans the view's width and hangs from its top edge, with the pivot at the
        // top so that it grows downwards.
        content->anchorMin = {0, 1};
        content->anchorMax = content->pivot = {1, 1};
        content->sizeDelta = Vector2::zero;
        auto& column = list.AddComponent<VerticalLayoutGroup>();
        // The content takes its height from its tiles: 60 * 120 + 59 * 10 = 7790, against a view
        // of 600, which leaves plenty to scroll.
        column.fitContent = true;
        column.childForceExpandWidth = true;
        column.spacing = 10;
        for (int i = 0; i < kTiles; ++i)
            ButtonIn(list, "Sticker " + std::to_string(i))
                .GetComponent<RectTransform>()
                ->sizeDelta = {0, 120};
        scroll.content = content;
    }

    // A finger up the list and back down, over 2 seconds.
    void ScriptScroll() { world.input.Drag({{540, 100}, {540, 500}, {540, 100}}, 120); }
    // A tap on a button of the grid.
    void ScriptTap() { world.input.Press({50, 1890}).Lift(); }
};

void BM_IdleFrameOfAScreenOf100Buttons50TextsAnd60Tiles(benchmark::State& state) {
    ScreenScene scene;
    // Read after the constructor's three frames, so the first layout of the texts is already in
    // the figure and any later rise means a text was measured again.
    const int64_t measured = scene.world.fontMetrics.measuredGlyphs();
    long before = HeapAllocations();
    for (auto _ : state)
        scene.runtime.Step(kFrame);
    FailIfAllocated(state, HeapAllocations() - before);
    if (scene.world.fontMetrics.measuredGlyphs() != measured) {
        state.SkipWithError("idle texts were laid out again");
    }
}
BENCHMARK(BM_IdleFrameOfAScreenOf100Buttons50TextsAnd60Tiles);

void BM_FrameScrollingAListOf60Tiles(benchmark::State& state) {
    ScreenScene scene;
    scene.ScriptScroll();
    // Plays the 120-frame scroll to its end and 10 frames more, so the timed loop opens with a new
    // drag.
    for (int i = 0; i < 130; ++i)
        scene.runtime.Step(kFrame);
    const int64_t measured = scene.world.fontMetrics.measuredGlyphs();
    float highest = 0.0f;
    long before = HeapAllocations();
    for (auto _ : state) {
        if (scene.world.input.finished()) scene.ScriptScroll();
        scene.runtime.Step(kFrame);
        // The finger ends where it began, so the final position could hide the movement; the
        // largest offset seen is kept instead.
        highest = std::max(highest, scene.content->anchoredPosition.y);
    }
    FailIfAllocated(state, HeapAllocations() - before);
    // The drag starts over the list, whose tiles are buttons, so it must not count as a click. The
    // warm-up drag is covered too, since the count starts at zero.
    if (scene.counter->taps != 0) state.SkipWithError("a drag clicked a tile");
    if (scene.world.fontMetrics.measuredGlyphs() != measured) {
        state.SkipWithError("moving labels were laid out again");
    }
    // Only judged after more than 60 iterations, about the upward half of the drag. The benchmark
    // library also tries very short runs, in which the list may not have moved yet.
    if (state.iterations() > 60 && highest <= 0.0f) state.SkipWithError("the list never moved");
}
BENCHMARK(BM_FrameScrollingAListOf60Tiles);

void BM_FrameOfTapsOnAScreenOf100Buttons(benchmark::State& state) {
    ScreenScene scene;
    // Three full taps with two frames each, one for the press and one for the lift, so the click
    // path is warm before counting.
    for (int i = 0; i < 3; ++i) {
        scene.ScriptTap();
        scene.runtime.Step(kFrame);
        scene.runtime.Step(kFrame);
    }
    const long warmTaps = scene.counter->taps;
    long scripted = 0;
    long before = HeapAllocations();
    for (auto _ : state) {
        if (scene.world.input.finished()) {
            scene.ScriptTap();
            ++scripted;
        }
        scene.runtime.Step(kFrame);
    }
    FailIfAllocated(state, HeapAllocations() - before);
    // The loop can stop between a press and its lift. These two frames let the last scripted tap
    // finish before the totals are compared, and they come after the allocation count is taken.
    scene.runtime.Step(kFrame);
    scene.runtime.Step(kFrame);
    // Each scripted tap must click exactly once: three in the warm-up, then as many as the loop
    // scripted. A missed tap and a double click both break the equality.
    if (warmTaps != 3 || scene.counter->taps - warmTaps != scripted) {
        state.SkipWithError("a tap did not click its button once");
    }
}
BENCHMARK(BM_FrameOfTapsOnAScreenOf100Buttons);

}  // namespace
}  // namespace tarnwick

// No check across benchmarks is passed, so the exit code rests on the errors the runs raise
// themselves.
int main(int argc, char** argv) {
    return tarnwick::RunCheckedBenchmarks(argc, argv);
}
