/*
 * Tests settings stores from two sides: through their own calls, and through the file, the log
 * messages and the SQLite calls they leave behind. One parameterised suite holds three stores to
 * the same contract, and the rest deals with the SQLite file: its format, odd content, broken
 * neighbours, failing disks, other processes and closing. A typical test puts something at the
 * fixture's path with raw SQL or raw bytes, opens a store on it, then compares the store's answers
 * with a second connection and with the captured log. FaultyDisk makes itself SQLite's default
 * file layer, so it has to be built before the connections it should affect and destroyed after
 * them. Blocks and reset calls mark where a connection must close before the next step looks at
 * the file.
 */
#include <signal.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cfloat>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>

#include "platform/local/PatientVfs.h"
#include "platform/local/SettingsStoreFile.h"
#include "platform/local/SettingsText.h"
#include "platform/local/SqliteSettingsStore.h"
#include "testing/CapturingLog.h"
#include "testing/MemorySettingsStore.h"

namespace tarnwick {
namespace {

namespace fs = std::filesystem;

using ::testing::Contains;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::Field;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::MatchesRegex;
using ::testing::Not;

// A folder of its own for each test, removed afterwards.
class TempFolder {
public:
    // The process id keeps test programs that run side by side out of each other's folders. The
    // rest of the name comes from the running test, so the object must be made inside a test, and
    // a second one in the same test would get the same name and wipe the first.
    TempFolder() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = "tarnwick-settings-" + std::to_string(getpid()) + "-" +
                           test->test_suite_name() + "-" + test->name();
        // Parameterised tests have slashes in both names, which would turn one folder into a
        // nested path. "Stores/SettingsStoreContract" with "IntsRoundTrip/Sqlite" ends as
        // "Stores_SettingsStoreContract-IntsRoundTrip_Sqlite".
        std::replace(name.begin(), name.end(), '/', '_');
        path_ = fs::temp_directory_path() / name;
        // A run that was killed leaves its folder behind, and process ids are reused, so an old
        // settings.db could otherwise turn up in a test that expects none.
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempFolder() {
        // The overload with an error code reports a failed removal instead of throwing; an
        // exception leaving a destructor would end the whole test program.
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Reads without newline translation, so that two results can be compared byte for byte. A missing
// file gives an empty string, the same as an empty file does.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces what was there. The stream is a temporary, so it is flushed and closed by the end of
// the statement, before a following line lets SQLite open the file.
void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Straight SQLite access, as a maintainer with the sqlite3 tool would have.
class RawDatabase {
public:
    // Opens for reading and writing and creates a missing file, which is why the tests also use
    // this class to lay down the databases they start from.
    explicit RawDatabase(const fs::path& path) { sqlite3_open(path.c_str(), &db_); }
    // When the last connection to a WAL database closes, SQLite copies the log into the file and
    // deletes the log. Tests that go on to read the file's bytes or open a store therefore end the
    // RawDatabase first, with a block or a temporary.
    ~RawDatabase() { sqlite3_close(db_); }

    // Leaves committed pages in the WAL at close, as a killed process would.
    void KeepLogOnClose() { sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr); }

    // Returns void because ASSERT_EQ needs that. A failure leaves Exec alone: the test is marked
    // as failed, but the statements after the call still run.
    void Exec(const std::string& sql) {
        char* error = nullptr;
        ASSERT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << error;
    }

    // The first row of the query with ?1 bound to the key, every column as text.
    std::vector<std::string> Row(const std::string& sql, const std::string& key = "") {
        sqlite3_stmt* statement = nullptr;
        std::vector<std::string> row;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
            // A query that does not compile comes back as one visible column, so it cannot pass
            // for the empty row that a query without a match gives.
            return {"error: " + std::string(sqlite3_errmsg(db_))};
        }
        // Queries without a ?1 use this method too: the bind then fails with a range error, which
        // is ignored, and the statement runs as it stands. The length is passed so that a key with
        // a NUL inside is bound whole, and SQLITE_TRANSIENT makes SQLite take its own copy.
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(statement) == SQLITE_ROW) {
            for (int i = 0; i < sqlite3_column_count(statement); ++i) {
                auto text = reinterpret_cast<const char*>(sqlite3_column_text(statement, i));
                // The text has to be fetched before its length: sqlite3_column_text converts
                // numbers to UTF-8, and sqlite3_column_bytes then measures the converted form. A
                // stored REAL of 250 comes out as "250.0", and an SQL NULL, which has no text
                // pointer, as the word NULL.
                row.push_back(text ? std::string(text, sqlite3_column_bytes(statement, i))
                                   : "NULL");
            }
        }
        sqlite3_finalize(statement);
        return row;
    }

    // Fetches the column as a double with no trip through decimal text, so that a stored float can
    // be compared exactly. Without a row the result is NaN, which equals nothing, so an EXPECT_EQ
    // on it fails instead of matching by chance.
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

// A disk that fails on demand, put under every SQLite file the test opens: while it is full,
// every write fails as on a full disk; with a bad sector, every read fails. It also notes the
// name of each file opened. It is SQLite's default while it lives, so the store uses it
// without knowing.
class FaultyDisk {
public:
    // OneBadRead: the first read past the first page of the settings file fails, once.
    // StuckReadLock: the next unlock of one of the log's read locks, taken to be written, fails
    // as an EIO from the system's unlock would: the lock stays held, and the caller is told of an
    // I/O error.
    enum class Fault { None, Full, BadSector, OneBadRead, StuckReadLock };

    // Starts from a copy of the current default VFS, so that everything not replaced below behaves
    // as usual. Opening and sleeping are replaced here; reads, writes and locks are caught later
    // through the method table that Open gives each file.
    FaultyDisk() : real_(sqlite3_vfs_find(nullptr)) {
        vfs_ = *real_;
        vfs_.zName = "tarnwick-faulty-disk";
        // SQLite allocates this many bytes for each file it opens. The room holds a File followed
        // directly by the real layer's own file structure, and Open relies on that layout.
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        vfs_.pAppData = this;
        vfs_.xOpen = &FaultyDisk::Open;
        vfs_.xSleep = &FaultyDisk::Sleep;
        // The second argument makes this the default, so connections opened from now on without
        // naming a VFS come through here. Connections that are already open keep the layer they
        // started with.
        sqlite3_vfs_register(&vfs_, 1);
    }
    // The former default is registered again by hand, since SQLite would otherwise choose a
    // default itself. Connections opened through this object must be closed by now: their files
    // still point to it. Tests get that order by declaring the disk before the store.
    ~FaultyDisk() {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(real_, 1);
    }
    // SQLite keeps the address of vfs_, and pAppData inside it points back to this object, so a
    // copy would leave both pointing at the original.
    FaultyDisk(const FaultyDisk&) = delete;
    FaultyDisk& operator=(const FaultyDisk&) = delete;

    // Works on files that are already open as well, since each file call looks the fault up
    // through its pointer to the disk. A test can thus open a store on a healthy disk and break it
    // afterwards.
    void Set(Fault fault) { fault_ = fault; }

    // How long SQLite has slept on this thread (the game's frame), in microseconds, since this
    // was last asked.
    int64_t TakeSlept() {
        // The caller becomes the thread whose sleeps are counted, so one call has to come before
        // the calls to be measured; until then the id matches no running thread and nothing is
        // added. Reading and zeroing happen in one atomic step, so no sleep is lost between them.
        frameThread_ = std::this_thread::get_id();
        return slept_.exchange(0);
    }

    std::vector<std::string> opened() {
        // The copy is made under the lock, so the caller can walk through it while another thread
        // opens files.
        std::lock_guard lock(mutex_);
        return opened_;
    }

private:
    // What SQLite takes for its sqlite3_file. The base has to stay the first member, because
    // SQLite passes back a pointer to it and Of casts that to the whole File. The memory belongs
    // to SQLite, and the real file lies in the same block, so nothing here is freed.
    struct File {
        sqlite3_file base;
        FaultyDisk* disk;
        sqlite3_file* real;
        bool main;  // the database file itself, not a log or journal
    };

    static File& Of(sqlite3_file* file) { return *reinterpret_cast<File*>(file); }
    static sqlite3_file* Real(sqlite3_file* file) { return Of(file).real; }

    static int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags,
                    int* outFlags) {
        auto* disk = static_cast<FaultyDisk*>(vfs->pAppData);
        File& shim = Of(file);
        shim.disk = disk;
        // The real file structure begins right behind the shim, in the extra space that the
        // constructor asked for through szOsFile.
        shim.real = reinterpret_cast<sqlite3_file*>(&shim + 1);
        // The flag is set for the database file and not for its log or journal, which lets
        // OneBadRead hit the database alone.
        shim.main = (flags & SQLITE_OPEN_MAIN_DB) != 0;
        // SQLite passes no name for temporary files; there is nothing to record for them.
        if (name) {
            std::lock_guard lock(disk->mutex_);
            disk->opened_.push_back(name);
        }
        // The real layer must be given its own VFS structure, not the copy: the copy's pAppData
        // has been replaced with the pointer to this object, and the real layer may keep data of
        // its own there.
        int code = disk->real_->xOpen(disk->real_, name, shim.real, flags, outFlags);
        // SQLite calls xClose on any file whose pMethods is set, even after a failed open.
        // Following the real file's state means that Close is called just when there is something
        // real to close.
        shim.base.pMethods = shim.real->pMethods ? &kMethods : nullptr;
        return code;
    }

