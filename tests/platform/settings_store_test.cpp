#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "platform/local/MemorySettingsStore.h"
#include "platform/local/SettingsStoreFile.h"
#include "platform/local/SqliteSettingsStore.h"
#include "testing/CapturingLog.h"

namespace tarnwick {
namespace {

namespace fs = std::filesystem;

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::MatchesRegex;

// A folder of its own for each test, removed afterwards.
class TempFolder {
public:
    TempFolder() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = "tarnwick-settings-" + std::to_string(getpid()) + "-" +
                           test->test_suite_name() + "-" + test->name();
        std::replace(name.begin(), name.end(), '/', '_');
        path_ = fs::temp_directory_path() / name;
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Straight SQLite access, as a maintainer with the sqlite3 tool would have.
class RawDatabase {
public:
    explicit RawDatabase(const fs::path& path) { sqlite3_open(path.c_str(), &db_); }
    ~RawDatabase() { sqlite3_close(db_); }

    // Leaves committed pages in the WAL at close, as a killed process would.
    void KeepLogOnClose() { sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr); }

    void Exec(const std::string& sql) {
        char* error = nullptr;
        ASSERT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << error;
    }

    // The first row of the query with ?1 bound to the key, every column as text.
    std::vector<std::string> Row(const std::string& sql, const std::string& key = "") {
        sqlite3_stmt* statement = nullptr;
        std::vector<std::string> row;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
            return {"error: " + std::string(sqlite3_errmsg(db_))};
        }
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(statement) == SQLITE_ROW) {
            for (int i = 0; i < sqlite3_column_count(statement); ++i) {
                auto text = reinterpret_cast<const char*>(sqlite3_column_text(statement, i));
                row.push_back(text ? std::string(text, sqlite3_column_bytes(statement, i))
                                   : "NULL");
            }
        }
        sqlite3_finalize(statement);
        return row;
    }

    double Double(const std::string& sql, const std::string& key) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr);
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        double value = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_double(statement, 0)
                                                             : std::nan("");
        sqlite3_finalize(statement);
        return value;
    }

private:
    sqlite3* db_ = nullptr;
};

// ---- The contract every settings store keeps -------------------------------------------------

struct StoreMaker {
    const char* name;
    std::function<std::unique_ptr<SettingsStore>(const fs::path& folder, Log& log)> make;
};

const StoreMaker kStoreMakers[] = {
    {"Memory", [](const fs::path&, Log&) { return std::make_unique<MemorySettingsStore>(); }},
    {"Sqlite",
     [](const fs::path& folder, Log& log) -> std::unique_ptr<SettingsStore> {
         return SqliteSettingsStore::Open(folder / "settings.db", log).store;
     }},
};

void PrintTo(const StoreMaker& maker, std::ostream* out) {
    *out << maker.name;
}

class SettingsStoreContract : public ::testing::TestWithParam<StoreMaker> {
protected:
    void SetUp() override {
        store = GetParam().make(folder.path(), log);
        ASSERT_NE(store, nullptr);
    }
    void TearDown() override { EXPECT_THAT(log.lines(), IsEmpty()); }

    TempFolder folder;
    CapturingLog log;
    std::unique_ptr<SettingsStore> store;
};

