/*
 * Checks that a snapshot of a settings store holds its keys in order with their kinds and exact
 * values, and that writing it into an empty store gives the same save back. FillSave puts the same
 * values into a store in memory and then into one on disk, Described turns a snapshot into lines
 * of text, and the test compares those lines. Both stores therefore have to satisfy the same
 * expected list.
 */
#include <bit>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include <gmock/gmock.h>

#include "platform/local/SqliteSettingsStore.h"
#include "platform/services/SettingsSnapshot.h"
#include "support/TempDirectory.h"
#include "testing/CapturingLog.h"
#include "testing/MemorySettingsStore.h"

namespace tarnwick {
namespace {

// One line per value: key, kind, and the value (a float by its bits).
std::vector<std::string> Described(const SettingsSnapshot& snapshot) {
    std::vector<std::string> lines;
    for (const SettingsSnapshot::Value& value : snapshot.values) {
        std::string line = value.key + " " + std::string(SettingsKindName(value.kind)) + " ";
        switch (value.kind) {
            case SettingsKind::Int:
                line += std::to_string(value.number);
                break;
            case SettingsKind::Float:
                // The bits are compared as a number because a NaN is unequal to itself; 1250.5f,
                // for instance, becomes 1151094784.
                line += std::to_string(std::bit_cast<uint32_t>(value.real));
                break;
            case SettingsKind::String:
                line += value.text;
                break;
        }
        lines.push_back(line);
    }
    return lines;
}

// A save as the game leaves it, and a few values it could hold that are easy to lose.
void FillSave(SettingsStore& store) {
    store.SetString("CurrentCar", "3,1");
    store.SetInt("Garage0", 1);
    store.SetFloat("PlayerBalance", 1250.5f);
    store.SetFloat("Nan", -std::numeric_limits<float>::quiet_NaN());
    // The lengths 12 and 5 count the NUL inside; without them the constructor would stop at it and
    // cut both texts short.
    store.SetString(std::string("key\0with nul", 12), std::string("a\nb\0c", 5));
    store.SetInt("Overwritten", 1);
    store.SetString("Overwritten", "now a string");
}

class SettingsSnapshotTest : public ::testing::Test {
protected:
    std::unique_ptr<SettingsStore> Store(bool onDisk) {
        if (!onDisk) return std::make_unique<MemorySettingsStore>();
        auto opened = SqliteSettingsStore::Open(folder / "settings.db", log);
        // EXPECT and not ASSERT, which cannot be used in a function that returns a value.
        EXPECT_TRUE(opened.store) << opened.error;
        return std::move(opened.store);
    }

    TempDirectory folder;
    CapturingLog log;
};

TEST_F(SettingsSnapshotTest, CopiesEveryKeyOfEachStoreInKeyOrderBitForBit) {
    for (bool onDisk : {false, true}) {
        SCOPED_TRACE(onDisk ? "SQLite" : "memory");
        std::unique_ptr<SettingsStore> save = Store(onDisk);
        FillSave(*save);
        const SettingsSnapshot snapshot = SettingsSnapshot::Of(*save);
        const uint32_t nan = std::bit_cast<uint32_t>(-std::numeric_limits<float>::quiet_NaN());
        // Keys compare by their bytes, so the lower-case "key" comes after the names that start
        // with a capital. Its line is 25 bytes long: 12 for the key, 8 for " string " and 5 for
        // the value.
        EXPECT_THAT(Described(snapshot),
                    ::testing::ElementsAre(
                        "CurrentCar string 3,1", "Garage0 int 1",
                        "Nan float " + std::to_string(nan), "Overwritten string now a string",
                        "PlayerBalance float " + std::to_string(std::bit_cast<uint32_t>(1250.5f)),
                        std::string("key\0with nul string a\nb\0c", 25)));

        // Written into an empty store, it gives back the same save.
        MemorySettingsStore copy;
        snapshot.WriteInto(copy);
        EXPECT_EQ(Described(SettingsSnapshot::Of(copy)), Described(snapshot));
        std::filesystem::remove(folder / "settings.db");
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(SettingsSnapshotTest, AnEmptyStoreHasNoKeys) {
    EXPECT_TRUE(Store(false)->Keys().empty());
    EXPECT_TRUE(Store(true)->Keys().empty());
}

}  // namespace
}  // namespace tarnwick
