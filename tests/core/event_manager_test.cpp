/*
 * Pins down how the static EventManager calls behave by registering small receivers, raising
 * events and comparing a journal of strings with the exact order expected. Recorder objects write
 * into the fixture's journal, while Hearing and Forgetful are components whose registration
 * follows scene activation and destruction. The first fixture puts a bus in the scene and loads it
 * before each test; the lookup fixture leaves both steps to the test, because the order or absence
 * of the bus is what varies there. The closing tests call the analytics entry points and compare
 * what the recording service received.
 */
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "core/EventManager.h"
#include "core/EventNames.h"
#include "data/ColorSO.h"
#include "data/PlayerDatabase.h"
#include "data/StickerSO.h"
#include "support/SceneTest.h"

namespace tarnwick {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Journal = std::vector<std::string>;

// A plain receiver that notes each call in a shared journal; `during` runs once, inside the
// first call of the plain handler, so a case can change the registrations mid-dispatch.
struct Recorder {
    // Points at the fixture's journal, shared by the recorders of a test, so the entries show the
    // order across receivers and not just per receiver.
    Journal* journal;
    std::string label;
    std::function<void()> during;
    PlayerDatabase* database = nullptr;
    ColorSO* color = nullptr;

    void Heard() {
        journal->push_back(label);
        if (!during) return;
        // The callback is moved out and the field cleared before the call, so a nested trigger
        // that reaches this recorder again only writes its label. The explicit nullptr is needed
        // because a moved-from std::function is left in an unspecified state.
        auto once = std::move(during);
        during = nullptr;
        once();
    }
    // The trailing quote mark tells this handler from Heard in the journal, so tests can register
    // two different handlers of one receiver.
    void HeardAgain() { journal->push_back(label + "'"); }
    void HeardFlag(bool flag) { journal->push_back(label + (flag ? ":true" : ":false")); }
    void HeardDatabase(PlayerDatabase& payload) {
        journal->push_back(label + ":database");
        // Keeps the address, not a copy, so a test can check that the handler got the same object
        // that was raised.
        database = &payload;
    }
    void HeardColor(ColorSO& payload) {
        journal->push_back(label + ":color");
        color = &payload;
    }
};

class EventManagerTest : public SceneTest {
protected:
    void SetUp() override { Load(); }

    // Listeners are matched by receiver address, so a recorder has to sit in its final variable
    // before Listen is given a pointer to it.
    Recorder Make(std::string label) { return Recorder{&journal, std::move(label), {}}; }

