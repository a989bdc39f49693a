/*
 * Checks when lifecycle hooks run, in which order, and what one frame step does. Test components
 * append short strings to a shared vector, and the tests compare that vector as a whole, so a
 * missing, extra or misplaced call fails alike. The usual path is to create objects, call Load,
 * clear the vector, step the runtime and compare. The lifecycle tests record through Journal,
 * while the frame phase tests use FrameRig, whose parts all write to one vector. Both vectors are
 * only borrowed by the components, so they have to outlive whatever may still write to them.
 */
#include <string>
#include <vector>

#include <functional>
#include <utility>

#include <gmock/gmock.h>

#include "platform/input/InputSource.h"
#include "platform/services/PolledService.h"
#include "support/SceneTest.h"

namespace tarnwick {
namespace {

// Writes every lifecycle call into a shared journal as "name:Hook".
class Journal : public Component {
public:
    // Leaves journal_ null. Note does not check for that, so a journal made this way needs its
    // fields filled in before its first hook runs.
    Journal() = default;
    Journal(std::vector<std::string>& journal, std::string label)
        : journal_(&journal), label_(std::move(label)) {}

    // Shows a visitor the vector pointer and the label, but not the two callbacks. The Instantiate
    // test expects a clone to write to the same vector under the same label, so both values have
    // to reach a copy.
    template <class V>
    void Fields(V& v) {
        v("journal", journal_);
        v("label", label_);
    }

    // Callbacks run after the hook has written its own entry, so whatever they set off is recorded
    // behind it: "first:Update" comes before the "second:OnEnable" that it causes.
    std::function<void(Journal&)> onAwake;
    std::function<void(Journal&)> onUpdate;

protected:
    void Awake() override {
        Note("Awake");
        if (onAwake) onAwake(*this);
    }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        Note("Update");
        if (onUpdate) onUpdate(*this);
    }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) { journal_->push_back(label_ + ":" + hook); }
    // Borrowed from the test. OnDisable and OnDestroy write through it too, so it must still be
    // valid when the scene is cleared.
    std::vector<std::string>* journal_ = nullptr;
    std::string label_;
};

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class SceneLifecycleTest : public SceneTest {
protected:
    // The journal dies before the runtime; leave the scene while it is still there.
    void TearDown() override { runtime.scene().Clear(); }
    std::vector<std::string> journal;
};

TEST_F(SceneLifecycleTest, EveryActiveObjectAwakensAndEnablesBeforeAnyStart) {
    Create("a").AddComponent<Journal>(journal, "a");
    GameObject& hidden = Create("hidden");
    hidden.AddComponent<Journal>(journal, "hidden");
    hidden.SetActive(false);
    Create("b").AddComponent<Journal>(journal, "b");

    // Awake and OnEnable come as a pair for each object, not as one round of Awake and then one of
    // OnEnable. The hidden object was switched off before Load and adds nothing, not even Awake.
    Load();
    EXPECT_THAT(journal, ElementsAre("a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable"));

    journal.clear();
    Step();
    EXPECT_THAT(journal, ElementsAre("a:Start", "b:Start", "a:Update", "b:Update"));
}

TEST_F(SceneLifecycleTest, ActivatingLaterAwakensOnceAndStartsBeforeTheNextUpdate) {
    GameObject& late = Create("late");
    late.AddComponent<Journal>(journal, "late");
    late.SetActive(false);
    Load();
    Step();
    EXPECT_TRUE(journal.empty());

    late.SetActive(true);
    EXPECT_THAT(journal, ElementsAre("late:Awake", "late:OnEnable"));
    // Switching off and on again before the first step must not lead to a second Start. The
    // entries of the toggling itself are cleared, so the comparison below sees only the frame.
    late.SetActive(false);
    late.SetActive(true);
    journal.clear();
    Step();
    EXPECT_THAT(journal, ElementsAre("late:Start", "late:Update"));
}

