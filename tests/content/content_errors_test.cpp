/*
 * Reads small JSON texts through FieldReader into objects and checks what becomes of faulty
 * fields. By default the first fault leaves as a ContentError; after CollectAll each fault becomes
 * a line in the registry's errors and reading goes on. Each test gets a registry of its own, so
 * lines do not carry over between tests.
 */
#include "content/ContentErrors.h"

#include <gmock/gmock.h>

#include "content/ContentRegistry.h"
#include "content/FieldReader.h"
#include "content/JsonValue.h"
#include "data/ColorSO.h"
#include "testing/MemorySettingsStore.h"

namespace tarnwick {
namespace {

using ::testing::ElementsAre;

// A colour entry with three faults: a hue out of range, a missing texture, an unknown key.
constexpr const char* kFaultyColour =
    R"({"hue": 400, "saturaion": 0.5, "sprayMask": "@textures/Nope", "shade": 1, "value": 0.25})";

class ContentErrorsTest : public ::testing::Test {
protected:
    // No file is opened: the second argument is only the name that heads the messages.
    JsonValue Colour() const { return JsonValue::Parse(kFaultyColour, "colors.json"); }

    MemorySettingsStore settings;
    // Built from settings, so it has to be declared after it.
    ContentRegistry registry{settings};
    ColorSO color;
};

TEST_F(ContentErrorsTest, TheGameStopsAtTheFirstFaultOfAnEntry) {
    try {
        FieldReader::Read(Colour(), color, registry);
        FAIL() << "read a faulty colour";
    } catch (const ContentError& error) {
        EXPECT_STREQ(error.what(), "colors.json: hue: must be 0 to 360");
    }
    EXPECT_TRUE(registry.errors().lines().empty());
}

TEST_F(ContentErrorsTest, CollectingNamesEveryFaultAndKeepsTheFieldsBeforeThem) {
    registry.errors().CollectAll();
    // The unknown key is listed last although it stands before "value" in the text: faults of
    // known fields come first.
    FieldReader::Read(Colour(), color, registry);
    EXPECT_THAT(registry.errors().lines(),
                ElementsAre("colors.json: hue: must be 0 to 360",
                            "colors.json: sprayMask: no picture named 'Nope' (textures/Nope.png); "
                            "a stand-in shows in its place",
                            "colors.json: shade: is not a field here"));
    // Nothing out of range is left in a field, a missing picture's stands in, and the sound
    // fields are read.
    EXPECT_EQ(color.hue, 0.0f);
    ASSERT_NE(color.sprayMask, nullptr);
    EXPECT_EQ(color.sprayMask->name(), "Nope");
    EXPECT_EQ(color.saturaion, 0.5f);
    EXPECT_EQ(color.value, 0.25f);
}

TEST_F(ContentErrorsTest, AListLeavesOutItsFaultyEntriesAndNamesEachOne) {
    registry.errors().CollectAll();
    registry.Table<ColorSO>().Add("Red", std::make_unique<ColorSO>());
    ShopListsSO lists;
    // Entry 0 names no colour and entry 2 is no text, so both drop out. The two "Red" entries
    // stay, since a repeat is no fault, and give the same pointer.
    FieldReader::Read(JsonValue::Parse(R"({"_carColors": ["Nope", "Red", 7, "Red"]})", "shop.json"),
                      lists, registry);
    EXPECT_THAT(registry.errors().lines(),
                ElementsAre("shop.json: _carColors[0]: no colour named 'Nope'",
                            "shop.json: _carColors[2]: expected a text"));
    ColorSO* red = registry.FindColor("Red");
    EXPECT_THAT(lists._carColors, ElementsAre(red, red));
}

// A list of numbers, each of which must be 0 to 1000.
struct Shares {
    // Starts with one value, so a kept default can be told from an emptied list.
    std::vector<float> values{1.0f};
    template <class V>
    void Fields(V& v) {
        v("values", values, Range{0, 1000});
    }
};

TEST_F(ContentErrorsTest, ANumberListKeepsItsDefaultWhileAnEntryIsOutOfRangeWhateverComesBefore) {
    registry.errors().CollectAll();
    Shares shares;
    FieldReader::Read(JsonValue::Parse(R"({"values": [5, 2000]})", "a.json"), shares, registry);
    EXPECT_THAT(shares.values, ElementsAre(1.0f));
    // The unreadable "x" must not hide the 2000 after it, which keeps its own place, values[2], in
    // the message.
    FieldReader::Read(JsonValue::Parse(R"({"values": [5, "x", 2000]})", "b.json"), shares,
                      registry);
    EXPECT_THAT(shares.values, ElementsAre(1.0f));
    EXPECT_THAT(registry.errors().lines(), ElementsAre("a.json: values[1]: must be 0 to 1000",
                                                       "b.json: values[1]: expected a number",
                                                       "b.json: values[2]: must be 0 to 1000"));
}

TEST_F(ContentErrorsTest, ALineFoundTwiceIsKeptOnce) {
    ContentErrors& errors = registry.errors();
    errors.CollectAll();
    // Try answers false both times, though the second line is not added again.
    for (int i = 0; i < 2; ++i)
        EXPECT_FALSE(errors.Try([] { throw ContentError("a.json: x: is missing"); }));
    EXPECT_TRUE(errors.Try([] {}));
    EXPECT_THAT(errors.lines(), ElementsAre("a.json: x: is missing"));
}

}  // namespace
}  // namespace tarnwick
