#include "app/AssetsFolder.h"
#include "SourceAssets.h"

namespace tarnwick {

namespace fs = std::filesystem;

fs::path AssetsFolder::For(const fs::path& program) {
    std::error_code error;
    const fs::path installed = program.parent_path().parent_path() / "share" / "tarnwick";
    if (!program.empty() && fs::is_directory(installed, error)) return installed;
    return Built();
}

fs::path AssetsFolder::OfThisProgram() {
    std::error_code error;
    // The link names the program itself, wherever it was started from and under any name.
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    return For(error ? fs::path() : program);
}

fs::path AssetsFolder::Built() {
    return TARNWICK_ASSETS_DIR;
}

}  // namespace tarnwick