TEST_F(SceneLifecycleTest, ParentDeactivationReachesChildrenAndDisabledComponentsStayQuiet) {
    GameObject& parent = Create("parent");
    GameObject& child = Create("child", &parent.transform());
    child.AddComponent<Journal>(journal, "child");
    Journal& off = child.AddComponent<Journal>(journal, "off");
    // A disabled component on an active object still gets Awake, but no OnEnable.
    off.SetEnabled(false);
    Load();
    EXPECT_THAT(journal, ElementsAre("child:Awake", "child:OnEnable", "off:Awake"));

    journal.clear();
    // Only "child" was enabled, so only it hears OnDisable; "off" has nothing to undo. No Start
    // shows up either, because the parent goes inactive before the first step. The child keeps its
    // own active flag and is inactive only through its parent.
    parent.SetActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    Step();
    EXPECT_THAT(journal, ElementsAre("child:OnDisable"));
}

TEST_F(SceneLifecycleTest, DestroyedObjectLeavesItsParentAtOnceAndNeverUpdatesAgain) {
    GameObject& parent = Create("parent");
    GameObject& child = Create("child", &parent.transform());
    child.AddComponent<Journal>(journal, "child");
    Load();
    Step();

    journal.clear();
    // Both hooks run inside Destroy, without waiting for a step. The search below passes true to
    // include inactive objects, so a null result means the object is gone from the scene and not
    // merely switched off.
    runtime.scene().Destroy(child);
    EXPECT_EQ(parent.transform().childCount(), 0u);
    EXPECT_THAT(journal, ElementsAre("child:OnDisable", "child:OnDestroy"));
    EXPECT_EQ(runtime.scene().FindObjectOfType<Journal>(true), nullptr);
    journal.clear();
    Step(2);
    EXPECT_TRUE(journal.empty());
}

TEST_F(SceneLifecycleTest, ComponentEnabledDuringUpdateWaitsForTheNextFrame) {
    // The object of "second" is created first, yet in the second frame its Update follows that of
    // "first", because it was enabled later. Its Start still comes ahead of both updates.
    GameObject& other = Create("other");
    Journal& second = other.AddComponent<Journal>(journal, "second");
    second.SetEnabled(false);
    Journal& first = Create("first").AddComponent<Journal>(journal, "first");
    // Runs again in the second frame, when "second" is already enabled. No further OnEnable is
    // expected, so enabling twice has to be without effect.
    first.onUpdate = [&](Journal&) { second.SetEnabled(true); };
    Load();
    journal.clear();

    Step();
    EXPECT_THAT(journal, ElementsAre("first:Start", "first:Update", "second:OnEnable"));
    journal.clear();
    Step();
    EXPECT_THAT(journal, ElementsAre("second:Start", "first:Update", "second:Update"));
}

TEST_F(SceneLifecycleTest, InstantiateCopiesTheTreeAndAwakensItOnlyWhenComplete) {
    GameObject& holder = Create("holder");
    GameObject& original = Create("car");
    original.AddComponent<Journal>(journal, "car");
    GameObject& wheel = Create("wheel", &original.transform());
    wheel.AddComponent<Journal>(journal, "wheel");
    // Keeps the template silent throughout: it is never activated, so the entries expected below
    // can come only from the clone, although they carry the same labels.
    original.SetActive(false);
    Load();

    GameObject& clone = *runtime.scene().Instantiate(original, &holder.transform());
    EXPECT_TRUE(journal.empty());  // the template was inactive, so is its clone
    clone.SetActive(true);
    // The parent has both of its hooks before the child has its first.
    EXPECT_THAT(journal, ElementsAre("car:Awake", "car:OnEnable", "wheel:Awake", "wheel:OnEnable"));
    EXPECT_EQ(clone.transform().parent(), &holder.transform());
    ASSERT_EQ(clone.transform().childCount(), 1u);
    EXPECT_EQ(clone.transform().GetChild(0).gameObject().name(), "wheel");
    EXPECT_NE(&clone.transform().GetChild(0).gameObject(), &wheel);
    // Counts the journals of the cloned car and its wheel. The template is not under the holder.
    EXPECT_EQ(holder.GetComponentsInChildren<Journal>().size(), 2u);
}