INSTANTIATE_TEST_SUITE_P(Stores, SettingsStoreContract, ::testing::ValuesIn(kStoreMakers),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(SettingsStoreContract, IntsRoundTrip) {
    for (int value : {0, 1, -1, 42, INT_MIN, INT_MAX}) {
        store->SetInt("Garage0", value);
        EXPECT_EQ(store->GetInt("Garage0", 7), value);
    }
}

TEST_P(SettingsStoreContract, FloatsRoundTripBitForBit) {
    for (float value :
         {0.0f, -0.0f, 0.1f, -12.5f, 1e-30f, FLT_MIN, FLT_MAX, -FLT_MAX,
          std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::infinity()}) {
        store->SetFloat("PlayerBalance", value);
        EXPECT_EQ(std::bit_cast<uint32_t>(store->GetFloat("PlayerBalance", 3.0f)),
                  std::bit_cast<uint32_t>(value))
            << value;
    }
}

TEST_P(SettingsStoreContract, StringsRoundTripByteForByte) {
    const std::string values[] = {
        "0,-1",
        "",
        "it's \"quoted\"",
        "ünïcødé ключ",
        "two\nlines\ttab",
        std::string("nul\0inside", 10),
        std::string(10000, 'x'),
    };
    for (const std::string& value : values) {
        store->SetString("CurrentCar", value);
        EXPECT_EQ(store->GetString("CurrentCar", "default"), value);
    }
}

TEST_P(SettingsStoreContract, EmptyViewsAreEmptyTextsNotMissingOnes) {
    store->SetString(std::string_view(), std::string_view());
    EXPECT_TRUE(store->HasKey(""));
    EXPECT_EQ(store->GetString("", "default"), "");
}

TEST_P(SettingsStoreContract, KeysWithQuotesAndOddCharactersAreKeptApart) {
    const std::string keys[] = {
        "ColorRed's \"best\"3",
        "Key'); DROP TABLE settings; --",
        "100%_match",
        "ключ",
        "tab\tkey",
        std::string("nul\0a", 5),
        std::string("nul\0b", 5),
        "currentcar",
        "CurrentCar",
    };
    for (int i = 0; i < static_cast<int>(std::size(keys)); ++i)
        store->SetInt(keys[i], i);
    for (int i = 0; i < static_cast<int>(std::size(keys)); ++i) {
        EXPECT_TRUE(store->HasKey(keys[i])) << keys[i];
        EXPECT_EQ(store->GetInt(keys[i], -1), i) << keys[i];
    }
    EXPECT_FALSE(store->HasKey("100%"));
}

TEST_P(SettingsStoreContract, MissingKeyGivesTheReadersDefault) {
    EXPECT_FALSE(store->HasKey("CurrentLevel"));
    EXPECT_EQ(store->GetInt("CurrentLevel"), 0);
    EXPECT_EQ(store->GetInt("CurrentLevel", -1), -1);
    EXPECT_EQ(store->GetFloat("PlayerBalance"), 0.0f);
    EXPECT_EQ(store->GetFloat("PlayerBalance", 2.5f), 2.5f);
    EXPECT_EQ(store->GetString("CurrentCar"), "");
    EXPECT_EQ(store->GetString("CurrentCar", "0,-1"), "0,-1");
}

TEST_P(SettingsStoreContract, ReadingAnotherKindGivesTheReadersDefault) {
    struct Kind {
        const char* name;
        std::function<void(SettingsStore&)> write;
        std::function<bool(const SettingsStore&)> readsWritten;
        std::function<bool(const SettingsStore&)> readsDefault;
    };
    const Kind kinds[] = {
        {"int", [](SettingsStore& s) { s.SetInt("Key", 7); },
         [](const SettingsStore& s) { return s.GetInt("Key", -1) == 7; },
         [](const SettingsStore& s) { return s.GetInt("Key", -1) == -1; }},
        {"float", [](SettingsStore& s) { s.SetFloat("Key", 7.0f); },
         [](const SettingsStore& s) { return s.GetFloat("Key", -1.5f) == 7.0f; },
         [](const SettingsStore& s) { return s.GetFloat("Key", -1.5f) == -1.5f; }},
        {"string", [](SettingsStore& s) { s.SetString("Key", "7"); },
         [](const SettingsStore& s) { return s.GetString("Key", "none") == "7"; },
         [](const SettingsStore& s) { return s.GetString("Key", "none") == "none"; }},
    };
    for (const Kind& written : kinds) {
        written.write(*store);
        for (const Kind& read : kinds) {
            bool same = &written == &read;
            EXPECT_TRUE(same ? read.readsWritten(*store) : read.readsDefault(*store))
                << "written as " << written.name << ", read as " << read.name;
        }
    }
}

TEST_P(SettingsStoreContract, ASetReplacesTheKindToo) {
    store->SetString("Garage1", "0");
    store->SetInt("Garage1", 0);
    EXPECT_EQ(store->GetInt("Garage1", -1), 0);
    EXPECT_EQ(store->GetString("Garage1", "gone"), "gone");
}

TEST_P(SettingsStoreContract, DeleteKeyRemovesOnlyThatKey) {
    store->SetString("InstantCashTimer", "638400000000000000");
    store->SetInt("Tutorial Done", 1);
    store->DeleteKey("InstantCashTimer");
    store->DeleteKey("NeverWritten");
    EXPECT_FALSE(store->HasKey("InstantCashTimer"));
    EXPECT_EQ(store->GetString("InstantCashTimer", "absent"), "absent");
    EXPECT_EQ(store->GetInt("Tutorial Done"), 1);
}

TEST_P(SettingsStoreContract, DeleteAllEmptiesTheStoreAndItCanBeFilledAgain) {
    store->SetString("CurrentCar", "0,-1");
    store->SetFloat("PlayerBalance", 100.0f);
    store->SetInt("Garage0", 0);
    store->DeleteAll();
    for (const char* key : {"CurrentCar", "PlayerBalance", "Garage0"})
        EXPECT_FALSE(store->HasKey(key));
    store->SetInt("Garage0", 0);
    EXPECT_TRUE(store->HasKey("Garage0"));
}

// ---- The test double's record of writes ------------------------------------------------------

TEST(MemorySettingsStoreTest, RecordsEverySetInOrderWithKindAndText) {
    MemorySettingsStore store;
    store.SetString("CurrentCar", "0,-1");
    store.SetInt("Garage0", 0);
    store.SetFloat("PlayerBalance", 12.5f);
    store.SetFloat("PlayerBalance", 0.1f);
    store.SetInt("Garage0", -1);
    store.DeleteKey("Garage0");
    store.DeleteAll();
    EXPECT_THAT(store.writes(),
                ElementsAre(SettingsWrite{"CurrentCar", SettingsKind::String, "0,-1"},
                            SettingsWrite{"Garage0", SettingsKind::Int, "0"},
                            SettingsWrite{"PlayerBalance", SettingsKind::Float, "12.5"},
                            SettingsWrite{"PlayerBalance", SettingsKind::Float, "0.1"},
                            SettingsWrite{"Garage0", SettingsKind::Int, "-1"}));
}

TEST(MemorySettingsStoreTest, ClearWritesForgetsTheRecordButNotTheValues) {
    MemorySettingsStore store;
    store.SetInt("CurrentLevel", 3);
    store.ClearWrites();
    store.SetInt("Car0", 1);
    EXPECT_THAT(store.writes(), ElementsAre(SettingsWrite{"Car0", SettingsKind::Int, "1"}));
    EXPECT_EQ(store.GetInt("CurrentLevel"), 3);
}

// ---- The SQLite file -------------------------------------------------------------------------

class SqliteSettingsFile : public ::testing::Test {
protected:
    std::unique_ptr<SqliteSettingsStore> Open() {
        SqliteSettingsStore::Opened opened = SqliteSettingsStore::Open(path, log);
        EXPECT_NE(opened.store, nullptr) << opened.error;
        return std::move(opened.store);
    }

    TempFolder folder;
    fs::path path = folder.path() / "settings.db";
    CapturingLog log;
};

TEST_F(SqliteSettingsFile, ValuesSurviveClosingAndReopening) {
    {
        auto store = Open();
        store->SetString("CurrentCar", "1,4");
        store->SetFloat("PlayerBalance", 1234.75f);
        store->SetInt("Garage1", 0);
        store->SetInt("Car3", 1);
        store->DeleteKey("Car3");
    }
    auto store = Open();
    EXPECT_EQ(store->GetString("CurrentCar"), "1,4");
    EXPECT_EQ(store->GetFloat("PlayerBalance"), 1234.75f);
    EXPECT_EQ(store->GetInt("Garage1", -1), 0);
    EXPECT_FALSE(store->HasKey("Car3"));
}

TEST_F(SqliteSettingsFile, DeleteAllSurvivesReopening) {
    {
        auto store = Open();
        for (int i = 0; i < 50; ++i)
            store->SetInt("Car" + std::to_string(i), 1);
        store->DeleteAll();
    }
    RawDatabase raw(path);
    EXPECT_THAT(raw.Row("SELECT count(*) FROM settings"), ElementsAre("0"));
}

TEST_F(SqliteSettingsFile, EachValueIsStoredAsTheSqliteTypeOfItsKind) {
    auto store = Open();
    store->SetString("CurrentCar", "0,3");
    store->SetInt("Garage0", -1);
    store->SetFloat("PlayerBalance", 0.1f);

    RawDatabase raw(path);
    const std::string query = "SELECT kind, typeof(value), value FROM settings WHERE key = ?1";
    EXPECT_THAT(raw.Row(query, "CurrentCar"), ElementsAre("string", "text", "0,3"));
    EXPECT_THAT(raw.Row(query, "Garage0"), ElementsAre("int", "integer", "-1"));
    EXPECT_THAT(raw.Row(query, "PlayerBalance"), ElementsAre("float", "real", ::testing::_));
    // The REAL is exactly the 32-bit float, not the decimal 0.1.
    EXPECT_EQ(raw.Double("SELECT value FROM settings WHERE key = ?1", "PlayerBalance"),
              static_cast<double>(0.1f));
}

TEST_F(SqliteSettingsFile, TheTableHasTheDocumentedShapeAndTheFileIsInWalMode) {
    Open();
    RawDatabase raw(path);
    const std::string column =
        "SELECT type, \"notnull\", pk FROM pragma_table_info('settings') "
        "WHERE name = ?1";
    EXPECT_THAT(raw.Row(column, "key"), ElementsAre("TEXT", "0", "1"));
    EXPECT_THAT(raw.Row(column, "kind"), ElementsAre("TEXT", "1", "0"));
    EXPECT_THAT(raw.Row(column, "value"), ElementsAre("", "0", "0"));
    EXPECT_THAT(raw.Row("PRAGMA journal_mode"), ElementsAre("wal"));
}

TEST_F(SqliteSettingsFile, AWriteIsVisibleToAnotherConnectionAtOnce) {
    auto store = Open();
    store->SetString("CurrentCar", "2,0");
    RawDatabase raw(path);
    EXPECT_THAT(raw.Row("SELECT value FROM settings WHERE key = ?1", "CurrentCar"),
                ElementsAre("2,0"));
}

enum class Reader { Int, Float, String };

struct MalformedValue {
    const char* label;
    const char* key;
    const char* kind;
    const char* valueSql;
    Reader reader;
};

// Values a hand edit or another tool could leave behind: the reader's default, never a guess.
const MalformedValue kMalformed[] = {
    {"BalanceStoredAsString", "PlayerBalance", "'string'", "'12.5'", Reader::Float},
    {"BalanceKindFloatButText", "PlayerBalance", "'float'", "'12.5'", Reader::Float},
    {"CurrentCarStoredAsInt", "CurrentCar", "'int'", "5", Reader::String},
    {"CurrentCarKindStringButInteger", "CurrentCar", "'string'", "5", Reader::String},
    {"CurrentCarNull", "CurrentCar", "'string'", "NULL", Reader::String},
    {"CurrentCarBlob", "CurrentCar", "'string'", "X'302C31'", Reader::String},
    {"GarageKindIntButReal", "Garage0", "'int'", "0.0", Reader::Int},
    {"GarageBeyondInt", "Garage0", "'int'", "4294967296", Reader::Int},
    {"GarageKindInOtherCase", "Garage0", "'INT'", "0", Reader::Int},
    {"GarageUnknownKind", "Garage0", "'bool'", "0", Reader::Int},
    {"BalanceBeyondFloat", "PlayerBalance", "'float'", "1e300", Reader::Float},
};

void PrintTo(const MalformedValue& value, std::ostream* out) {
    *out << value.label;
}

class MalformedStoredValue : public SqliteSettingsFile,
                             public ::testing::WithParamInterface<MalformedValue> {};

INSTANTIATE_TEST_SUITE_P(Values, MalformedStoredValue, ::testing::ValuesIn(kMalformed),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_P(MalformedStoredValue, ReadsAsTheDefault) {
    const MalformedValue& bad = GetParam();
    Open();
    {
        RawDatabase raw(path);
        raw.Exec(std::string("INSERT INTO settings VALUES('") + bad.key + "', " + bad.kind + ", " +
                 bad.valueSql + ")");
    }
    auto store = Open();
    EXPECT_TRUE(store->HasKey(bad.key));
    switch (bad.reader) {
        case Reader::Int:
            EXPECT_EQ(store->GetInt(bad.key, -7), -7);
            break;
        case Reader::Float:
            EXPECT_EQ(store->GetFloat(bad.key, -7.0f), -7.0f);
            break;
        case Reader::String:
            EXPECT_EQ(store->GetString(bad.key, "default"), "default");
            break;
    }
    EXPECT_THAT(log.lines(), IsEmpty());
}

TEST_F(SqliteSettingsFile, AWriteThatCannotBeCommittedIsLoggedAndNotKept) {
    auto store = Open();
    RawDatabase other(path);
    other.Exec("BEGIN EXCLUSIVE");
    store->SetInt("Car2", 1);
    other.Exec("ROLLBACK");

    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
    EXPECT_THAT(log.lines()[0].text, HasSubstr("could not save \"Car2\": database is locked"));
    EXPECT_FALSE(store->HasKey("Car2"));
    store->SetInt("Car2", 1);
    EXPECT_EQ(store->GetInt("Car2"), 1);
}

// ---- Opening whatever is at the path ---------------------------------------------------------

class OpeningSettingsFile : public SqliteSettingsFile {
protected:
    // Every file in the folder whose name starts with "settings.db.broken-".
    std::vector<fs::path> BrokenFiles() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(folder.path())) {
            if (entry.path().filename().string().rfind("settings.db.broken-", 0) == 0) {
                found.push_back(entry.path());
            }
        }
        std::sort(found.begin(), found.end());
        return found;
    }

    void ExpectAWorkingStoreOnDisk(SettingsStore& store) {
        store.SetString("CurrentCar", "0,-1");
        EXPECT_EQ(store.GetString("CurrentCar"), "0,-1");
        RawDatabase raw(path);
        EXPECT_THAT(raw.Row("SELECT value FROM settings WHERE key = ?1", "CurrentCar"),
                    ElementsAre("0,-1"));
    }

    void ExpectAWorkingStoreInMemory(SettingsStore& store) {
        EXPECT_NE(dynamic_cast<MemorySettingsStore*>(&store), nullptr);
        store.SetInt("Garage0", 0);
        EXPECT_EQ(store.GetInt("Garage0", -1), 0);
        ASSERT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_THAT(log.lines().back().text, HasSubstr(path.string()));
        EXPECT_THAT(BrokenFiles(), IsEmpty());
    }
};