    // Still sleeps for real, so that timing stays as it would be. Sleeps on threads other than the
    // one that last called TakeSlept are left out of the sum, so background work does not count
    // against the frame.
    static int Sleep(sqlite3_vfs* vfs, int microseconds) {
        auto* disk = static_cast<FaultyDisk*>(vfs->pAppData);
        if (std::this_thread::get_id() == disk->frameThread_.load()) disk->slept_ += microseconds;
        return disk->real_->xSleep(disk->real_, microseconds);
    }

    static int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
    static int Read(sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
        FaultyDisk& disk = *Of(f).disk;
        if (disk.fault_ == Fault::BadSector) return SQLITE_IOERR_READ;
        // Reads below offset 4096 pass, so the header is read and the file is recognised. With
        // 4096-byte pages, page 1 at offset 0 succeeds and page 2 at offset 4096 fails. The fault
        // clears itself first, so a second try at the same page works.
        if (disk.fault_ == Fault::OneBadRead && offset >= 4096 && Of(f).main) {
            disk.fault_ = Fault::None;
            return SQLITE_IOERR_READ;
        }
        return Real(f)->pMethods->xRead(Real(f), data, amount, offset);
    }
    static int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
        // Only writes are refused; truncating, syncing, locking and the shared-memory calls go on
        // to the real file, as freeing space or taking a lock still works on a full disk.
        if (Of(f).disk->fault_ == Fault::Full) return SQLITE_FULL;
        return Real(f)->pMethods->xWrite(Real(f), data, amount, offset);
    }
    // This and the other plain forwarders hand over Real(f) and not f, because the real methods
    // expect their own structure behind the pointer.
    static int Truncate(sqlite3_file* f, sqlite3_int64 size) {
        return Real(f)->pMethods->xTruncate(Real(f), size);
    }
    static int Sync(sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); }
    static int FileSize(sqlite3_file* f, sqlite3_int64* size) {
        return Real(f)->pMethods->xFileSize(Real(f), size);
    }
    static int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
    static int Unlock(sqlite3_file* f, int level) {
        return Real(f)->pMethods->xUnlock(Real(f), level);
    }
    static int CheckReservedLock(sqlite3_file* f, int* out) {
        return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
    }
    static int FileControl(sqlite3_file* f, int op, void* arg) {
        return Real(f)->pMethods->xFileControl(Real(f), op, arg);
    }
    static int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
    static int DeviceCharacteristics(sqlite3_file* f) {
        return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
    }
    static int ShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
        return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, out);
    }
    // The flags must match exactly, so releasing a shared read lock passes, and so does anything
    // on locks 0 to 2. An exclusive unlock at offset 4 is answered with an error without reaching
    // the real file, which therefore goes on holding the lock.
    static int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
        FaultyDisk& disk = *Of(f).disk;
        constexpr int kFirstReadLock = 3;  // the log's read marks follow its write, checkpoint
                                           // and recovery locks
        if (disk.fault_ == Fault::StuckReadLock && offset >= kFirstReadLock &&
            flags == (SQLITE_SHM_UNLOCK | SQLITE_SHM_EXCLUSIVE)) {
            // One shot: later unlocks go through again, and just the one lock stays stuck.
            disk.fault_ = Fault::None;
            return SQLITE_IOERR_SHMLOCK;
        }
        return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
    }
    static void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
    static int ShmUnmap(sqlite3_file* f, int deleteFlag) {
        return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
    }

    // Without memory-mapped reads (version 2), every read goes through Read.
    static constexpr sqlite3_io_methods kMethods = {
        2,
        &Close,
        &Read,
        &Write,
        &Truncate,
        &Sync,
        &FileSize,
        &Lock,
        &Unlock,
        &CheckReservedLock,
        &FileControl,
        &SectorSize,
        &DeviceCharacteristics,
        &ShmMap,
        &ShmLock,
        &ShmBarrier,
        &ShmUnmap,
        nullptr,
        nullptr,
    };

    // The layer that was the default at construction. It is not owned; it is only called and later
    // put back.
    sqlite3_vfs* real_;
    sqlite3_vfs vfs_{};
    std::atomic<Fault> fault_{Fault::None};
    std::atomic<int64_t> slept_{0};
    std::atomic<std::thread::id> frameThread_{};
    // Guards opened_, which Open fills on whichever thread SQLite is working. The other shared
    // values are atomics and need no lock.
    std::mutex mutex_;
    std::vector<std::string> opened_;
};

// ---- The contract every settings store keeps -------------------------------------------------

struct StoreMaker {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters and digits.
    const char* name;
    std::function<std::unique_ptr<SettingsStore>(const fs::path& folder, Log& log)> make;
};

const StoreMaker kStoreMakers[] = {
    {"Memory", [](const fs::path&, Log&) { return std::make_unique<MemorySettingsStore>(); }},
    {"Sqlite",
     [](const fs::path& folder, Log& log) -> std::unique_ptr<SettingsStore> {
         // The explanation in the opened result is dropped here. A failed open still shows, as the
         // null store that SetUp asserts on.
         return SqliteSettingsStore::Open(folder / "settings.db", log).store;
     }},
    // The store a run falls back on when it cannot keep a file.
    {"SqliteInMemory",
     [](const fs::path&, Log& log) -> std::unique_ptr<SettingsStore> {
         return SqliteSettingsStore::InMemory(log);
     }},
};

// GoogleTest finds this function by the type's namespace and prints the name in its messages,
// where it would otherwise dump the bytes of the struct. The other PrintTo functions below serve
// their tables in the same way.
void PrintTo(const StoreMaker& maker, std::ostream* out) {
    *out << maker.name;
}

// Each test in this suite runs once per entry of kStoreMakers, with a new folder, log and store
// each time. A new kind of store joins the contract by adding an entry there.
class SettingsStoreContract : public ::testing::TestWithParam<StoreMaker> {
protected:
    void SetUp() override {
        store = GetParam().make(folder.path(), log);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use the
        // store without checking it for null.
        ASSERT_NE(store, nullptr);
    }
    // Adds a silent condition to the whole suite: reading a missing key, reading another kind or
    // deleting an unknown key must not produce a message.
    void TearDown() override { EXPECT_THAT(log.lines(), IsEmpty()); }

    // The order of these members matters. They are destroyed from the bottom up, so the store
    // closes its file while the log it was given still exists and before the folder is deleted.
    TempFolder folder;
    CapturingLog log;
    std::unique_ptr<SettingsStore> store;
};

