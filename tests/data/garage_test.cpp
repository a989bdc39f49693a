/*
 * Checks how a Garage builds its row of cars from a list of level definitions, and how it prices
 * them. Slot prices grow by a constant factor from the starting price, while definitions repeat
 * when there are more slots than definitions. Further tests cover the clamping in SlotPrice,
 * garages without cars, and the lookups between a car and its slot, which go by definition.
 */
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "data/CarData.h"
#include "data/Garage.h"
#include "data/LevelReference.h"

namespace tarnwick {
namespace {

// One garage with the prices and indexes expected for its three slots. The current price equals
// that of the last slot, and the next price is one growth step further.
struct PricingCase {
    float startingPrice;
    int32_t garageIndex;
    std::vector<float> prices;
    std::vector<int32_t> indexes;
    float currentPrice;
    float nextPrice;
};

// GoogleTest finds this by argument-dependent lookup and uses it to describe the parameter.
void PrintTo(const PricingCase& c, std::ostream* os) {
    *os << "garage" << c.garageIndex;
}

class GaragePricingTest : public ::testing::TestWithParam<PricingCase> {};

TEST_P(GaragePricingTest, PricesGrowBySlotAndFloor) {
    const PricingCase& expected = GetParam();
    LevelReference a, b, c;
    Garage garage(3, {&a, &b, &c}, expected.startingPrice, 1.5f, expected.garageIndex);

    // Stops the test here on a wrong size, since the loop below indexes three slots.
    ASSERT_EQ(garage.Data().size(), 3u);
    std::vector<LevelReference*> definitions{&a, &b, &c};
    for (std::size_t slot = 0; slot < 3; ++slot) {
        const CarData& car = *garage.Data()[slot];
        EXPECT_EQ(car.Price(), expected.prices[slot]) << "slot " << slot;
        // The index is ten times the garage index plus the position of the definition, so garage 1
        // gives 10, 11 and 12.
        EXPECT_EQ(car.Index(), expected.indexes[slot]) << "slot " << slot;
        EXPECT_EQ(car.LevelReference(), definitions[slot]);
        EXPECT_FALSE(car.Finished());
    }
    EXPECT_EQ(garage.CurrentGaragePrice(), expected.currentPrice);
    EXPECT_EQ(garage.NextGaragePrice(), expected.nextPrice);
    EXPECT_EQ(garage.Index(), expected.garageIndex);
}

// With a factor of 1.5, 100 grows to 150 and 225. The next step is 337.5, which is cut to 337.
INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, GaragePricingTest,
    ::testing::Values(PricingCase{100.0f, 0, {100, 150, 225}, {0, 1, 2}, 225, 337},
                      PricingCase{200.0f, 1, {200, 300, 450}, {10, 11, 12}, 450, 675}));

TEST(GarageTest, ExtraSlotsReuseTheDefinitionsAndTheirIndexes) {
    LevelReference a, b;
    Garage garage(3, {&a, &b}, 100.0f, 1.5f, 1);

    ASSERT_EQ(garage.Data().size(), 3u);
    // Slot 2 wraps round to the first definition and takes its index, 10 and not 12. The price
    // does not wrap: 100 * 1.5 * 1.5 = 225.
    EXPECT_EQ(garage.Data()[2]->LevelReference(), &a);
    EXPECT_EQ(garage.Data()[2]->Index(), 10);
    EXPECT_EQ(garage.Data()[2]->Price(), 225.0f);
}

TEST(GarageTest, MoreThanTwiceTheDefinitionsKeepsWrapping) {
    LevelReference a, b;
    Garage garage(5, {&a, &b}, 10.0f, 2.0f, 0);

    ASSERT_EQ(garage.Data().size(), 5u);
    // Slot 4 over two definitions is 4 mod 2 = 0, so the first one again, while the price is 10 *
    // 2^4 = 160.
    EXPECT_EQ(garage.Data()[4]->LevelReference(), &a);
    EXPECT_EQ(garage.Data()[4]->Index(), 0);
    EXPECT_EQ(garage.Data()[4]->Price(), 160.0f);
}

TEST(GarageTest, NoDefinitionsGiveNoCarsButStillPrices) {
    // The garage prices follow from the slot count, not from the cars present, so three slots
    // without definitions still give 225 and 337.
    Garage garage(3, {}, 100.0f, 1.5f, 0);
    EXPECT_TRUE(garage.Data().empty());
    EXPECT_EQ(garage.CurrentGaragePrice(), 225.0f);
    EXPECT_EQ(garage.NextGaragePrice(), 337.0f);
}

TEST(GarageTest, PricesBeyondTheIntRangeAreClamped) {
    // The largest int32 has no exact float form; the conversion rounds it up to 2147483648.
    constexpr float intMax = static_cast<float>(std::numeric_limits<int32_t>::max());
    EXPECT_EQ(Garage::SlotPrice(3e9f, 1.0f, 0), intMax);
    // 1e30 squared is beyond the range of a float, and the price still ends at the ceiling.
    EXPECT_EQ(Garage::SlotPrice(100.0f, 1e30f, 2), intMax);
    EXPECT_EQ(Garage::SlotPrice(-3e9f, 1.0f, 0),
              static_cast<float>(std::numeric_limits<int32_t>::min()));
    // NaN has no place in the integer range and becomes 0. The next line shows that fractions are
    // cut off, not rounded.
    EXPECT_EQ(Garage::SlotPrice(std::numeric_limits<float>::quiet_NaN(), 1.5f, 1), 0.0f);
    EXPECT_EQ(Garage::SlotPrice(99.9f, 1.0f, 0), 99.0f);
}

TEST(GarageTest, EmptyAndComingSoonGaragesHoldNothing) {
    Garage empty;
    // This constructor differs from the default one in the ComingSoon flag; the values compared in
    // the loop are the same for both.
    Garage comingSoon(true);
    for (const Garage* garage : {&empty, &comingSoon}) {
        EXPECT_TRUE(garage->Data().empty());
        EXPECT_EQ(garage->CurrentGaragePrice(), 0.0f);
        EXPECT_EQ(garage->NextGaragePrice(), 0.0f);
        EXPECT_EQ(garage->Index(), 0);
        EXPECT_FALSE(garage->Locked());
    }
    EXPECT_FALSE(empty.ComingSoon());
    EXPECT_TRUE(comingSoon.ComingSoon());
}

class GarageLookupTest : public ::testing::Test {
protected:
    LevelReference a, b, other;
    // Four slots over two definitions hold a, b, a, b, so each definition appears twice and the
    // lookup has to choose.
    Garage garage{4, {&a, &b}, 100.0f, 1.5f, 0};
};

TEST_F(GarageLookupTest, CarIsFoundByItsDefinitionAtTheFirstSlot) {
    // Price, index and finished state differ from the car in the garage. The shared definition b
    // alone makes it match slot 1.
    auto sameDefinition = std::make_shared<CarData>(&b, 999.0f, 42, true);
    EXPECT_EQ(garage.CarDataIndex(sameDefinition), 1);
    // A car taken from slot 2 is reported at slot 0, because the search stops at the first slot
    // with the same definition. Callers cannot use the result to tell repeated cars apart.
    EXPECT_EQ(garage.CarDataIndex(garage.Data()[2]), 0);
    EXPECT_EQ(garage.CarDataIndex(garage.Data()[3].get()), 1);
}

TEST_F(GarageLookupTest, NoCarOrAnUnknownDefinitionIsNotFound) {
    CarData unknown(&other, 100.0f, 0, false);
    // An empty car has a null definition, which matches no slot. A null car gives the same -1.
    CarData empty;
    EXPECT_EQ(garage.CarDataIndex(&unknown), -1);
    EXPECT_EQ(garage.CarDataIndex(&empty), -1);
    EXPECT_EQ(garage.CarDataIndex(nullptr), -1);
}

TEST_F(GarageLookupTest, CarObjectIsTheSharedSlotOrNone) {
    EXPECT_EQ(garage.CarDataObject(0), garage.Data()[0]);
    EXPECT_EQ(garage.CarDataObject(3), garage.Data()[3]);
    // Positions past the end and below zero give null, so a -1 from CarDataIndex can be passed
    // straight in.
    EXPECT_EQ(garage.CarDataObject(4), nullptr);
    EXPECT_EQ(garage.CarDataObject(-1), nullptr);
}

TEST_F(GarageLookupTest, LockStateChangesOnlyWhenSet) {
    EXPECT_FALSE(garage.Locked());
    garage.SetLocked(true);
    EXPECT_TRUE(garage.Locked());
    EXPECT_FALSE(garage.ComingSoon());
}

}  // namespace
}  // namespace tarnwick