TEST_F(OpeningSettingsFile, AGoodFileIsOpenedQuietlyWithItsValues) {
    Open()->SetInt("CurrentLevel", 4);
    auto store = SettingsStoreFile::Open(path, log);
    EXPECT_EQ(store->GetInt("CurrentLevel"), 4);
    EXPECT_THAT(log.lines(), IsEmpty());
}

TEST_F(OpeningSettingsFile, ValuesStillOnlyInTheLogAreFoundEvenWithoutItsIndex) {
    {
        RawDatabase raw(path);
        raw.KeepLogOnClose();
        raw.Exec("PRAGMA journal_mode=WAL");
        raw.Exec("CREATE TABLE settings(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)");
        raw.Exec("INSERT INTO settings VALUES('CurrentCar', 'string', '2,5')");
    }
    ASSERT_TRUE(fs::exists(path.native() + "-wal"));
    fs::remove(path.native() + "-shm");

    auto store = SettingsStoreFile::Open(path, log);
    EXPECT_EQ(store->GetString("CurrentCar"), "2,5");
    EXPECT_THAT(BrokenFiles(), IsEmpty());
    EXPECT_THAT(log.lines(), IsEmpty());
}

TEST_F(OpeningSettingsFile, AnEmptyFileIsAFreshStoreNotABrokenOne) {
    WriteBytes(path, "");
    auto store = SettingsStoreFile::Open(path, log);
    ExpectAWorkingStoreOnDisk(*store);
    EXPECT_THAT(BrokenFiles(), IsEmpty());
    EXPECT_THAT(log.lines(), IsEmpty());
}