INSTANTIATE_TEST_SUITE_P(Stores, SettingsStoreContract, ::testing::ValuesIn(kStoreMakers),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(SettingsStoreContract, IntsRoundTrip) {
    // The default of 7 used for reading is not among these values, so a store that lost the value
    // cannot pass by returning the default.
    for (int value : {0, 1, -1, 42, INT_MIN, INT_MAX}) {
        store->SetInt("Garage0", value);
        EXPECT_EQ(store->GetInt("Garage0", 7), value);
    }
}

// Every kind of float: zeros of both signs, the extremes, a subnormal, both infinities and
// NaNs with either sign and their own payloads.
const float kEveryKindOfFloat[] = {
    0.0f,
    -0.0f,
    0.1f,
    -12.5f,
    1e-30f,
    FLT_MIN,
    FLT_MAX,
    -FLT_MAX,
    std::numeric_limits<float>::denorm_min(),
    std::numeric_limits<float>::infinity(),
    -std::numeric_limits<float>::infinity(),
    std::numeric_limits<float>::quiet_NaN(),
    -std::numeric_limits<float>::quiet_NaN(),
    std::bit_cast<float>(uint32_t{0x7fc01234}),
    std::bit_cast<float>(uint32_t{0xffbfffff}),
};

TEST_P(SettingsStoreContract, FloatsRoundTripBitForBit) {
    for (float value : kEveryKindOfFloat) {
        store->SetFloat("PlayerBalance", value);
        // Compares bit patterns because == is wrong for this in both directions: a NaN is unequal
        // to itself, and -0.0f equals 0.0f. The pattern 0xffbfffff has its quiet bit clear, which
        // a conversion to double and back would normally set, so it also shows up a store that
        // widens its floats carelessly.
        EXPECT_EQ(std::bit_cast<uint32_t>(store->GetFloat("PlayerBalance", 3.0f)),
                  std::bit_cast<uint32_t>(value))
            << value;
    }
}

TEST_P(SettingsStoreContract, StringsRoundTripByteForByte) {
    // The length 10 is 3 + 1 + 6, for "nul", the NUL and "inside". Without it the string would be
    // built from a C string and end at the NUL.
    const std::string values[] = {
        "0,-1",
        "",
        "it's \"quoted\"",
        "ünïcødé ключ",
        "two\nlines\ttab",
        std::string("nul\0inside", 10),
        std::string(10000, 'x'),
    };
    // One key is used throughout, so each value also has to replace the one before it. The empty
    // text comes after "0,-1" and must overwrite it, not leave it standing.
    for (const std::string& value : values) {
        store->SetString("CurrentCar", value);
        EXPECT_EQ(store->GetString("CurrentCar", "default"), value);
    }
}

TEST_P(SettingsStoreContract, EmptyViewsAreEmptyTextsNotMissingOnes) {
    // A default-made string_view has a null data pointer. SQLite turns a null text pointer into an
    // SQL NULL when it is bound, so passing the view's pointer straight on would lose the
    // difference between an empty text and no text.
    store->SetString(std::string_view(), std::string_view());
    EXPECT_TRUE(store->HasKey(""));
    EXPECT_EQ(store->GetString("", "default"), "");
}

TEST_P(SettingsStoreContract, KeysWithQuotesAndOddCharactersAreKeptApart) {
    // Each key aims at one mistake: quotes and the DROP TABLE text at SQL built by joining
    // strings, % and _ at matching with LIKE, the two keys with a NUL at lengths cut short, and
    // the last two at comparison that ignores case.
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
    // All keys are written before the first is read, so a collision shows. If case were ignored,
    // the 8 written for "CurrentCar" would replace the 7 of "currentcar".
    for (int i = 0; i < static_cast<int>(std::size(keys)); ++i)
        store->SetInt(keys[i], i);
    for (int i = 0; i < static_cast<int>(std::size(keys)); ++i) {
        EXPECT_TRUE(store->HasKey(keys[i])) << keys[i];
        EXPECT_EQ(store->GetInt(keys[i], -1), i) << keys[i];
    }
    // As a LIKE pattern this would match "100%_match"; as an exact key it does not exist.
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
    // One kind of value with its two probes: readsWritten asks for the value it wrote, and
    // readsDefault asks whether its getter falls back to the caller's default.
    struct Kind {
        const char* name;
        std::function<void(SettingsStore&)> write;
        std::function<bool(const SettingsStore&)> readsWritten;
        std::function<bool(const SettingsStore&)> readsDefault;
    };
    // All three write the same number to the same key, as 7, 7.0f and "7". A store that converted
    // between kinds would answer 7 where the default is due.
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
    // Runs all nine pairs of writer and reader. Each write replaces the previous kind under the
    // shared key, and comparing the addresses picks out the three pairs in which the written value
    // itself is expected.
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
    // If the earlier text were kept beside the new int, this would read "0" and not the caller's
    // "gone".
    EXPECT_EQ(store->GetString("Garage1", "gone"), "gone");
}

TEST_P(SettingsStoreContract, DeleteKeyRemovesOnlyThatKey) {
    store->SetString("InstantCashTimer", "638400000000000000");
    store->SetInt("Tutorial Done", 1);
    store->DeleteKey("InstantCashTimer");
    // Deleting a key that was never written is allowed and does nothing; the fixture's TearDown
    // checks that it is not logged either.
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
    // Filling the store again shows that emptying it took away the values and not the place to
    // keep them.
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
    // Five sets give five records, and the two deletions give none. Repeated keys are not merged:
    // both writes to "Garage0" stay, in call order. A float appears in its short form, so 0.1f is
    // "0.1" and not the longer decimal expansion of its exact value.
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
    // Goes to SqliteSettingsStore directly, not through SettingsStoreFile. The check is an EXPECT
    // because an ASSERT cannot be used in a function that returns a value, so a test still gets
    // the null store after a failure.
    std::unique_ptr<SqliteSettingsStore> Open() {
        SqliteSettingsStore::Opened opened = SqliteSettingsStore::Open(path, log);
        EXPECT_NE(opened.store, nullptr) << opened.error;
        // The move has to be written out: the store is a member of a local object, not a local
        // object itself, and a unique_ptr cannot be copied.
        return std::move(opened.store);
    }

    TempFolder folder;
    // Built from folder, so it has to be declared after it. Some tests assign another path before
    // they open the store, and the helpers then follow that one.
    fs::path path = folder.path() / "settings.db";
    CapturingLog log;
};

TEST_F(SqliteSettingsFile, ValuesSurviveClosingAndReopening) {
    {
        // The inner block ends the first store before the second one opens, so the values checked
        // below can only have come from the file.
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

TEST_F(SqliteSettingsFile, EveryFloatReadsBackBitForBitAfterARestart) {
    // The contract test reads from the store that wrote the value. Here a separate key for each
    // float and a second opening make the values pass through the stored form instead.
    auto key = [](size_t i) { return "Float" + std::to_string(i); };
    {
        auto store = Open();
        for (size_t i = 0; i < std::size(kEveryKindOfFloat); ++i)
            store->SetFloat(key(i), kEveryKindOfFloat[i]);
    }
    auto store = Open();
    for (size_t i = 0; i < std::size(kEveryKindOfFloat); ++i) {
        EXPECT_EQ(std::bit_cast<uint32_t>(store->GetFloat(key(i), 3.0f)),
                  std::bit_cast<uint32_t>(kEveryKindOfFloat[i]))
            << kEveryKindOfFloat[i];
    }
}

TEST_F(SqliteSettingsFile, FloatsThatEarlierVersionsStoredAsRealsStillReadBack) {
    // The temporary creates the file with the game's table and closes it again at the end of the
    // statement, leaving it ready for raw SQL.
    Open();
    {
        RawDatabase raw(path);
        // The literal -9e999 is beyond a double, so SQLite reads it as minus infinity. The long
        // decimal is the exact value of the 32-bit 0.1f, which is what a float widened to a REAL
        // holds, so narrowing it must give 0.1f again.
        raw.Exec(
            "INSERT INTO settings VALUES('PlayerBalance', 'float', 1234.75), "
            "('Volume', 'float', -0.5), ('Far', 'float', -9e999), "
            "('Tenth', 'float', 0.100000001490116119384765625)");
    }
    auto store = Open();
    EXPECT_EQ(store->GetFloat("PlayerBalance"), 1234.75f);
    EXPECT_EQ(store->GetFloat("Volume"), -0.5f);
    EXPECT_EQ(store->GetFloat("Far"), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(store->GetFloat("Tenth"), 0.1f);
}

TEST_F(SqliteSettingsFile, DeleteAllSurvivesReopening) {
    {
        auto store = Open();
        for (int i = 0; i < 50; ++i)
            store->SetInt("Car" + std::to_string(i), 1);
        store->DeleteAll();
    }
    // Opened after the store is gone, so the count shows what is in the file and not what the
    // store remembers.
    RawDatabase raw(path);
    EXPECT_THAT(raw.Row("SELECT count(*) FROM settings"), ElementsAre("0"));
}

TEST_F(SqliteSettingsFile, EachValueIsStoredAsTheSqliteTypeOfItsKind) {
    auto store = Open();
    store->SetString("CurrentCar", "0,3");
    store->SetInt("Garage0", -1);
    store->SetFloat("PlayerBalance", 0.1f);
    store->SetFloat("Volume", std::numeric_limits<float>::quiet_NaN());

    // The store is still open. The second connection sees its committed rows, and typeof shows how
    // SQLite really stores each value, apart from what the kind column claims.
    RawDatabase raw(path);
    const std::string query = "SELECT kind, typeof(value), value FROM settings WHERE key = ?1";
    EXPECT_THAT(raw.Row(query, "CurrentCar"), ElementsAre("string", "text", "0,3"));
    EXPECT_THAT(raw.Row(query, "Garage0"), ElementsAre("int", "integer", "-1"));
    EXPECT_THAT(raw.Row(query, "PlayerBalance"), ElementsAre("float", "real", ::testing::_));
    // The REAL is exactly the 32-bit float, not the decimal 0.1.
    EXPECT_EQ(raw.Double("SELECT value FROM settings WHERE key = ?1", "PlayerBalance"),
              static_cast<double>(0.1f));
    // SQLite keeps no NaN REAL, so a NaN is its four bytes, most significant first.
    EXPECT_THAT(
        raw.Row("SELECT kind, typeof(value), hex(value) FROM settings WHERE key = ?1", "Volume"),
        ElementsAre("float", "blob", "7FC00000"));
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

TEST_F(SqliteSettingsFile, ANewFileIsInWalModeFromItsFirstTransaction) {
    // Built before the store so that it records the names of the files opened from the very first
    // one; looking into the folder afterwards would miss a journal that had already been deleted.
    FaultyDisk disk;
    Open()->SetInt("Garage0", 0);
    // A rollback journal beside the file would be a window in which a kill leaves it hot.
    for (const std::string& name : disk.opened()) {
        EXPECT_FALSE(name.ends_with("/settings.db-journal")) << name;
    }
    RawDatabase raw(path);
    EXPECT_THAT(raw.Row("PRAGMA journal_mode"), ElementsAre("wal"));
    EXPECT_THAT(raw.Row("SELECT value FROM settings WHERE key = ?1", "Garage0"), ElementsAre("0"));
}

TEST_F(SqliteSettingsFile, AFileOfEarlierVersionsInRollbackModeIsSwitchedToWalWithItsValues) {
    {
        RawDatabase raw(path);
        raw.Exec("PRAGMA journal_mode=DELETE");
        raw.Exec("CREATE TABLE settings(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)");
        raw.Exec("INSERT INTO settings VALUES('CurrentCar', 'string', '1,2')");
    }
    auto store = Open();
    EXPECT_EQ(store->GetString("CurrentCar"), "1,2");
    RawDatabase raw(path);
    EXPECT_THAT(raw.Row("PRAGMA journal_mode"), ElementsAre("wal"));
}

TEST_F(SqliteSettingsFile, AFileWithoutTablesGetsTheGamesTable) {
    // What a kill cut short after the file got its header and before it got its table.
    RawDatabase(path).Exec("PRAGMA journal_mode=WAL");
    Open()->SetString("CurrentCar", "0,-1");
    RawDatabase raw(path);
    EXPECT_THAT(raw.Row("SELECT value FROM settings WHERE key = ?1", "CurrentCar"),
                ElementsAre("0,-1"));
}

// Shapes of the table that still take every write the game makes.
const std::pair<const char*, const char*> kAcceptedTables[] = {
    {"ValueDeclaredBlob", "CREATE TABLE settings(key TEXT PRIMARY KEY, kind TEXT, value BLOB)"},
    {"ExtraNullableColumn",
     "CREATE TABLE settings(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value, note TEXT)"},
    {"ExtraNotNullColumnWithDefault",
     "CREATE TABLE settings(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value, "
     "version INTEGER NOT NULL DEFAULT 1)"},
};

TEST_F(SqliteSettingsFile, TablesOfAnotherShapeThatTakeEveryWriteAreUsed) {
    for (const auto& [label, sql] : kAcceptedTables) {
        SCOPED_TRACE(label);
        // All the rounds share one path. The previous store was closed at the end of its round,
        // and its log and index must go as well, or the next database would be opened beside files
        // that belong to another. Removing a file that is not there is no error.
        for (const char* suffix : {"", "-wal", "-shm"})
            fs::remove(path.native() + suffix);
        // The temporary closes at once, so the store finds a finished file. A value column
        // declared BLOB still takes each kind unchanged, because SQLite applies no conversion to
        // that type.
        RawDatabase(path).Exec(sql);
        auto store = Open();
        ASSERT_NE(store, nullptr);
        store->SetString("CurrentCar", "1,1");
        store->SetFloat("PlayerBalance", 2.5f);
        store->SetInt("Garage0", 0);
        EXPECT_EQ(store->GetString("CurrentCar"), "1,1");
        EXPECT_EQ(store->GetFloat("PlayerBalance"), 2.5f);
        EXPECT_EQ(store->GetInt("Garage0", -1), 0);
    }
    EXPECT_THAT(log.lines(), IsEmpty());
}

TEST_F(SqliteSettingsFile, AWriteIsVisibleToAnotherConnectionAtOnce) {
    auto store = Open();
    store->SetString("CurrentCar", "2,0");
    // The store has not been closed here, so the row can be seen only if SetString itself has
    // committed it.
    RawDatabase raw(path);
    EXPECT_THAT(raw.Row("SELECT value FROM settings WHERE key = ?1", "CurrentCar"),
                ElementsAre("2,0"));
}

// Selects the getter through which a malformed row is read.
enum class Reader { Int, Float, String };

struct MalformedValue {
    const char* label;
    const char* key;
    const char* kind;
    // Both this and the kind are pasted into the INSERT as SQL, so they carry their own quotes and
    // can also be NULL, a blob or a real. The row "GarageBeyondInt" stores 4294967296, which is 2
    // to the power 32: cut to 32 bits it would read as a believable 0, so the default is what
    // proves the range check.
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
    {"BalanceBlobOfEightBytes", "PlayerBalance", "'float'", "X'7FF8000000000000'", Reader::Float},
    // What earlier versions made of a NaN.
    {"BalanceNull", "PlayerBalance", "'float'", "NULL", Reader::Float},
};

void PrintTo(const MalformedValue& value, std::ostream* out) {
    *out << value.label;
}

// Takes WithParamInterface and not TestWithParam, because the fixture already derives from
// ::testing::Test and a second such base would be ambiguous.
class MalformedStoredValue : public SqliteSettingsFile,
                             public ::testing::WithParamInterface<MalformedValue> {};

INSTANTIATE_TEST_SUITE_P(Values, MalformedStoredValue, ::testing::ValuesIn(kMalformed),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_P(MalformedStoredValue, ReadsAsTheDefault) {
    const MalformedValue& bad = GetParam();
    // This first opening only creates the table. The bad row goes in by raw SQL, past the store's
    // own writing code, and the second opening meets it as it would at the start of a game.
    Open();
    {
        RawDatabase raw(path);
        raw.Exec(std::string("INSERT INTO settings VALUES('") + bad.key + "', " + bad.kind + ", " +
                 bad.valueSql + ")");
    }
    auto store = Open();
    // The key counts as present even though its value cannot be read: HasKey is about the row, the
    // getters about what it holds.
    EXPECT_TRUE(store->HasKey(bad.key));
    // The defaults -7 and "default" occur nowhere in the table, so they can only come from the
    // call.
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
    // Malformed rows are passed over quietly, without a log line for each.
    EXPECT_THAT(log.lines(), IsEmpty());
}

// The run goes on as the game saved it (a sold car stays sold, and is not sold again), while the
// file holds only what it took; the next write brings the rest.
TEST_F(SqliteSettingsFile, AWriteThatCannotBeCommittedIsLoggedAndKeptUntilTheFileTakesIt) {
    auto store = Open();
    RawDatabase other(path);
    // The file is in WAL mode, where this takes the write lock but leaves readers alone. The
    // store's commits fail as busy while everything else works.
    other.Exec("BEGIN EXCLUSIVE");
    store->SetInt("Car2", 1);
    store->SetFloat("PlayerBalance", 250.0f);
    EXPECT_EQ(store->saving(), SettingsStore::Saving::Failing);
    other.Exec("ROLLBACK");

    // Two sets failed but one line was logged, and it names the first key. A run of failures is
    // thus announced once, not once for each write.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
    EXPECT_THAT(log.lines()[0].text, HasSubstr("could not save \"Car2\": database is locked"));
    EXPECT_EQ(store->GetInt("Car2"), 1);
    EXPECT_THAT(store->Keys(), Contains(Field(&SettingsStore::Entry::key, "Car2")));
    // A separate connection finds no row, which proves that the value read from the store above
    // came from memory.
    EXPECT_THAT(RawDatabase(path).Row("SELECT value FROM settings WHERE key = 'Car2'"), IsEmpty());

    // This write is for another key, yet the checks below find "Car2" and the balance in the file
    // too: what could not be saved earlier goes along with the next write that succeeds. The count
    // at the end shows that the recovery adds no line.
    store->SetString("CurrentCar", "0,-1");
    EXPECT_EQ(store->saving(), SettingsStore::Saving::Kept);
    RawDatabase raw(path);
    EXPECT_THAT(raw.Row("SELECT value FROM settings WHERE key = 'Car2'"), ElementsAre("1"));
    EXPECT_THAT(raw.Row("SELECT value FROM settings WHERE key = 'PlayerBalance'"),
                ElementsAre("250.0"));
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(SqliteSettingsFile, AKeyInAMessageIsEscapedAndCut) {
    auto store = Open();
    RawDatabase other(path);
    other.Exec("BEGIN EXCLUSIVE");
    store->SetInt("Car\n2\x1b[31m" + std::string(300, 'k'), 1);
    other.Exec("ROLLBACK");

    ASSERT_EQ(log.lines().size(), 1u);
    const std::string& text = log.lines()[0].text;
    // The cut counts the bytes of the key before escaping. "Car", the newline, "2", the escape
    // character and "[31m" make 3 + 1 + 1 + 1 + 4 = 10, which leaves 190 of the 300 letters within
    // the limit of 200.
    EXPECT_THAT(text, HasSubstr("\"Car\\x0a2\\x1b[31m" + std::string(190, 'k') + "...\""));
    EXPECT_THAT(text, Not(HasSubstr(std::string(191, 'k'))));
    EXPECT_THAT(text, HasSubstr("database is locked"));
}

// ---- How names appear in messages ------------------------------------------------------------

struct ShownText {
    const char* label;
    std::string text;
    std::string shown;
};

// The limit is 200 bytes of the original text: exactly 200 stay as they are, and more are cut and
// marked with three dots. In the last row the first two-byte letter would take bytes 200 and 201,
// so it is left out whole and 199 remain. A backslash is escaped too; otherwise a name containing
// a literal \x0a would look like an escaped newline.
const ShownText kShownTexts[] = {
    {"Plain", "settings.db", "settings.db"},
    {"Newline", "two\nlines", "two\\x0alines"},
    {"TerminalEscape", "\x1b[2Jgone", "\\x1b[2Jgone"},
    {"TabAndCarriageReturn", "a\tb\r", "a\\x09b\\x0d"},
    {"Delete", "\x7f", "\\x7f"},
    {"NulInside", std::string("a\0b", 3), "a\\x00b"},
    {"Backslash", "C:\\games", "C:\\x5cgames"},
    {"Utf8", "ключ", "ключ"},
    {"Exactly200", std::string(200, 'x'), std::string(200, 'x')},
    {"Long", std::string(100000, 'x'), std::string(200, 'x') + "..."},
    {"CutBeforeAUtf8Sequence", std::string(199, 'x') + "жж", std::string(199, 'x') + "..."},
};

TEST(SettingsTextTest, EscapesControlCharactersAndCutsLongTexts) {
    for (const ShownText& shown : kShownTexts) {
        EXPECT_EQ(SettingsText(shown.text), shown.shown) << shown.label;
    }
}

// ---- Opening whatever is at the path ---------------------------------------------------------

class OpeningSettingsFile : public SqliteSettingsFile {
protected:
    // Every file in the folder whose name starts with "settings.db.broken-".
    std::vector<fs::path> BrokenFiles() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(folder.path())) {
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test.
            if (entry.path().filename().string().rfind("settings.db.broken-", 0) == 0) {
                found.push_back(entry.path());
            }
        }
        // Folder iteration has no fixed order. Sorted, the moved database comes first, because its
        // name is a prefix of the others, followed by "-shm" and then "-wal"; tests rely on these
        // positions.
        std::sort(found.begin(), found.end());
        return found;
    }

    // Proves that a write reaches the file by reading it over a second connection. It overwrites
    // "CurrentCar", so a test that cares about the loaded value has to check it before calling
    // this.
    void ExpectAWorkingStoreOnDisk(SettingsStore& store) {
        store.SetString("CurrentCar", "0,-1");
        EXPECT_EQ(store.GetString("CurrentCar"), "0,-1");
        RawDatabase raw(path);
        EXPECT_THAT(raw.Row("SELECT value FROM settings WHERE key = ?1", "CurrentCar"),
                    ElementsAre("0,-1"));
    }

    // The run goes on with the same store code on a database in memory, and says why in one
    // error that names the path.
    void ExpectAWorkingStoreInMemory(SettingsStore& store) {
        EXPECT_NE(dynamic_cast<SqliteSettingsStore*>(&store), nullptr);
        store.SetInt("Garage0", 0);
        EXPECT_EQ(store.GetInt("Garage0", -1), 0);
        // An ASSERT, so that the line after it does not take the last element of an empty log.
        // Callers also look at the last line, which means that the error has to be the final
        // message of the opening.
        ASSERT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_THAT(log.lines().back().text, HasSubstr(SettingsText(path.native())));
        EXPECT_THAT(BrokenFiles(), IsEmpty());
    }

    // Every message is one line, whatever the names in it hold.
    void TearDown() override {
        for (const CapturingLog::Line& line : log.lines()) {
            // The cast matters where char is signed: the bytes of a UTF-8 letter would be negative
            // there and would count as control characters.
            EXPECT_TRUE(std::none_of(line.text.begin(), line.text.end(), [](char c) {
                return static_cast<unsigned char>(c) < 0x20;
            })) << line.text;
        }
    }
};

// Fails the test program, rather than hang it, when opening a FIFO blocks.
class HangGuard {
public:
    // After 60 seconds SIGALRM arrives, and its default action ends the process. A process has a
    // single alarm, so two guards must not overlap: the second would replace the first one's time,
    // and whichever ends first would cancel it.
    HangGuard() { alarm(60); }
    ~HangGuard() { alarm(0); }
    HangGuard(const HangGuard&) = delete;
    HangGuard& operator=(const HangGuard&) = delete;
};

// The connection closes when the function returns and folds the log back into the file. The
// database is then a single complete file, and its bytes or permissions can be handled without
// regard to a log.
void MakeGoodDatabase(const fs::path& path) {
    RawDatabase raw(path);
    raw.Exec("PRAGMA journal_mode=WAL");
    raw.Exec("CREATE TABLE settings(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)");
    raw.Exec("INSERT INTO settings VALUES('CurrentCar', 'string', '1,2')");
}

TEST_F(OpeningSettingsFile, AGoodFileIsOpenedQuietlyWithItsValues) {
    Open()->SetInt("CurrentLevel", 4);
    auto store = SettingsStoreFile::Open(path, log);
    EXPECT_EQ(store->GetInt("CurrentLevel"), 4);
    EXPECT_THAT(log.lines(), IsEmpty());
}

TEST_F(OpeningSettingsFile, ValuesStillOnlyInTheLogAreFoundEvenWithoutItsIndex) {
    {
        RawDatabase raw(path);
        // Without this, closing would copy the row into settings.db and delete the log, and the
        // test would pass without touching the case it is about.
        raw.KeepLogOnClose();
        raw.Exec("PRAGMA journal_mode=WAL");
        raw.Exec("CREATE TABLE settings(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)");
        raw.Exec("INSERT INTO settings VALUES('CurrentCar', 'string', '2,5')");
    }
    ASSERT_TRUE(fs::exists(path.native() + "-wal"));
    // The index can be rebuilt from the log, so losing it loses no data; the row is still found
    // through "-wal" alone.
    fs::remove(path.native() + "-shm");

    auto store = SettingsStoreFile::Open(path, log);
    EXPECT_EQ(store->GetString("CurrentCar"), "2,5");
    EXPECT_THAT(BrokenFiles(), IsEmpty());
    EXPECT_THAT(log.lines(), IsEmpty());
}

TEST_F(OpeningSettingsFile, AnEmptyFileIsAFreshStoreNotABrokenOne) {
    // SQLite treats a file of zero bytes as a valid database with nothing in it, so it gets the
    // table and is not set aside.
    WriteBytes(path, "");
    auto store = SettingsStoreFile::Open(path, log);
    ExpectAWorkingStoreOnDisk(*store);
    EXPECT_THAT(BrokenFiles(), IsEmpty());
    EXPECT_THAT(log.lines(), IsEmpty());
}

TEST_F(OpeningSettingsFile, MissingFoldersAreCreated) {
    // Neither "a" nor "b" exists. The fixture's path is changed before the opening so that the
    // helper below looks at the same file.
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

// A fixed pattern, so that a test can call this again to get the bytes to compare with. It starts
// 7, 138, 18 and so lacks the text that opens an SQLite file; its 8192 bytes are more than a
// header, so it does not look like a file cut short.
std::string GarbageBytes() {
    std::string bytes;
    for (int i = 0; i < 8192; ++i)
        bytes.push_back(static_cast<char>((i * 131 + 7) % 251));
    return bytes;
}

void MakeDamagedDatabase(const fs::path& path) {
    {
        RawDatabase raw(path);
        // The page size has to be set before the first table, since it is fixed once the database
        // has been created. The byte offsets used below depend on it.
        raw.Exec("PRAGMA page_size=4096");
        raw.Exec("CREATE TABLE settings(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)");
        for (int i = 0; i < 400; ++i) {
            raw.Exec("INSERT INTO settings VALUES('Car" + std::to_string(i) + "', 'int', 1)");
        }
    }
    std::string bytes = ReadBytes(path);
    // Overwrites bytes 4096 to 12287, which are pages 2 and 3. Page 1, with the header and the
    // schema, stays whole, so the file still opens as a database with the game's table and the
    // damage shows only when its content is read. The 400 rows make sure that those pages are in
    // use.
    for (size_t i = 4096; i < 3 * 4096 && i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(0xA5);
    WriteBytes(path, bytes);
}

const BrokenFile kBrokenFiles[] = {
    {"Garbage", [](const fs::path& path) { WriteBytes(path, GarbageBytes()); }},
    {"DamagedPages", MakeDamagedDatabase},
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
    // Taken before the opening, because afterwards a new database is at this path.
    const std::string bytes = ReadBytes(path);

    auto store = SettingsStoreFile::Open(path, log);

    std::vector<fs::path> broken = BrokenFiles();
    ASSERT_EQ(broken.size(), 1u);
    EXPECT_THAT(broken[0].filename().string(),
                MatchesRegex(R"(settings\.db\.broken-[0-9]{8}-[0-9]{6})"));
    // Compares inside EXPECT_TRUE, so that a failure prints the short message and not kilobytes of
    // binary data.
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
    // The positions used below follow from the sorting in BrokenFiles. This is an ASSERT because
    // the lines after it index the list.
    ASSERT_EQ(broken.size(), 3u);
    EXPECT_TRUE(ReadBytes(broken[0]) == GarbageBytes()) << "the moved file was changed";
    // The shared-memory index is SQLite's to rebuild; only the log holds data.
    EXPECT_EQ(broken[1], fs::path(broken[0].native() + "-shm"));
    EXPECT_EQ(broken[2], fs::path(broken[0].native() + "-wal"));
    EXPECT_EQ(ReadBytes(broken[2]), "old log");
    ExpectAWorkingStoreOnDisk(*store);
}

TEST_F(OpeningSettingsFile, AnUnreadableFileIsKeptAndTheMessageSaysPermissionDenied) {
    if (geteuid() == 0) GTEST_SKIP() << "file permissions do not bind the superuser";
    MakeGoodDatabase(path);
    fs::permissions(path, fs::perms::none);
    auto store = SettingsStoreFile::Open(path, log);
    // Permissions come back before the checks: the last one reads the database through a
    // connection of its own, which would be refused as well.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    ExpectAWorkingStoreInMemory(*store);
    EXPECT_THAT(log.lines().back().text, HasSubstr("Permission denied"));
    EXPECT_THAT(RawDatabase(path).Row("SELECT value FROM settings"), ElementsAre("1,2"));
}

TEST_F(OpeningSettingsFile, AReadOnlyFileIsKeptAndTheMessageSaysSo) {
    if (geteuid() == 0) GTEST_SKIP() << "file permissions do not bind the superuser";
    MakeGoodDatabase(path);
    fs::permissions(path, fs::perms::owner_read);
    auto store = SettingsStoreFile::Open(path, log);
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    ExpectAWorkingStoreInMemory(*store);
    EXPECT_THAT(log.lines().back().text, HasSubstr("read-only"));
}

TEST_F(OpeningSettingsFile, AFolderAtThePathIsLeftAloneAndTheGameRunsInMemory) {
    // The folder at the path is given a child, so that taking the folder away or replacing it
    // would be noticed.
    fs::create_directories(path / "keep");
    auto store = SettingsStoreFile::Open(path, log);
    EXPECT_TRUE(fs::is_directory(path / "keep"));
    ExpectAWorkingStoreInMemory(*store);
}

TEST_F(OpeningSettingsFile, AFileWhereAFolderShouldBeMeansTheGameRunsInMemory) {
    // "data" is a file, so the folders below it cannot be created and no database can be opened
    // there.
    WriteBytes(folder.path() / "data", "not a folder");
    path = folder.path() / "data" / "tarnwick" / "settings.db";
    auto store = SettingsStoreFile::Open(path, log);
    EXPECT_EQ(ReadBytes(folder.path() / "data"), "not a folder");
    ExpectAWorkingStoreInMemory(*store);
}

// Things at the path, or beside it where SQLite looks, that are no regular file.
struct NotAFile {
    const char* label;
    fs::path suffix;  // where the thing is, beside the path; empty for the path itself
    std::function<void(const fs::path&)> make;
};

void MakeFifo(const fs::path& at) {
    ASSERT_EQ(mkfifo(at.c_str(), 0644), 0);
}

const NotAFile kNotFiles[] = {
    {"Fifo", "", MakeFifo},
    {"Device", "", [](const fs::path& at) { fs::create_symlink("/dev/null", at); }},
    {"FifoAsItsJournal", "-journal", MakeFifo},
    {"FifoAsItsLog", "-wal", MakeFifo},
    {"FolderAsItsIndex", "-shm", [](const fs::path& at) { fs::create_directory(at); }},
};

void PrintTo(const NotAFile& thing, std::ostream* out) {
    *out << thing.label;
}

class NotARegularFile : public OpeningSettingsFile,
                        public ::testing::WithParamInterface<NotAFile> {};

INSTANTIATE_TEST_SUITE_P(Things, NotARegularFile, ::testing::ValuesIn(kNotFiles),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_P(NotARegularFile, IsRefusedAtOnceAndLeftAsItIs) {
    const NotAFile& thing = GetParam();
    // When the odd thing stands beside the path, the database itself is good, so a refusal can
    // only be about the neighbour. With an empty suffix the thing takes the path itself, and
    // nothing may be there first.
    if (!thing.suffix.empty()) MakeGoodDatabase(path);
    const fs::path at = path.native() + thing.suffix.native();
    thing.make(at);
    // fs::status follows links, so the link to /dev/null counts as a character device. Comparing
    // the type before and after shows that the thing was not replaced by a regular file.
    const fs::file_type type = fs::status(at).type();

    // Opening a FIFO can wait for another process at its other end, and here there is none. The
    // guard is set just before the opening and turns such a wait into a failed run.
    HangGuard guard;
    auto store = SettingsStoreFile::Open(path, log);

    EXPECT_EQ(fs::status(at).type(), type);
    ExpectAWorkingStoreInMemory(*store);
    EXPECT_THAT(log.lines().back().text, HasSubstr("not a regular file"));
}

// Leaves the file as a writer killed in the middle of a commit in rollback-journal mode does (a
// first open by earlier versions was such a writer): new pages already in the file, the old
// ones in a hot journal beside it. The files are copied while the transaction is open.
void LeaveHotJournal(const fs::path& path) {
    // The transaction runs in a scratch database, and only the copies get the real name. A journal
    // counts as hot when no process holds the lock that goes with it, and nobody holds one on the
    // copies.
    const fs::path scratch = path.native() + ".scratch";
    RawDatabase raw(scratch);
    raw.Exec("PRAGMA journal_mode=DELETE");
    raw.Exec("CREATE TABLE settings(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)");
    raw.Exec("INSERT INTO settings VALUES('CurrentCar', 'string', '1,2')");
    // The 300 inserts below carry some 150,000 bytes of text against a cache of two pages, so
    // SQLite has to write changed pages into the file early. Before that it saves the old pages in
    // the journal, and both are needed for the copies.
    raw.Exec("PRAGMA cache_size=2");
    raw.Exec("BEGIN");
    // More pages than the cache holds, so some are written to the file before the commit.
    for (int i = 0; i < 300; ++i) {
        raw.Exec("INSERT INTO settings VALUES('Car" + std::to_string(i) +
                 "', 'string', printf('%.500c', 'x'))");
    }
    raw.Exec("UPDATE settings SET value = '9,9' WHERE key = 'CurrentCar'");
    // Both copies have to be taken before the ROLLBACK below, which restores the scratch file and
    // removes its journal.
    fs::copy_file(scratch, path);
    fs::copy_file(scratch.native() + "-journal", path.native() + "-journal");
    raw.Exec("ROLLBACK");
}

TEST_F(OpeningSettingsFile, AHotJournalIsRolledBackAndTheGameGoesOnSavingToTheFile) {
    LeaveHotJournal(path);
    {
        // What earlier versions met: a look that may not write cannot roll it back.
        sqlite3* db = nullptr;
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        // Without extended codes the result would be a plain SQLITE_READONLY, which does not say
        // that a rollback is the reason. The assertion also confirms that LeaveHotJournal really
        // produced a hot journal.
        sqlite3_extended_result_codes(db, 1);
        ASSERT_EQ(sqlite3_exec(db, "SELECT count(*) FROM settings", nullptr, nullptr, nullptr),
                  SQLITE_READONLY_ROLLBACK);
        sqlite3_close(db);
    }

    auto store = SettingsStoreFile::Open(path, log);

    // The values from before the unfinished transaction are back: "1,2" and not "9,9", and no
    // "Car0", which had been inserted without a commit.
    EXPECT_EQ(store->GetString("CurrentCar"), "1,2");
    EXPECT_FALSE(store->HasKey("Car0"));
    EXPECT_FALSE(fs::exists(path.native() + "-journal"));
    ExpectAWorkingStoreOnDisk(*store);
    EXPECT_THAT(BrokenFiles(), IsEmpty());
    EXPECT_THAT(log.lines(), IsEmpty());
}

// Journals beside a good file that hold nothing to roll back.
const std::pair<const char*, std::string> kStrayJournals[] = {
    {"Garbage", GarbageBytes()},
    {"Empty", ""},
    {"ZeroedHeader", std::string(512, '\0') + "leftover"},
};

TEST_F(OpeningSettingsFile, AStrayJournalBesideAGoodFileDoesNotStopTheGameSaving) {
    for (const auto& [label, bytes] : kStrayJournals) {
        // Both modes are tried, because a file in rollback mode uses this very journal name for
        // itself, whereas a WAL file does not.
        for (bool wal : {true, false}) {
            SCOPED_TRACE(std::string(label) + (wal ? " beside a WAL file"
                                                   : " beside a file in "
                                                     "rollback mode"));
            // Each round starts from nothing, as a journal or log left by the previous round would
            // change the case under test.
            for (const char* suffix : {"", "-wal", "-shm", "-journal"})
                fs::remove(path.native() + suffix);
            {
                RawDatabase raw(path);
                raw.Exec(wal ? "PRAGMA journal_mode=WAL" : "PRAGMA journal_mode=DELETE");
                raw.Exec("CREATE TABLE settings(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)");
                raw.Exec("INSERT INTO settings VALUES('Garage0', 'int', 0)");
            }
            // Written after the raw connection has closed; in rollback mode that connection
            // creates and deletes a journal of the same name.
            WriteBytes(path.native() + "-journal", bytes);

            auto store = SettingsStoreFile::Open(path, log);

            EXPECT_EQ(store->GetInt("Garage0", -1), 0);
            ExpectAWorkingStoreOnDisk(*store);
            EXPECT_THAT(log.lines(), IsEmpty());
        }
    }
}

// Files that are kept as they are, and the run goes on in memory: not the game's, or the game's
// table in a shape that would refuse its writes.
struct KeptFile {
    // Names the case, followed by the statements that build the file, run in order, and a piece of
    // the message that tells the player why it was refused.
    const char* label;
    std::vector<std::string> sql;
    const char* says;
};

// The refused shapes would each harm a write. A required extra column without a default makes
// inserts fail, a REAL column turns the integer 1 into 1.0, and a primary key over both key and
// kind lets one key hold two rows.
const KeptFile kKeptFiles[] = {
    {"AnotherProgramsDatabase",
     {"CREATE TABLE customers(id INTEGER PRIMARY KEY, name TEXT)",
      "INSERT INTO customers(name) VALUES('Ada')"},
     "the table \"customers\""},
    {"TheGamesTableBesideAnother",
     {"CREATE TABLE settings(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)",
      "CREATE TABLE notes(text)"},
     "the table \"notes\""},
    {"AViewOfTheTable",
     {"CREATE TABLE settings(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)",
      "CREATE VIEW everything AS SELECT * FROM settings"},
     "the view \"everything\""},
    {"ATriggerThatAbortsWrites",
     {"CREATE TABLE settings(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)",
      "CREATE TRIGGER frozen BEFORE INSERT ON settings BEGIN SELECT RAISE(ABORT, 'no'); END"},
     "the trigger \"frozen\""},
    {"SomeoneElsesSettingsTable", {"CREATE TABLE settings(name, data)"}, "lacks a key"},
    {"AnExtraNotNullColumn",
     {"CREATE TABLE settings(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value, owner NOT NULL)"},
     "\"owner\" is NOT NULL"},
    {"ValuesOfOneType",
     {"CREATE TABLE settings(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value REAL)"},
     "\"value\" must have no type"},
    {"KeyThatIsNotThePrimaryKey",
     {"CREATE TABLE settings(key TEXT, kind TEXT NOT NULL, value)"},
     "\"key\" must be the TEXT primary key"},
    {"KeyOfKeyAndKind",
     {"CREATE TABLE settings(key TEXT, kind TEXT, value, PRIMARY KEY(key, kind))"},
     "\"kind\" must not be part of the primary key"},
    // Only a write shows this one. The file is in WAL mode already, so nothing at all is
    // written to it.
    {"ACheckThatRefusesFloats",
     {"PRAGMA journal_mode=WAL",
      "CREATE TABLE settings(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK(kind <> 'float'), "
      "value)"},
     "a trial write failed: CHECK constraint failed"},
};

void PrintTo(const KeptFile& file, std::ostream* out) {
    *out << file.label;
}

class KeptSettingsFile : public OpeningSettingsFile,
                         public ::testing::WithParamInterface<KeptFile> {};

INSTANTIATE_TEST_SUITE_P(Files, KeptSettingsFile, ::testing::ValuesIn(kKeptFiles),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_P(KeptSettingsFile, IsNeverWrittenToAndTheRunGoesOnInMemory) {
    {
        RawDatabase raw(path);
        for (const std::string& sql : GetParam().sql)
            raw.Exec(sql);
    }
    const std::string bytes = ReadBytes(path);

    auto store = SettingsStoreFile::Open(path, log);

    ExpectAWorkingStoreInMemory(*store);
    EXPECT_THAT(log.lines().back().text, HasSubstr(GetParam().says));
    // The store is closed before the comparison, so that anything it might write while closing is
    // caught too.
    store.reset();
    EXPECT_TRUE(ReadBytes(path) == bytes) << "the file was written to";
}

// A disk that fails under the file: the file is fine and is kept for the next start.
struct DiskFault {
    const char* label;
    FaultyDisk::Fault fault;
    const char* says;
};

const DiskFault kDiskFaults[] = {
    {"Full", FaultyDisk::Fault::Full, "database or disk is full"},
    {"BadSector", FaultyDisk::Fault::BadSector, "disk I/O error"},
};

void PrintTo(const DiskFault& fault, std::ostream* out) {
    *out << fault.label;
}

class FailingDisk : public OpeningSettingsFile, public ::testing::WithParamInterface<DiskFault> {};

INSTANTIATE_TEST_SUITE_P(Faults, FailingDisk, ::testing::ValuesIn(kDiskFaults),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_P(FailingDisk, KeepsTheFileSaysWhatIsWrongAndTheNextStartFindsTheProgress) {
    Open()->SetString("CurrentCar", "2,3");
    const std::string bytes = ReadBytes(path);
    // Comes after the first store has written and closed on the healthy disk, so the saved file is
    // whole and just the opening below meets the fault.
    FaultyDisk disk;
    disk.Set(GetParam().fault);
    {
        auto store = SettingsStoreFile::Open(path, log);
        ExpectAWorkingStoreInMemory(*store);
        EXPECT_THAT(log.lines().back().text, HasSubstr(GetParam().says));
    }
    // The disk recovers only after the first store has been destroyed, so closing the store is
    // covered by the fault as well.
    disk.Set(FaultyDisk::Fault::None);
    EXPECT_TRUE(ReadBytes(path) == bytes) << "the file was changed";

    // The first opening logged its error here. Clearing it lets the last check show that the
    // second opening is quiet.
    log.Clear();
    auto store = SettingsStoreFile::Open(path, log);
    EXPECT_EQ(store->GetString("CurrentCar"), "2,3");
    EXPECT_THAT(log.lines(), IsEmpty());
}

TEST_F(OpeningSettingsFile, AWriteOnADiskThatFilledUpIsLoggedAndTheNextOneLandsOnceThereIsRoom) {
    FaultyDisk disk;
    auto store = SettingsStoreFile::Open(path, log);
    // The opening succeeded on a healthy disk; from here on each write to an open file fails,
    // which is how a disk fills up in the middle of a run.
    disk.Set(FaultyDisk::Fault::Full);
    store->SetInt("Car1", 1);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_THAT(log.lines()[0].text,
                HasSubstr("could not save \"Car1\": database or disk is full"));

    disk.Set(FaultyDisk::Fault::None);
    // Sets the same value again. The store already answers 1 for this key, so one that skipped
    // unchanged values would leave the file without it.
    store->SetInt("Car1", 1);
    EXPECT_EQ(store->GetInt("Car1"), 1);
    EXPECT_THAT(RawDatabase(path).Row("SELECT value FROM settings WHERE key = 'Car1'"),
                ElementsAre("1"));
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(OpeningSettingsFile, ControlCharactersInThePathAreEscapedInTheMessage) {
    path = folder.path() / "set\ntings\x1b[2J.db";
    // A folder at the path makes the opening fail, which is the simplest way to get a message that
    // contains the path.
    fs::create_directories(path);
    auto store = SettingsStoreFile::Open(path, log);
    ExpectAWorkingStoreInMemory(*store);
    EXPECT_THAT(log.lines().back().text, HasSubstr("set\\x0atings\\x1b[2J.db"));
}

TEST_F(OpeningSettingsFile, AFileHeldByAnotherProgramIsNotMistakenForABrokenOne) {
    {
        RawDatabase raw(path);
        raw.Exec("CREATE TABLE settings(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)");
        raw.Exec("INSERT INTO settings VALUES('CurrentCar', 'string', '3,1')");
    }
    RawDatabase holder(path);
    // This file is in rollback mode, where an exclusive lock keeps out readers too. The store
    // cannot look at the content at all, unlike under the WAL lock used earlier, and must not take
    // that for damage.
    holder.Exec("PRAGMA locking_mode=EXCLUSIVE");
    holder.Exec("BEGIN EXCLUSIVE");

    auto store = SettingsStoreFile::Open(path, log);

    EXPECT_THAT(holder.Row("SELECT value FROM settings"), ElementsAre("3,1"));
    ExpectAWorkingStoreInMemory(*store);
}

// ---- What a run can and cannot keep -------------------------------------------------------

bool Beside(const fs::path& path, const char* suffix) {
    return fs::exists(path.native() + suffix);
}

TEST_F(OpeningSettingsFile, AGameClosedCleanlyLeavesNoLogOrIndexBesideItsFile) {
    {
        auto store = SettingsStoreFile::Open(path, log);
        for (int i = 0; i < 300; ++i)
            store->SetInt("Car" + std::to_string(i), 1);
        store->SetString("CurrentCar", "3,-1");
    }
    EXPECT_FALSE(Beside(path, "-wal"));
    EXPECT_FALSE(Beside(path, "-shm"));
    RawDatabase raw(path);
    // "CurrentCar" does not begin with "Car", so it is not counted and the number is the 300 from
    // the loop.
    EXPECT_THAT(raw.Row("SELECT count(*) FROM settings WHERE key LIKE 'Car%'"), ElementsAre("300"));
    EXPECT_THAT(log.lines(), IsEmpty());
}

// A level's writes come in a burst (a sale); in the pause after it the log is copied back and
// cut to nothing, so it never grows with play, and a small disk never fills with it.
TEST_F(OpeningSettingsFile, TheLogIsCutToNothingOnceTheWritesPause) {
    auto store = SettingsStoreFile::Open(path, log);
    const fs::path wal = path.native() + "-wal";
    std::vector<std::uintmax_t> afterEachPause;
    for (int level = 0; level < 3; ++level) {
        for (int i = 0; i < 200; ++i)
            store->SetFloat("PlayerBalance", static_cast<float>(level * 1000 + i));
        // Makes sure that the burst did leave something in the log; a log that was empty all along
        // would make the check after the pause worthless.
        ASSERT_GT(fs::file_size(wal), 0u);
        // The pause: waited out by watching the file, with time to spare for a loaded machine.
        for (int tries = 0; tries < 200 && fs::file_size(wal) > 0; ++tries)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // The wait ends after 200 tries of 50 milliseconds, or ten seconds, and the size is
        // recorded either way. A log that was not cut appears as a number above zero.
        afterEachPause.push_back(fs::file_size(wal));
    }
    EXPECT_THAT(afterEachPause, Each(0u));
    // The last write of the last round is 2 * 1000 + 199 = 2199. Reading it over another
    // connection shows that cutting the log did not lose the newest value.
    EXPECT_EQ(
        RawDatabase(path).Double("SELECT value FROM settings WHERE key = ?1", "PlayerBalance"),
        2199.0);
}

// What a run cannot write but can read shows the saved game; the run says once that its
// progress will not be kept, and the file is left exactly as it was.
struct UnwritableFile {
    const char* label;
    // Is given the disk as well as the path, since one of the cases spoils the disk and leaves the
    // file alone. It runs on a good database that already exists.
    std::function<void(const fs::path& path, FaultyDisk& disk)> make;
    const char* says;
};

const UnwritableFile kUnwritableFiles[] = {
    {"ADiskThatIsFull",
     [](const fs::path&, FaultyDisk& disk) { disk.Set(FaultyDisk::Fault::Full); },
     "database or disk is full"},
    {"AnotherTableBesideTheGames",
     [](const fs::path& path, FaultyDisk&) { RawDatabase(path).Exec("CREATE TABLE notes(text)"); },
     "the table \"notes\""},
    {"ALinkToTheSave",
     [](const fs::path& path, FaultyDisk&) {
         // The link holds just the file name, which is resolved in the folder of the link itself,
         // so it leads to the renamed save beside it.
         fs::rename(path, path.native() + ".real");
         fs::create_symlink(path.filename().native() + ".real", path);
     },
     "it is a symbolic link, not a regular file"},
};

void PrintTo(const UnwritableFile& file, std::ostream* out) {
    *out << file.label;
}

class UnwritableSettingsFile : public OpeningSettingsFile,
                               public ::testing::WithParamInterface<UnwritableFile> {};

INSTANTIATE_TEST_SUITE_P(Files, UnwritableSettingsFile, ::testing::ValuesIn(kUnwritableFiles),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_P(UnwritableSettingsFile, ShowsTheSavedGameAndSaysOnceThatNothingWillBeKept) {
    MakeGoodDatabase(path);
    FaultyDisk disk;
    GetParam().make(path, disk);
    const std::string bytes = ReadBytes(path);

    auto store = SettingsStoreFile::Open(path, log);
    // The fault is gone before the first write, yet the file must remain unchanged. The decision
    // not to save is made at opening and holds for the whole run.
    disk.Set(FaultyDisk::Fault::None);

    EXPECT_EQ(store->GetString("CurrentCar"), "1,2");
    EXPECT_EQ(store->saving(), SettingsStore::Saving::NotThisRun);
    // The new value is answered for the rest of the run although it will not be saved, so the game
    // sees its own changes.
    store->SetString("CurrentCar", "4,0");
    EXPECT_EQ(store->GetString("CurrentCar"), "4,0");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_THAT(log.lines()[0].text, HasSubstr(GetParam().says));
    EXPECT_THAT(
        log.lines()[0].text,
        HasSubstr("the saved game is shown, but the progress of this run will not be kept"));
    // Closing is part of what must not write, so the comparison waits until it is done.
    store.reset();
    EXPECT_TRUE(ReadBytes(path) == bytes) << "the file was written to";
    EXPECT_THAT(BrokenFiles(), IsEmpty());
}

// A read that fails once while the file is checked is no sign of a broken file.
TEST_F(OpeningSettingsFile, AReadErrorDuringTheCheckIsLookedAtAgainAndTheFileKept) {
    {
        RawDatabase raw(path);
        raw.Exec("CREATE TABLE settings(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)");
        // Enough rows to spread the table beyond the first page; OneBadRead lets the first 4096
        // bytes pass and would otherwise have nothing to hit.
        for (int i = 0; i < 400; ++i)
            raw.Exec("INSERT INTO settings VALUES('Car" + std::to_string(i) + "', 'int', 1)");
        raw.Exec("INSERT INTO settings VALUES('CurrentCar', 'string', '1,2')");
    }
    FaultyDisk disk;
    // Set after the raw connection has built the file, so that the one failure is spent on the
    // store's reading.
    disk.Set(FaultyDisk::Fault::OneBadRead);

    auto store = SettingsStoreFile::Open(path, log);

    EXPECT_THAT(BrokenFiles(), IsEmpty());
    EXPECT_EQ(store->GetString("CurrentCar"), "1,2");
    EXPECT_EQ(store->GetInt("Car399"), 1);
    ExpectAWorkingStoreOnDisk(*store);
    EXPECT_THAT(log.lines(), IsEmpty());
}

TEST_F(OpeningSettingsFile, ASecondCopyOfTheGameOnTheFileIsRefusedAndTheFirstGoesOn) {
    auto first = SettingsStoreFile::Open(path, log);
    first->SetFloat("PlayerBalance", 500.0f);

    std::string refusal;
    // A second opening gives no store at all, not one in memory, and the reason goes to the
    // caller's string. The log stays empty, as the last line of the test checks.
    EXPECT_EQ(SettingsStoreFile::Open(path, log, &refusal), nullptr);
    EXPECT_THAT(refusal, HasSubstr(path.string() + ": another copy of the game has it open"));
    EXPECT_EQ(refusal.find('\n'), std::string::npos);

    first->SetString("CurrentCar", "0,-1");
    EXPECT_EQ(first->GetFloat("PlayerBalance"), 500.0f);
    // Closing the first store lets go of the file; the next opening depends on that.
    first.reset();
    refusal.clear();
    auto next = SettingsStoreFile::Open(path, log, &refusal);
    ASSERT_NE(next, nullptr) << refusal;
    EXPECT_EQ(next->GetString("CurrentCar"), "0,-1");
    EXPECT_THAT(log.lines(), IsEmpty());
}

// The lock goes with the process, however it ends: a killed game never locks the player out.
TEST_F(OpeningSettingsFile, AKilledCopyLetsGoOfTheFile) {
    // Through this pipe the child reports that it has the file open. Without it the parent could
    // try first and be the one that gets the file.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child must not return into the test framework, or two processes would go on running the
    // tests and reporting. It therefore leaves through _exit, which runs no destructors and keeps
    // the parent's folder from being deleted.
    if (child == 0) {
        CapturingLog quiet;
        auto store = SettingsStoreFile::Open(path, quiet);
        char byte = store ? 1 : 0;
        if (write(ready[1], &byte, 1) != 1) _exit(2);
        // Holds the store open until the parent's signal ends the process.
        pause();
        _exit(0);
    }
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    // A zero byte means that the child got no store; the refusal checked below would then have no
    // cause.
    ASSERT_EQ(byte, 1);
    std::string refusal;
    EXPECT_EQ(SettingsStoreFile::Open(path, log, &refusal), nullptr);
    // SIGKILL cannot be caught, so no destructor closes the store. Whatever frees the file now is
    // done by the system.
    kill(child, SIGKILL);
    // Waits until the process is really gone, since its hold on the file lasts until then; opening
    // right after kill could still be refused.
    waitpid(child, nullptr, 0);
    close(ready[0]);
    close(ready[1]);

    refusal.clear();
    auto store = SettingsStoreFile::Open(path, log, &refusal);
    ASSERT_NE(store, nullptr) << refusal;
    ExpectAWorkingStoreOnDisk(*store);
}

TEST_F(OpeningSettingsFile, AValueTooLargeForAnyTheGameWritesIsDroppedWithOneLine) {
    MakeGoodDatabase(path);
    // SQL's printf builds the text of ten million characters inside SQLite, so the statement stays
    // short. "Car3" is added after it to show that loading goes on past the dropped row.
    RawDatabase(path).Exec(
        "INSERT INTO settings VALUES('CarColors3', 'string', printf('%.*c', 10000000, 'x')), "
        "('Car3', 'int', 1)");

    auto store = SettingsStoreFile::Open(path, log);

    EXPECT_FALSE(store->HasKey("CarColors3"));
    EXPECT_EQ(store->GetInt("Car3"), 1);
    EXPECT_EQ(store->GetString("CurrentCar"), "1,2");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_THAT(log.lines()[0].text,
                HasSubstr("\"CarColors3\" holds 10000000 bytes, more than the 65536 a saved value "
                          "may have; it is dropped"));
    // Closed first, and then the file is asked: the oversized row has been deleted from it too,
    // and is not merely left out of the store's answers.
    store.reset();
    EXPECT_THAT(RawDatabase(path).Row("SELECT count(*) FROM settings WHERE key = 'CarColors3'"),
                ElementsAre("0"));
}

// A read lock of the log that cannot be let go of stays held, and SQLite, left to itself, tries
// a read of the log a hundred times, sleeping ten seconds in all, inside one call of the frame.
// The store's calls sleep no longer than its patience, what the game sets is answered, the
// trouble is said in at most one line, and the next start finds the game.
TEST_F(OpeningSettingsFile, AReadLockThatCannotBeLetGoOfHoldsNoCallPastItsPatience) {
    FaultyDisk disk;
    auto store = SettingsStoreFile::Open(path, log);
    // Written while the locks still work. It is the value that the next opening has to find after
    // all the trouble.
    store->SetString("CurrentCar", "0,-1");
    HangGuard guard;
    disk.Set(FaultyDisk::Fault::StuckReadLock);
    // Brought to microseconds, the unit in which TakeSlept reports.
    const int64_t patience =
        std::chrono::duration_cast<std::chrono::microseconds>(PatientVfs::kPatience).count();
    int64_t longestSleep = 0;
    for (int i = 0; i < 200; ++i) {
        // Throws away sleeps from before this call and makes sure that this thread is the one
        // being measured.
        disk.TakeSlept();
        // The 200 writes go round 50 keys, so most of them replace a value: at i = 120 it is
        // "Car20" that becomes 120. The read below must return it at once, saved or not.
        store->SetInt("Car" + std::to_string(i % 50), i);
        // Takes the longest single call and not the sum. Set and Get are measured apart, because a
        // frame can make either of them and each has to keep within the patience.
        longestSleep = std::max(longestSleep, disk.TakeSlept());
        ASSERT_EQ(store->GetInt("Car" + std::to_string(i % 50), -1), i);
        longestSleep = std::max(longestSleep, disk.TakeSlept());
    }
    EXPECT_LE(longestSleep, patience);
    EXPECT_LE(log.lines().size(), 1u);
    store.reset();
    // The stuck lock may have left one line, and that is allowed; only the value matters from here
    // on.
    log.Clear();
    auto next = SettingsStoreFile::Open(path, log);
    EXPECT_EQ(next->GetString("CurrentCar"), "0,-1");
}

TEST(SettingsStoreFileTest, BrokenPathCarriesTheLocalTimeAndNeverReusesAName) {
    TempFolder folder;
    fs::path path = folder.path() / "settings.db";
    std::tm local{};
    // The fields count from different bases: years from 1900, so 2024 is 124, and months from 0,
    // so 2 is March and appears as "03" in the name.
    local.tm_year = 2024 - 1900;
    local.tm_mon = 2;
    local.tm_mday = 5;
    local.tm_hour = 7;
    local.tm_min = 8;
    local.tm_sec = 9;
    // Lets mktime work out whether daylight saving applies. The time is made from local fields and
    // turned back into local fields, so the expected name holds in any time zone.
    local.tm_isdst = -1;
    std::time_t when = std::mktime(&local);

    fs::path first = SettingsStoreFile::BrokenPath(path, when);
    EXPECT_EQ(first, folder.path() / "settings.db.broken-20240305-070809");
    // Puts a file under the first name. The same second then leads to the "-2" name, so two broken
    // files from one moment do not overwrite each other.
    WriteBytes(first, "earlier");
    fs::path second = SettingsStoreFile::BrokenPath(path, when);
    EXPECT_EQ(second, folder.path() / "settings.db.broken-20240305-070809-2");
}

}  // namespace
}  // namespace tarnwick
