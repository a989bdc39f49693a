// A settings file holding the input: opened as at start-up, then one read and one write.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "platform/local/SqliteSettingsStore.h"
#include "testing/CapturingLog.h"

namespace {

// A folder of this process's own, in memory where the system offers it, gone at exit.
class Scratch {
public:
    Scratch() {
        const std::filesystem::path shm = "/dev/shm";
        std::error_code ignored;
        const auto base = std::filesystem::is_directory(shm, ignored)
                              ? shm
                              : std::filesystem::temp_directory_path();
        folder_ = base / ("tarnwick-fuzz-settings-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder_);
    }
    ~Scratch() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    const std::filesystem::path& folder() const { return folder_; }

private:
    std::filesystem::path folder_;
};

// The file and whatever SQLite left beside it.
void Clear(const std::filesystem::path& folder) {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored))
        std::filesystem::remove_all(entry.path(), ignored);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tarnwick;
    static const Scratch scratch;
    const std::filesystem::path file = scratch.folder() / "settings.db";
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    CapturingLog log;
    {
        SqliteSettingsStore::Opened opened = SqliteSettingsStore::Open(file, log);
        if (opened.store) {
            (void)opened.store->GetString("CurrentCar");
            opened.store->SetInt("Garage0", 0);
            (void)opened.store->GetInt("Garage0", -1);
        }
    }
    Clear(scratch.folder());
    return 0;
}