TEST_F(OpeningSettingsFile, MissingFoldersAreCreated) {
    path = folder.path() / "a" / "b" / "settings.db";
    auto store = SettingsStoreFile::Open(path, log);
    ExpectAWorkingStoreOnDisk(*store);
    EXPECT_THAT(log.lines(), IsEmpty());
}

// Writes what is to be found at the path before the game opens it.
struct BrokenFile {
    const char* label;
    std::function<void(const fs::path&)> make;
};

std::string GarbageBytes() {
    std::string bytes;
    for (int i = 0; i < 8192; ++i)
        bytes.push_back(static_cast<char>((i * 131 + 7) % 251));
    return bytes;
}

void MakeDamagedDatabase(const fs::path& path) {
    {
        RawDatabase raw(path);
        raw.Exec("PRAGMA page_size=4096");
        raw.Exec("CREATE TABLE settings(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)");
        for (int i = 0; i < 400; ++i) {
            raw.Exec("INSERT INTO settings VALUES('Car" + std::to_string(i) + "', 'int', 1)");
        }
    }
    std::string bytes = ReadBytes(path);
    for (size_t i = 4096; i < 3 * 4096 && i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(0xA5);
    WriteBytes(path, bytes);
}

const BrokenFile kBrokenFiles[] = {
    {"Garbage", [](const fs::path& path) { WriteBytes(path, GarbageBytes()); }},
    {"DamagedPages", MakeDamagedDatabase},
    {"SomeoneElsesTable",
     [](const fs::path& path) { RawDatabase(path).Exec("CREATE TABLE settings(name, data)"); }},
};

void PrintTo(const BrokenFile& file, std::ostream* out) {
    *out << file.label;
}

class BrokenSettingsFile : public OpeningSettingsFile,
                           public ::testing::WithParamInterface<BrokenFile> {};

INSTANTIATE_TEST_SUITE_P(Files, BrokenSettingsFile, ::testing::ValuesIn(kBrokenFiles),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_P(BrokenSettingsFile, IsMovedAsideWithItsBytesAndAFreshStoreTakesItsPlace) {
    GetParam().make(path);
    const std::string bytes = ReadBytes(path);

    auto store = SettingsStoreFile::Open(path, log);

    std::vector<fs::path> broken = BrokenFiles();
    ASSERT_EQ(broken.size(), 1u);
    EXPECT_THAT(broken[0].filename().string(),
                MatchesRegex(R"(settings\.db\.broken-[0-9]{8}-[0-9]{6})"));
    EXPECT_TRUE(ReadBytes(broken[0]) == bytes) << "the moved file was changed";
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
    EXPECT_THAT(log.lines()[0].text, HasSubstr(path.string() + " "));
    EXPECT_THAT(log.lines()[0].text, HasSubstr(broken[0].string()));
    ExpectAWorkingStoreOnDisk(*store);
}

TEST_F(OpeningSettingsFile, TheLogFilesOfABrokenFileGoWithIt) {
    WriteBytes(path, GarbageBytes());
    WriteBytes(fs::path(path.native() + "-wal"), "old log");
    WriteBytes(fs::path(path.native() + "-shm"), "old index");

    auto store = SettingsStoreFile::Open(path, log);

    std::vector<fs::path> broken = BrokenFiles();
    ASSERT_EQ(broken.size(), 3u);
    EXPECT_TRUE(ReadBytes(broken[0]) == GarbageBytes()) << "the moved file was changed";
    // The shared-memory index is SQLite's to rebuild; only the log holds data.
    EXPECT_EQ(broken[1], fs::path(broken[0].native() + "-shm"));
    EXPECT_EQ(broken[2], fs::path(broken[0].native() + "-wal"));
    EXPECT_EQ(ReadBytes(broken[2]), "old log");
    ExpectAWorkingStoreOnDisk(*store);
}

TEST_F(OpeningSettingsFile, AnUnreadableFileIsMovedAside) {
    if (geteuid() == 0) GTEST_SKIP() << "file permissions do not bind the superuser";
    WriteBytes(path, "progress");
    fs::permissions(path, fs::perms::none);
    auto store = SettingsStoreFile::Open(path, log);
    ASSERT_EQ(BrokenFiles().size(), 1u);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    ExpectAWorkingStoreOnDisk(*store);
}

TEST_F(OpeningSettingsFile, AFolderAtThePathIsLeftAloneAndTheGameRunsInMemory) {
    fs::create_directories(path / "keep");
    auto store = SettingsStoreFile::Open(path, log);
    EXPECT_TRUE(fs::is_directory(path / "keep"));
    ExpectAWorkingStoreInMemory(*store);
}

TEST_F(OpeningSettingsFile, AFileWhereAFolderShouldBeMeansTheGameRunsInMemory) {
    WriteBytes(folder.path() / "data", "not a folder");
    path = folder.path() / "data" / "tarnwick" / "settings.db";
    auto store = SettingsStoreFile::Open(path, log);
    EXPECT_EQ(ReadBytes(folder.path() / "data"), "not a folder");
    ExpectAWorkingStoreInMemory(*store);
}

TEST_F(OpeningSettingsFile, AFileHeldByAnotherProgramIsNotMistakenForABrokenOne) {
    {
        RawDatabase raw(path);
        raw.Exec("CREATE TABLE settings(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)");
        raw.Exec("INSERT INTO settings VALUES('CurrentCar', 'string', '3,1')");
    }
    RawDatabase holder(path);
    holder.Exec("PRAGMA locking_mode=EXCLUSIVE");
    holder.Exec("BEGIN EXCLUSIVE");

    auto store = SettingsStoreFile::Open(path, log);

    EXPECT_THAT(holder.Row("SELECT value FROM settings"), ElementsAre("3,1"));
    ExpectAWorkingStoreInMemory(*store);
}

TEST(SettingsStoreFileTest, BrokenPathCarriesTheLocalTimeAndNeverReusesAName) {
    TempFolder folder;
    fs::path path = folder.path() / "settings.db";
    std::tm local{};
    local.tm_year = 2024 - 1900;
    local.tm_mon = 2;
    local.tm_mday = 5;
    local.tm_hour = 7;
    local.tm_min = 8;
    local.tm_sec = 9;
    local.tm_isdst = -1;
    std::time_t when = std::mktime(&local);

    fs::path first = SettingsStoreFile::BrokenPath(path, when);
    EXPECT_EQ(first, folder.path() / "settings.db.broken-20240305-070809");
    WriteBytes(first, "earlier");
    fs::path second = SettingsStoreFile::BrokenPath(path, when);
    EXPECT_EQ(second, folder.path() / "settings.db.broken-20240305-070809-2");
}

}  // namespace
}  // namespace tarnwick