    // Built as a member initializer, which runs before SetUp, so the bus is already in the scene
    // when Load is called.
    EventManager& bus = Create("Event Manager").AddComponent<EventManager>();
    Journal journal;
};

TEST_F(EventManagerTest, ListenersRunInRegistrationOrderAndDuplicatesRunTwice) {
    Recorder a = Make("a"), b = Make("b");
    EventManager::StartListening("Tick", Listen<&Recorder::Heard>(&a));
    EventManager::StartListening("Tick", Listen<&Recorder::Heard>(&b));
    EventManager::StartListening("Tick", Listen<&Recorder::HeardAgain>(&a));
    // Registers the same receiver and handler a second time. The list is now a, b, a', a, and one
    // trigger calls each position in turn without merging the equal ones.
    EventManager::StartListening("Tick", Listen<&Recorder::Heard>(&a));

    EventManager::TriggerEvent("Tick");
    EXPECT_THAT(journal, ElementsAre("a", "b", "a'", "a"));
}

// The one handler the others of an event rely on goes first whenever it is added; removing
// it and adding it again puts it first again.
TEST_F(EventManagerTest, AListenerAddedFirstRunsAheadOfThoseAddedBeforeIt) {
    Recorder a = Make("a"), b = Make("b"), first = Make("first");
    EventManager::StartListening("Tick", Listen<&Recorder::Heard>(&a));
    EventManager::StartListening("Tick", Listen<&Recorder::Heard>(&b));
    EventManager::StartListeningFirst("Tick", Listen<&Recorder::Heard>(&first));
    EventManager::TriggerEvent("Tick");
    EXPECT_THAT(journal, ElementsAre("first", "a", "b"));

    journal.clear();
    EventManager::StopListening("Tick", Listen<&Recorder::Heard>(&first));
    // Appends the listener at the tail on purpose: the next stop must take it out again, or it
    // would run both first and last on the following trigger.
    EventManager::StartListening("Tick", Listen<&Recorder::Heard>(&first));
    EventManager::StopListening("Tick", Listen<&Recorder::Heard>(&first));
    EventManager::StartListeningFirst("Tick", Listen<&Recorder::Heard>(&first));
    // Nothing listens to this name yet, so adding at the front must also work on a name without an
    // entry. The fourth "first" in the expected journal comes from here.
    EventManager::StartListeningFirst("Tock", Listen<&Recorder::Heard>(&first));
    EventManager::TriggerEvent("Tick");
    EventManager::TriggerEvent("Tock");
    EXPECT_THAT(journal, ElementsAre("first", "a", "b", "first"));

    // Added during a dispatch: heard from the next one.
    journal.clear();
    Recorder late = Make("late");
    // The first trigger still gives first, a, b. The second begins with late, which shows that the
    // most recent front addition goes ahead of an earlier one.
    a.during = [&] { EventManager::StartListeningFirst("Tick", Listen<&Recorder::Heard>(&late)); };
    EventManager::TriggerEvent("Tick");
    EventManager::TriggerEvent("Tick");
    EXPECT_THAT(journal, ElementsAre("first", "a", "b", "late", "first", "a", "b"));
}

// The list holds a, b, a', a. One stop call takes out positions one and four and leaves b and a',
// so equality needs both the receiver and the handler to match.
TEST_F(EventManagerTest, StopListeningRemovesEveryEqualListenerAndNothingElse) {
    Recorder a = Make("a"), b = Make("b");
    EventManager::StartListening("Tick", Listen<&Recorder::Heard>(&a));
    EventManager::StartListening("Tick", Listen<&Recorder::Heard>(&b));
    EventManager::StartListening("Tick", Listen<&Recorder::HeardAgain>(&a));
    EventManager::StartListening("Tick", Listen<&Recorder::Heard>(&a));

    // A freshly built listener equal to the registered one: same receiver, same handler.
    EventManager::StopListening("Tick", Listen<&Recorder::Heard>(&a));
    EventManager::TriggerEvent("Tick");
    EXPECT_THAT(journal, ElementsAre("b", "a'"));
}

TEST_F(EventManagerTest, RemovingWhatWasNeverAddedIsSilentAndCreatesNoEntry) {
    Recorder a = Make("a");
    EventManager::StartListening("Tick", Listen<&Recorder::Heard>(&a));
    // The name is known and so is the receiver, but the handler differs, so the registered Heard
    // must survive. The next call covers the other kind of miss, a name with no entry at all.
    EventManager::StopListening("Tick", Listen<&Recorder::HeardAgain>(&a));
    EventManager::StopListening("Never Heard Of", Listen<&Recorder::Heard>(&a));

    EventManager::TriggerEvent("Tick");
    EXPECT_THAT(journal, ElementsAre("a"));
    EXPECT_FALSE(bus.HasEntry("Never Heard Of"));
    EXPECT_THAT(world.log.lines(), IsEmpty());
}

TEST_F(EventManagerTest, NamesAreExactAndCaseSensitive) {
    Recorder a = Make("a");
    EventManager::StartListening(EventNames::BeginLevel, Listen<&Recorder::Heard>(&a));

    EventManager::TriggerEvent("begin level");
    // Differs from the registered name only by its trailing space, so a lookup that trimmed names
    // would fail here, just as one that ignored case would fail on the call before.
    EventManager::TriggerEvent("Begin Level ");
    EXPECT_THAT(journal, IsEmpty());

    // The text is put together at run time and lives at another address than the constant, so the
    // lookup has to compare characters, not pointers.
    const std::string built = std::string("Begin ") + "Level";
    EventManager::TriggerEvent(EventName(built));
    EXPECT_THAT(journal, ElementsAre("a"));
}

// A channel is chosen by the payload type, and one name may exist in several of them side by side.
// Here the same name is used with no payload, with a PlayerDatabase and with a bool.
TEST_F(EventManagerTest, AChannelNeverReachesTheListenersOfAnother) {
    Recorder plain = Make("plain"), typed = Make("typed"), flag = Make("flag");
    EventManager::StartListening(EventNames::NoSaveInitializeGame,
                                 Listen<&Recorder::HeardDatabase>(&typed));
    EventManager::StartListening(EventNames::NoSaveInitializeGame,
                                 Listen<&Recorder::HeardFlag>(&flag));

    EventManager::TriggerEvent(EventNames::NoSaveInitializeGame);
    EXPECT_THAT(journal, IsEmpty());
    // HasEntry without a template argument asks about the channel without payload. The two typed
    // registrations must not have made an entry there, and neither must the trigger.
    EXPECT_FALSE(bus.HasEntry(EventNames::NoSaveInitializeGame));

    // The plain listener joins only now, so the two payload triggers below also prove the opposite
    // direction: it stays silent while each typed one hears its own payload.
    EventManager::StartListening(EventNames::NoSaveInitializeGame,
                                 Listen<&Recorder::Heard>(&plain));
    PlayerDatabase database;
    EventManager::TriggerEvent(EventNames::NoSaveInitializeGame, database);
    EventManager::TriggerEvent(EventNames::NoSaveInitializeGame, true);
    EXPECT_THAT(journal, ElementsAre("typed:database", "flag:true"));
}

// Raising an event must only look names up. If it inserted a missing name, HasEntry would turn
// true for an event that has no listener, in either of the channels tried here.
TEST_F(EventManagerTest, TriggeringAnUnknownNameCreatesNoEntry) {
    EventManager::TriggerEvent("Nobody Listens");
    PlayerDatabase database;
    EventManager::TriggerEvent("Nobody Listens", database);

    EXPECT_FALSE(bus.HasEntry("Nobody Listens"));
    EXPECT_FALSE(bus.HasEntry<PlayerDatabase>("Nobody Listens"));
    EXPECT_THAT(world.log.lines(), IsEmpty());
}

TEST_F(EventManagerTest, AnEntryStaysWhenItsLastListenerLeaves) {
    Recorder a = Make("a");
    EventManager::StartListening("Tick", Listen<&Recorder::Heard>(&a));
    EventManager::StopListening("Tick", Listen<&Recorder::Heard>(&a));

    // The entry outlives its listeners, so HasEntry says that a name was once registered, not that
    // somebody listens. ListenerCount answers the second question.
    EXPECT_TRUE(bus.HasEntry("Tick"));
    EXPECT_EQ(bus.ListenerCount("Tick"), 0u);
    EventManager::TriggerEvent("Tick");
    EXPECT_THAT(journal, IsEmpty());
}

TEST_F(EventManagerTest, PayloadsArriveAsTheVeryObjectsRaised) {
    Recorder a = Make("a");
    EventManager::StartListening(EventNames::LoadDataComing, Listen<&Recorder::HeardDatabase>(&a));
    EventManager::StartListening(EventNames::BoughtThisColor, Listen<&Recorder::HeardColor>(&a));
    EventManager::StartListening("Flag", Listen<&Recorder::HeardFlag>(&a));

    PlayerDatabase database;
    ColorSO red;
    // A named variable is an lvalue, unlike the literal true passed in other tests, and must still
    // select the bool channel. The value false also shows that the handler receives the value
    // itself and not just a signal.
    bool off = false;
    EventManager::TriggerEvent(EventNames::LoadDataComing, database);
    EventManager::TriggerEvent(EventNames::BoughtThisColor, red);
    EventManager::TriggerEvent("Flag", off);

    // Comparing addresses would fail if the bus copied the payload anywhere on its way to the
    // handler.
    EXPECT_EQ(a.database, &database);
    EXPECT_EQ(a.color, &red);
    EXPECT_THAT(journal, ElementsAre("a:database", "a:color", "a:false"));
}

// Changes made by the first listener during a dispatch: that dispatch still walks the list
// as it began; the next trigger sees the change.
TEST_F(EventManagerTest, ChangesDuringADispatchTakeEffectFromTheNextTrigger) {
    struct Case {
        const char* what;
        // Takes the recorders as arguments because the table is built before them; each row gets a
        // fresh set of four.
        std::function<void(Recorder& a, Recorder& b, Recorder& c, Recorder& d)> change;
        // Journal of the trigger during which the change is made; the field after it holds the
        // journal of the following trigger.
        std::vector<std::string> first;
        std::vector<std::string> second;
    };
    auto stop = [](Recorder& r) {
        EventManager::StopListening("Tick", Listen<&Recorder::Heard>(&r));
    };
    auto start = [](Recorder& r) {
        EventManager::StartListening("Tick", Listen<&Recorder::Heard>(&r));
    };
    const Case cases[] = {
        {"removes itself",
         [&](Recorder& a, Recorder&, Recorder&, Recorder&) { stop(a); },
         {"a", "b", "c"},
         {"b", "c"}},
        {"removes a later one",
         [&](Recorder&, Recorder&, Recorder& c, Recorder&) { stop(c); },
         {"a", "b", "c"},
         {"a", "b"}},
        {"adds one",
         [&](Recorder&, Recorder&, Recorder&, Recorder& d) { start(d); },
         {"a", "b", "c"},
         {"a", "b", "c", "d"}},
        {"moves a later one to the end",
         [&](Recorder&, Recorder& b, Recorder&, Recorder&) {
             // Removing and adding again within one dispatch leaves b in its old place for the
             // running walk, giving a, b, c. The next one reads a, c, b.
             stop(b);
             start(b);
         },
         {"a", "b", "c"},
         {"a", "c", "b"}},
        {"removes everybody",
         [&](Recorder& a, Recorder& b, Recorder& c, Recorder&) {
             // Takes out the running listener and both that are still to come. They are called all
             // the same, because the walk keeps the list it began with.
             stop(a);
             stop(b);
             stop(c);
         },
         {"a", "b", "c"},
         {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // d is left out of the registration below, so it can be heard only in the row that adds
        // it.
        Recorder a = Make("a"), b = Make("b"), c = Make("c"), d = Make("d");
        // Heard uses this up on the first trigger, so the second one shows the result of a single
        // change rather than making it again.
        a.during = [&] { test.change(a, b, c, d); };
        for (Recorder* r : {&a, &b, &c})
            start(*r);

        journal.clear();
        EventManager::TriggerEvent("Tick");
        EXPECT_EQ(journal, test.first);
        journal.clear();
        EventManager::TriggerEvent("Tick");
        EXPECT_EQ(journal, test.second);

        // The bus lives across rows but these recorders do not, so their listeners have to go
        // before the iteration ends. Stopping one that is not registered is harmless, which lets
        // all four be treated alike.
        for (Recorder* r : {&a, &b, &c, &d})
            stop(*r);
    }
}

// A trigger raised inside a handler finishes before the outer dispatch goes on. Were nested events
// queued until the end, last' would come before inner.
TEST_F(EventManagerTest, NestedTriggersDispatchAtOnce) {
    Recorder outer = Make("outer"), inner = Make("inner"), last = Make("last");
    outer.during = [&] {
        EventManager::TriggerEvent("Inner");
        // Same name but with a bool, so it goes to another channel and reaches inner's flag
        // handler instead of calling outer again.
        EventManager::TriggerEvent("Outer", true);
    };
    EventManager::StartListening("Outer", Listen<&Recorder::Heard>(&outer));
    EventManager::StartListening("Outer", Listen<&Recorder::HeardAgain>(&last));
    EventManager::StartListening("Inner", Listen<&Recorder::Heard>(&inner));
    EventManager::StartListening("Outer", Listen<&Recorder::HeardFlag>(&inner));

    EventManager::TriggerEvent("Outer");
    EXPECT_THAT(journal, ElementsAre("outer", "inner", "inner:true", "last'"));
}

// The handler adds 200 new names while the bus is walking the list of another one. Tables that
// grow may move their contents, so the walk must not depend on storage that such an insertion can
// shift.
TEST_F(EventManagerTest, RegisteringManyNamesDuringADispatchKeepsTheDispatchSound) {
    Recorder a = Make("a"), b = Make("b"), late = Make("late");
    std::vector<std::string> names;
    for (int i = 0; i < 200; ++i)
        names.push_back("Name " + std::to_string(i));
    a.during = [&] {
        for (const std::string& name : names) {
            EventManager::StartListening(EventName(name), Listen<&Recorder::HeardAgain>(&late));
        }
        // Also extends the very list being walked; late must not be heard in this round, so the
        // journal stays at a and b.
        EventManager::StartListening("Tick", Listen<&Recorder::Heard>(&late));
    };
    EventManager::StartListening("Tick", Listen<&Recorder::Heard>(&a));
    EventManager::StartListening("Tick", Listen<&Recorder::Heard>(&b));

    EventManager::TriggerEvent("Tick");
    EXPECT_THAT(journal, ElementsAre("a", "b"));

    journal.clear();
    for (const std::string& name : names)
        EventManager::TriggerEvent(EventName(name));
    // One entry per name, 200 in all, shows that no registration was lost or doubled while the bus
    // was growing.
    EXPECT_EQ(journal, Journal(names.size(), "late'"));
    for (const std::string& name : names)
        EXPECT_EQ(bus.ListenerCount(EventName(name)), 1u);
}

TEST_F(EventManagerTest, TheTraceSeesEveryTriggerWithItsChannel) {
    std::vector<std::string> seen;
    bus.SetTrace([&](std::string_view channel, std::string_view name) {
        // Both views are copied into an owned string, so the record does not rely on their text
        // staying valid after the callback returns.
        seen.push_back(std::string(channel) + "/" + std::string(name));
    });
    Recorder a = Make("a");
    EventManager::StartListening(EventNames::OpenShop, Listen<&Recorder::Heard>(&a));

    PlayerDatabase database;
    ColorSO red;
    EventManager::TriggerEvent(EventNames::OpenShop);
    EventManager::TriggerEvent(EventNames::LoadDataComing, database);
    EventManager::TriggerEvent(EventNames::PreviewThisColor, red);
    EventManager::TriggerEvent("Flag", true);

    // Only the first event has a listener, yet all four are traced. The channel label is "none"
    // without a payload and the type name otherwise.
    EXPECT_THAT(seen, ElementsAre("none/Open Shop", "PlayerDatabase/Load Data Coming",
                                  "ColorSO/Preview This Color", "bool/Flag"));
}

// Registers in OnEnable and removes an equal listener in OnDisable, as every game component does.
class Hearing : public Component {
public:
    int heard = 0;
    bool switchOffWhenHeard = false;

    void Heard() {
        ++heard;
        // Switching the object off from inside the handler leads to OnDisable, and so to a
        // StopListening call in the middle of a dispatch.
        if (switchOffWhenHeard) gameObject().SetActive(false);
    }

protected:
    void OnEnable() override {
        // Each enabling adds one listener and each disabling removes the equal ones, so repeated
        // switching cannot pile up registrations.
        EventManager::StartListening(EventNames::OpenShop, Listen<&Hearing::Heard>(this));
    }
    void OnDisable() override {
        EventManager::StopListening(EventNames::OpenShop, Listen<&Hearing::Heard>(this));
    }
};

// Registers in OnEnable and forgets to remove itself.
struct Forgetful : Component {
    int heard = 0;
    void Heard() { ++heard; }
    void OnEnable() override {
        // With no matching OnDisable, this registration is still on the bus after the component
        // has been destroyed.
        EventManager::StartListening(EventNames::OpenShop, Listen<&Forgetful::Heard>(this));
    }
};

TEST_F(EventManagerTest, AListenerLeftByADestroyedReceiverIsDroppedWithOneErrorNamingItsClass) {
    GameObject& object = Create("forgetful");
    Forgetful& forgetful = object.AddComponent<Forgetful>();
    Recorder stayer = Make("stayer");
    EventManager::StartListening(EventNames::OpenShop, Listen<&Recorder::Heard>(&stayer));
    EventManager::TriggerEvent(EventNames::OpenShop);
    // Proves that the component was registered before it is destroyed. Its reference must not be
    // read after the Step below.
    ASSERT_EQ(forgetful.heard, 1);

    runtime.scene().Destroy(object);
    Step();  // its memory is freed now
    EventManager::TriggerEvent(EventNames::OpenShop);
    // The trigger before this one finds the dead receiver, logs and drops it. This one must find
    // nothing left to report, which keeps the error count at one.
    EventManager::TriggerEvent(EventNames::OpenShop);

    EXPECT_THAT(journal, ElementsAre("stayer", "stayer", "stayer"));
    EXPECT_EQ(bus.ListenerCount(EventNames::OpenShop), 1u);
    EXPECT_EQ(world.log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(world.log.Contains("Forgetful"));
    EXPECT_TRUE(world.log.Contains("Open Shop"));
}

// The counterpart of the forgetful case: destroying the object runs OnDisable, so the listener is
// gone before the next trigger could find it dead.
TEST_F(EventManagerTest, AReceiverThatRemovedItselfLeavesNoError) {
    GameObject& object = Create("listener");
    object.AddComponent<Hearing>();
    runtime.scene().Destroy(object);
    Step();
    EventManager::TriggerEvent(EventNames::OpenShop);
    EXPECT_EQ(bus.ListenerCount(EventNames::OpenShop), 0u);
    EXPECT_EQ(world.log.Count(LogLevel::Error), 0);
}

TEST_F(EventManagerTest, AnInactiveComponentHearsNothingAndOnceEachWhenActiveAgain) {
    GameObject& object = Create("listener");
    Hearing& hearing = object.AddComponent<Hearing>();

    EventManager::TriggerEvent(EventNames::OpenShop);
    EXPECT_EQ(hearing.heard, 1);

    object.SetActive(false);
    EventManager::TriggerEvent(EventNames::OpenShop);
    EXPECT_EQ(hearing.heard, 1);

    // On, off and on again must leave one registration, so the next trigger raises heard from 1 to
    // 2 and not to 3.
    object.SetActive(true);
    object.SetActive(false);
    object.SetActive(true);
    EventManager::TriggerEvent(EventNames::OpenShop);
    EXPECT_EQ(hearing.heard, 2);
}

TEST_F(EventManagerTest, AListenerThatSwitchesItselfOffLetsTheRestOfTheDispatchRun) {
    GameObject& first = Create("first");
    Hearing& quitter = first.AddComponent<Hearing>();
    quitter.switchOffWhenHeard = true;
    Hearing& stayer = Create("second").AddComponent<Hearing>();

    // The quitter is ahead in the list and removes itself here, yet the stayer behind it must
    // still be reached. The second trigger finds only the stayer, hence the counts 1 and 2.
    EventManager::TriggerEvent(EventNames::OpenShop);
    EventManager::TriggerEvent(EventNames::OpenShop);
    EXPECT_EQ(quitter.heard, 1);
    EXPECT_EQ(stayer.heard, 2);
}

// A removed listener is still called in the running dispatch, but a destroyed receiver must not
// be. The bus therefore has to check that a receiver is alive just before calling it, beyond
// walking its starting list.
TEST_F(EventManagerTest, AReceiverDestroyedMidDispatchIsNotCalled) {
    GameObject& victim = Create("victim");
    Hearing& doomed = victim.AddComponent<Hearing>();
    Recorder killer = Make("killer");
    killer.during = [&] { runtime.scene().Destroy(victim); };
    // Registered before the component, so the dispatch reaches the destroyed one afterwards.
    EventManager::StopListening(EventNames::OpenShop, Listen<&Hearing::Heard>(&doomed));
    EventManager::StartListening(EventNames::OpenShop, Listen<&Recorder::Heard>(&killer));
    EventManager::StartListening(EventNames::OpenShop, Listen<&Hearing::Heard>(&doomed));

    EventManager::TriggerEvent(EventNames::OpenShop);
    // Read before Step, while the destroyed component's memory is still there.
    EXPECT_EQ(doomed.heard, 0);
    Step();
    EventManager::TriggerEvent(EventNames::OpenShop);
    EXPECT_THAT(journal, ElementsAre("killer", "killer"));
}

// Creates no bus and does not call Load, so each test decides when, or whether, these happen.
class EventManagerLookupTest : public SceneTest {
protected:
    Journal journal;
};

TEST_F(EventManagerLookupTest, ComponentsLoadedBeforeTheBusObjectStillRegister) {
    Hearing& early = Create("early").AddComponent<Hearing>();
    Create("Event Manager").AddComponent<EventManager>();
    // Loading comes after both objects exist, so the component's registration can find a bus that
    // was created later than itself. An empty log shows that no lookup failed.
    Load();

    EventManager::TriggerEvent(EventNames::OpenShop);
    EXPECT_EQ(early.heard, 1);
    EXPECT_THAT(world.log.lines(), IsEmpty());
}

TEST_F(EventManagerLookupTest, WithoutABusEveryLookupLogsAndStopListeningStaysQuiet) {
    Load();
    Recorder a{&journal, "a", {}};

    // Stopping without a bus has nothing to remove and logs nothing, so a component can be
    // disabled after the bus is gone without adding noise.
    EventManager::StopListening("Tick", Listen<&Recorder::Heard>(&a));
    EXPECT_THAT(world.log.lines(), IsEmpty());

    EventManager::StartListening("Tick", Listen<&Recorder::Heard>(&a));
    EventManager::TriggerEvent("Tick");
    EXPECT_EQ(EventManager::instance(), nullptr);
    // One error each from StartListening, TriggerEvent and the direct instance call; the failed
    // lookup is reported each time, not just once.
    EXPECT_EQ(world.log.Count(LogLevel::Error), 3);
    EXPECT_TRUE(world.log.Contains(
        "There needs to be exactly one active EventManager component on a scene object in the "
        "scene."));
    EXPECT_THAT(journal, IsEmpty());
}

// Two buses exist but neither qualifies: one sits on an inactive object, the other is itself
// disabled on an active object. The lookup has to test both conditions.
TEST_F(EventManagerLookupTest, AnInactiveOrDisabledBusIsNotFound) {
    GameObject& hidden = Create("hidden bus");
    hidden.AddComponent<EventManager>();
    hidden.SetActive(false);
    Create("disabled bus").AddComponent<EventManager>().SetEnabled(false);
    Load();

    EXPECT_EQ(EventManager::instance(), nullptr);
    EXPECT_EQ(world.log.Count(LogLevel::Error), 1);
}

TEST_F(EventManagerLookupTest, ANewBusFoundAfterTheOldOneIsDestroyedStartsEmpty) {
    GameObject& oldObject = Create("old bus");
    oldObject.AddComponent<EventManager>();
    Load();
    Recorder a{&journal, "a", {}};
    EventManager::StartListening("Tick", Listen<&Recorder::Heard>(&a));

    runtime.scene().Destroy(oldObject);
    // No Step has run since Destroy, so the old bus must count as gone from the moment it is
    // destroyed. The call then behaves as it does without a bus.
    EventManager::StopListening("Tick", Listen<&Recorder::Heard>(&a));
    EXPECT_THAT(world.log.lines(), IsEmpty());

    EventManager& fresh = Create("new bus").AddComponent<EventManager>();
    // The lookup must move on to the new bus instead of keeping the old result. Registrations do
    // not move with it, so a hears nothing.
    EventManager::TriggerEvent("Tick");
    EXPECT_EQ(EventManager::instance(), &fresh);
    EXPECT_FALSE(fresh.HasEntry("Tick"));
    EXPECT_THAT(journal, IsEmpty());
    EXPECT_THAT(world.log.lines(), IsEmpty());
}

using Sent = RecordingAnalytics::Event;

TEST_F(EventManagerTest, EachMilestoneSendsItsDesignEvent) {
    struct Case {
        int milestone;
        std::vector<Sent> sent;
    };
    const Case cases[] = {
        {0, {{"Tarnwick: Finished Spraying Car Body", {}}}},
        {1, {{"Tarnwick: Picked First Car Body Color", {}}}},
        {2, {{"Tarnwick: Changed Car Body Color", {}}}},
        {3, {{"Tarnwick: Finished Laser Cutting", {}}}},
        {4, {{"Tarnwick: Swiped To Remove Sticker", {}}}},
        {5, {{"Tarnwick: Sticker Removed", {}}}},
        {6, {{"Tarnwick: Picked First Sticker Color", {}}}},
        {7, {{"Tarnwick: Changed Sticker Color", {}}}},
        {8, {{"Tarnwick: Finished Completely With Right Side", {}}}},
        {9, {{"Tarnwick: Finished Completely With Left Side", {}}}},
        {10, {{"Tarnwick: Rotating Car After Level", {}}}},
        {11, {{"Tarnwick: Level Completed", 7.0f}}},
        {12, {{"Tarnwick: New Level Started", 7.0f}}},
        {13, {{"Tarnwick: Clicked Next Button To Start New Level", {}}}},
        {14, {{"Tarnwick: Finished Spraying Right Sticker", {}}}},
        {15, {{"Tarnwick: Finished Spraying Left Sticker", {}}}},
        {16, {}},
        {17, {}},
        {-1, {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.milestone);
        // The recording service gathers events across rows, so it is emptied before each one.
        world.analytics.Clear();
        // The level 7 is passed for every milestone, but only 11 and 12 send it as a value. The
        // numbers 16, 17 and -1 must send no event at all.
        EventManager::FireAnalyticsEvent(static_cast<AnalyticsEvents>(test.milestone), 7);
        EXPECT_EQ(world.analytics.events(), test.sent);
    }
}

TEST_F(EventManagerTest, OnlyTheLevelMilestonesCarryTheLevel) {
    // Level zero must arrive as 0.0f and not be taken for a missing value, which is std::nullopt
    // as in the laser cutting event.
    EventManager::FireAnalyticsEvent(AnalyticsEvents::NewLevelStarted, 0);
    EventManager::FireAnalyticsEvent(AnalyticsEvents::LevelCompleted, 123);
    EventManager::FireAnalyticsEvent(AnalyticsEvents::FinishedLaserCutting, 123);
    EXPECT_THAT(world.analytics.events(),
                ElementsAre(Sent{"Tarnwick: New Level Started", 0.0f},
                            Sent{"Tarnwick: Level Completed", 123.0f},
                            Sent{"Tarnwick: Finished Laser Cutting", std::nullopt}));
}

TEST_F(EventManagerTest, PickedItemsAreReportedByName) {
    ColorSO red;
    red.name = "Red";
    StickerSO flames;
    flames.name = "Flames";
    // The argument type picks the overload and with it the message text; the item's name is
    // appended after the colon.
    EventManager::FireAnalyticsEvent(red);
    EventManager::FireAnalyticsEvent(flames);
    EXPECT_THAT(world.analytics.events(),
                ElementsAre(Sent{"Tarnwick: Picked A Color : Red", std::nullopt},
                            Sent{"Tarnwick: Picked A Sticker : Flames", std::nullopt}));
}

}  // namespace
}  // namespace tarnwick
