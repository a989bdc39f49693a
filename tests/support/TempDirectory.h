/*
 * Gives a test its own folder for the lifetime of one object and builds paths inside it with the
 * slash operator.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

namespace tarnwick {

// A fresh folder under the system's temporary directory, removed with everything in it.
class TempDirectory {
public:
    TempDirectory() {
        // A mutable string, since mkdtemp writes the unique name over the six X characters.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tarnwick-test-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    // A copy would have both destructors deleting the same folder.
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;
    ~TempDirectory() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

}  // namespace tarnwick