TEST_F(SceneLifecycleTest, FindSkipsInactiveObjectsUnlessAsked) {
    GameObject& hidden = Create("hidden");
    Journal& component = hidden.AddComponent<Journal>(journal, "hidden");
    hidden.SetActive(false);
    Load();
    EXPECT_EQ(runtime.scene().FindObjectOfType<Journal>(), nullptr);
    EXPECT_EQ(runtime.scene().FindObjectOfType<Journal>(true), &component);
    EXPECT_EQ(runtime.scene().Find("hidden"), nullptr);
}

class Counter : public Component {
public:
    int calls = 0;
    void Count() { ++calls; }
};

TEST_F(SceneTest, InvokeRunsOnceAfterGameSecondsAndIsDroppedWithItsComponent) {
    GameObject& object = Create("invoker");
    Counter& counter = object.AddComponent<Counter>();
    GameObject& doomed = Create("doomed");
    Counter& lost = doomed.AddComponent<Counter>();
    Load();

    // After 29 steps 0.483 s have passed, after 31 steps 0.517 s, so neither check rests on how 30
    // steps add up to exactly 0.5. The 60 steps after that would expose a call that repeats.
    counter.Invoke<&Counter::Count>(0.5f);
    // Would fall due within the first 29 steps, but its object is destroyed before any time
    // passes. The component must not be read after that, so only the other counter is checked.
    lost.Invoke<&Counter::Count>(0.1f);
    runtime.scene().Destroy(doomed);
    Step(29);  // 29/60 s: not yet
    EXPECT_EQ(counter.calls, 0);
    Step(2);
    EXPECT_EQ(counter.calls, 1);
    Step(60);
    EXPECT_EQ(counter.calls, 1);
}

TEST_F(SceneTest, FrameOrderIsUpdateThenRoutinesThenDeferredCalls) {
    std::vector<std::string> order;
    // Has no hook that runs at teardown, and needs none: the vector is local to the test body and
    // is gone before the fixture takes the scene apart.
    struct Probe : Component {
        std::vector<std::string>* order;
        explicit Probe(std::vector<std::string>& o) : order(&o) {}
        void Update() override { order->push_back("update"); }
        void Deferred() { order->push_back("invoke"); }
        Routine Loop() {
            for (;;) {
                // Gives control back once per round. Without it the endless loop would never
                // return to the frame.
                co_await NextFrame();
                order->push_back("routine");
            }
        }
    };
    Probe& probe = Create("probe").AddComponent<Probe>(order);
    Load();
    probe.StartRoutine(probe.Loop());
    // A delay of zero still goes through the frame: the call runs in the next step, behind the
    // routine, and not at once.
    probe.Invoke<&Probe::Deferred>(0.0f);
    Step();
    EXPECT_THAT(order, ElementsAre("update", "routine", "invoke"));
}

// Notes every step of the frame it takes part in, whichever list it is in.
struct Phased : Component {
    // Note does not check this pointer, so it has to be set before the first hook runs.
    std::vector<std::string>* order = nullptr;
    void Note(const char* what) { order->push_back(what); }
};
struct Eventful : Phased {
    // Belongs to the type, not to the object, so the rig needs one component type for each phase
    // it watches. Start, Update and LateUpdate need no such constant, as Everything shows.
    static constexpr Phase kPhase = Phase::Events;
    void StepPhase() override { Note("events"); }
};
struct Animated : Phased {
    static constexpr Phase kPhase = Phase::Animation;
    void StepPhase() override { Note("animation"); }
};
struct Simulated : Phased {
    static constexpr Phase kPhase = Phase::Particles;
    void StepPhase() override { Note("particles"); }
};
struct LaidOut : Phased {
    static constexpr Phase kPhase = Phase::Layout;
    void StepPhase() override { Note("layout"); }
};
struct Everything : Phased {
    void Start() override { Note("start"); }
    void Update() override { Note("update"); }
    void LateUpdate() override {
        Note("late");
        // Clears the pointer before destroying, so later frames do not touch the freed object
        // again.
        if (doomed != nullptr) scene().Destroy(*std::exchange(doomed, nullptr));
    }
    void Deferred() { Note("invoke"); }
    Routine Loop() {
        co_await NextFrame();
        Note("routine");
    }
    GameObject* doomed = nullptr;
};
struct NotesItsEnd : Phased {
    // Writes at the moment the memory is released, which is later than the call to Destroy. The
    // vector must therefore outlive the runtime that owns the object.
    ~NotesItsEnd() override { Note("freed"); }
};
struct NotingInput : InputSource {
    std::vector<std::string>* order;
    void Sample(InputState&) override { order->push_back("input"); }
};
struct NotingService : PolledService {
    std::vector<std::string>* order;
    void Poll(float) override { order->push_back("poll"); }
};

