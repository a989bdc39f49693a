/*
 * Checks references to objects, transforms and components: what they resolve to, when they turn
 * null and how cloning carries them over. The fixture builds a car with a wheel below it and a
 * Wiring component that refers to itself, to the wheel, to the car's transform and to an unrelated
 * stranger. Tests then destroy or clone parts of that tree and look at the references again.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"
#include "support/SceneTest.h"

namespace tarnwick {
namespace {

using ::testing::HasSubstr;

// A component with an authored reference of every kind and some run-time state.
class Wiring : public Component {
public:
    Ref<Wiring> self;
    Ref<GameObject> child;
    Ref<Transform> root;
    Ref<Wiring> outside;
    std::vector<Ref<GameObject>> list;
    int authored = 0;
    // Left out of Fields on purpose of the clone tests: a copy starts with 0 here, whatever the
    // template holds.
    int runTimeState = 0;

    // Names the fields that a clone takes over. The references among them are also redirected when
    // they point into the cloned tree.
    template <class V>
    void Fields(V& v) {
        v("self", self);
        v("child", child);
        v("root", root);
        v("outside", outside);
        v("list", list);
        v("authored", authored);
    }
};

class RefTest : public SceneTest {
protected:
    RefTest() {
        Load();
        wiring.self = &wiring;
        wiring.child = &child;
        wiring.root = &car.transform();
        wiring.outside = &stranger;
        wiring.list = {&child, &car};
        wiring.authored = 7;
        wiring.runTimeState = 99;
    }

    // Declaration order matters: the wheel and the wiring below are built from the car, and all
    // four exist before the constructor body connects them.
    GameObject& car = Create("car");
    GameObject& child = Create("wheel", &car.transform());
    Wiring& wiring = car.AddComponent<Wiring>();
    Wiring& stranger = Create("stranger").AddComponent<Wiring>();
};

TEST_F(RefTest, ResolvesEachKindOfTarget) {
    EXPECT_EQ(wiring.self.Get(), &wiring);
    EXPECT_EQ(wiring.child.Get(), &child);
    EXPECT_EQ(wiring.root.Get(), &car.transform());
    EXPECT_EQ(wiring.outside.Get(), &stranger);
    EXPECT_EQ(Ref<Wiring>().Get(), nullptr);
    EXPECT_FALSE(Ref<GameObject>(nullptr));
}

TEST_F(RefTest, IsNullFromTheMomentItsTargetIsDestroyedAndAfterItIsFreed) {
    // The references must read null right away, before any Step has freed the wheel.
    runtime.scene().Destroy(child);
    EXPECT_EQ(wiring.child.Get(), nullptr);
    EXPECT_EQ(wiring.list[0].Get(), nullptr);
    EXPECT_EQ(wiring.list[1].Get(), &car);
    Step();  // the memory is gone now; the slot may be taken by a new object
    GameObject& newcomer = Create("newcomer");
    // Even if the newcomer reuses the freed slot, the old reference must not resolve to it.
    EXPECT_EQ(wiring.child.Get(), nullptr);
    EXPECT_NE(Ref<GameObject>(newcomer).Get(), nullptr);

    runtime.scene().Destroy(stranger.gameObject());
    Step();
    EXPECT_EQ(wiring.outside.Get(), nullptr);
}

TEST_F(RefTest, AComponentRefDiesWithItsObjectAndAnObjectRefWithItsParent) {
    Wiring& onWheel = child.AddComponent<Wiring>();
    Ref<Wiring> toWheelPart = &onWheel;
    // Only the car is destroyed, but the wheel hangs below it, so the component on the wheel goes
    // too. No Step is needed for the references to notice.
    runtime.scene().Destroy(car);
    EXPECT_EQ(toWheelPart.Get(), nullptr);
    EXPECT_EQ(wiring.self.Get(), nullptr);
    EXPECT_EQ(wiring.root.Get(), nullptr);
}

TEST_F(RefTest, CloneRemapsReferencesIntoItsTreeAndKeepsOnesOutside) {
    GameObject& clone = *runtime.scene().Instantiate(car);
    Wiring& copy = *clone.GetComponent<Wiring>();
    GameObject& clonedChild = clone.transform().GetChild(0).gameObject();

    // References into the car's tree now point at the matching parts of the copy, while the
    // stranger lies outside the tree and stays shared.
    EXPECT_EQ(copy.self.Get(), &copy);
    EXPECT_EQ(copy.child.Get(), &clonedChild);
    EXPECT_EQ(copy.root.Get(), &clone.transform());
    EXPECT_EQ(copy.outside.Get(), &stranger);
    ASSERT_EQ(copy.list.size(), 2u);
    EXPECT_EQ(copy.list[0].Get(), &clonedChild);
    // The car itself was the second entry, so the root of the clone takes its place.
    EXPECT_EQ(copy.list[1].Get(), &clone);
    // The template is untouched.
    EXPECT_EQ(wiring.child.Get(), &child);
}

TEST_F(RefTest, CloneCopiesAuthoredFieldsOnlyAndStartsRunTimeStateFresh) {
    Wiring& copy = *runtime.scene().Instantiate(car)->GetComponent<Wiring>();
    EXPECT_EQ(copy.authored, 7);
    EXPECT_EQ(copy.runTimeState, 0);
}

TEST_F(RefTest, ARefToADestroyedTemplateStaysNullInTheClone) {
    Ref<GameObject> gone = &Create("gone");
    runtime.scene().Destroy(*gone);
    // The reference is already dead when it is stored, so cloning meets a target that it can
    // neither find in the tree nor keep.
    wiring.child = gone;
    Wiring& copy = *runtime.scene().Instantiate(car)->GetComponent<Wiring>();
    EXPECT_EQ(copy.child.Get(), nullptr);
}

TEST_F(RefTest, CloningATreeUnderItselfIsRefusedWithOneWarning) {
    std::size_t objects = runtime.scene().objectCount();
    // Tried below a descendant and below the root itself. Each attempt returns null, adds no
    // objects and logs one warning, hence the count of two.
    EXPECT_EQ(runtime.scene().Instantiate(car, &child.transform()), nullptr);
    EXPECT_EQ(runtime.scene().Instantiate(car, &car.transform()), nullptr);
    EXPECT_EQ(runtime.scene().objectCount(), objects);
    EXPECT_EQ(world.log.Count(LogLevel::Warning), 2);
    EXPECT_TRUE(world.log.Contains("Cannot clone car under itself"));
}

TEST_F(RefTest, PrefabsCloneIntoTheSceneWithoutEverRunningTheirOwnHooks) {
    struct Awakening : Component {
        int awoken = 0;
        void Awake() override { ++awoken; }
    };
    GameObject& prefab = runtime.prefabs().CreateObject("Sedan");
    Awakening& templatePart = prefab.AddComponent<Awakening>();
    // Gives the runtime a full frame in which it could wrongly wake the prefab.
    Step();
    EXPECT_EQ(templatePart.awoken, 0);
    // Prefabs are kept apart from the running scene, so a search there does not find the template.
    EXPECT_EQ(runtime.scene().FindObjectOfType<Awakening>(true), nullptr);

    GameObject& placed = *runtime.scene().Instantiate(prefab, &car.transform());
    // Awake has already run once by the time Instantiate returns, without another Step, and only
    // on the copy.
    EXPECT_EQ(placed.GetComponent<Awakening>()->awoken, 1);
    EXPECT_EQ(templatePart.awoken, 0);
    EXPECT_EQ(&placed.scene(), &runtime.scene());
}

}  // namespace
}  // namespace tarnwick