// A runtime whose every frame step notes itself: its input, a polled service and a component in
// every phase, with a routine, a deferred call and an object destroyed at the end of the frame.
struct FrameRig {
    // Hands out the vector before Load, so no hook meets a null pointer. None of these components
    // overrides Awake or OnEnable, so Load writes nothing and a finished rig starts with an empty
    // vector. The routine and the deferred call are started after Load and wait for the first
    // step.
    FrameRig() {
        input.order = &order;
        service.order = &order;
        runtime.AddPolled(service);
        Scene& scene = runtime.scene();
        GameObject& object = scene.CreateObject("probe");
        // Added in the reverse of frame order: the frame, not the order of joining, decides.
        object.AddComponent<LaidOut>().order = &order;
        object.AddComponent<Simulated>().order = &order;
        object.AddComponent<Animated>().order = &order;
        object.AddComponent<Eventful>().order = &order;
        everything = &object.AddComponent<Everything>();
        everything->order = &order;
        GameObject& doomed = scene.CreateObject("doomed");
        doomed.AddComponent<NotesItsEnd>().order = &order;
        everything->doomed = &doomed;
        runtime.Load();
        Runtime::Scope scope(runtime);
        everything->StartRoutine(everything->Loop());
        everything->Invoke<&Everything::Deferred>(0.0f);
    }

    // The order of these members matters. They are built from top to bottom, so the input exists
    // before the platform that wraps it, and the platform before the runtime. They are destroyed
    // from bottom to top, so the vector outlives the runtime and any component that writes as it
    // is freed.
    std::vector<std::string> order;
    TestPlatform world;
    NotingInput input;
    Platform withInput{world.With(input)};
    Runtime runtime{withInput};
    NotingService service;
    Everything* everything = nullptr;
};

TEST(FramePhasesTest, EveryPhaseRunsOnceInItsPlaceInTheFrame) {
    FrameRig rig;
    rig.runtime.Step(1.0f / 60.0f);
    EXPECT_THAT(rig.order,
                ElementsAre("input", "poll", "events", "start", "update", "routine", "invoke",
                            "animation", "particles", "layout", "late", "freed"));
}

TEST(FramePhasesTest, APausedFrameRunsNothingAndPassesNoTimeAndTheTimeScaleStays) {
    FrameRig rig;
    Time& time = rig.runtime.time();
    time.SetTimeScale(0.5f);
    rig.runtime.SetPaused(true);
    for (int i = 0; i < 3; ++i)
        rig.runtime.Step(1.0f / 60.0f);
    // Not even the input is sampled. The pending Start, routine and deferred call are not used up,
    // so the first frame after the pause still has them.
    EXPECT_THAT(rig.order, IsEmpty());
    EXPECT_EQ(time.frameCount(), 0);
    EXPECT_EQ(time.time(), 0.0);
    EXPECT_EQ(time.unscaledTime(), 0.0);
    EXPECT_EQ(time.timeScale(), 0.5f);

    // Resumed, the frame that was held back runs whole, at the game's own scale.
    rig.runtime.SetPaused(false);
    rig.runtime.Step(1.0f / 60.0f);
    EXPECT_THAT(rig.order,
                ElementsAre("input", "poll", "events", "start", "update", "routine", "invoke",
                            "animation", "particles", "layout", "late", "freed"));
    EXPECT_EQ(time.frameCount(), 1);
    // Half of 1/60 s at a scale of 0.5, while the unscaled clock below moves by the full 1/60 s.
    EXPECT_FLOAT_EQ(time.deltaTime(), 1.0f / 120.0f);
    EXPECT_FLOAT_EQ(static_cast<float>(time.unscaledTime()), 1.0f / 60.0f);
}

// Under a pause menu: the interface answers, the game stands still and its clock with it.
TEST(FramePhasesTest, AHeldFrameRunsOnlyTheInterfaceAndPassesNoTimeWhateverTheTimeScale) {
    FrameRig rig;
    Time& time = rig.runtime.time();
    time.SetTimeScale(0.5f);
    // No real step length, so the zero expected later proves that the service was polled, and with
    // no time.
    float polledSeconds = -1.0f;
    struct SecondsSeen : PolledService {
        float* seen;
        void Poll(float seconds) override { *seen = seconds; }
    } seconds;
    seconds.seen = &polledSeconds;
    rig.runtime.AddPolled(seconds);
    rig.runtime.SetHeld(true);
    for (int i = 0; i < 3; ++i)
        rig.runtime.Step(1.0f / 60.0f);
    // Start belongs to the first held frame only. That is why it is absent from the frame after
    // the release, while the update, routine and deferred call held back until then appear there.
    EXPECT_THAT(rig.order,
                ElementsAre("input", "poll", "events", "start", "layout", "input", "poll", "events",
                            "layout", "input", "poll", "events", "layout"));
    EXPECT_EQ(polledSeconds, 0.0f);
    EXPECT_EQ(time.time(), 0.0);
    EXPECT_EQ(time.unscaledTime(), 0.0);
    // A video's scale set meanwhile is its own: the release does not undo it, nor it the hold.
    time.SetTimeScale(0.0f);
    rig.runtime.Step(1.0f / 60.0f);
    EXPECT_EQ(time.timeScale(), 0.0f);
    time.SetTimeScale(0.5f);

    rig.order.clear();
    rig.runtime.SetHeld(false);
    rig.runtime.Step(1.0f / 60.0f);
    EXPECT_THAT(rig.order, ElementsAre("input", "poll", "events", "update", "routine", "invoke",
                                       "animation", "particles", "layout", "late", "freed"));
    // The two differ on purpose: the component clock is scaled to 1/120 s, while a polled service
    // gets the unscaled 1/60 s.
    EXPECT_FLOAT_EQ(time.deltaTime(), 1.0f / 120.0f);
    EXPECT_FLOAT_EQ(polledSeconds, 1.0f / 60.0f);
}

TEST_F(SceneTest, OnlyComponentsThatUpdateStayInTheFrameLists) {
    struct Idle : Component {};
    struct Busy : Component {
        int updates = 0;
        void Update() override { ++updates; }
    };
    for (int i = 0; i < 10; ++i)
        Create("idle").AddComponent<Idle>();
    Busy& busy = Create("busy").AddComponent<Busy>();
    Load();
    Step(3);
    EXPECT_EQ(busy.updates, 3);
    // The ten idle components override no hook and take no place in the list; only the busy one
    // does.
    EXPECT_EQ(runtime.list(Phase::Update).size(), 1u);
    EXPECT_EQ(runtime.list(Phase::LateUpdate).size(), 0u);

    busy.SetEnabled(false);
    // Nothing is updated in this step, so the count stays at 3 and the step after enabling brings
    // it to 4.
    Step();
    EXPECT_EQ(runtime.list(Phase::Update).size(), 0u);
    busy.SetEnabled(true);
    Step();
    EXPECT_EQ(busy.updates, 4);
}

}  // namespace
}  // namespace tarnwick
