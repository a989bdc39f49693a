#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace tarnwick {

// Every file the game reads or writes is opened here. Only a regular file is opened: a FIFO, a
// socket, a device or a folder at the name is refused at once, never waited on. A file the game
// writes is never reached through a symbolic link at its name, so nothing the game writes lands
// in a file somebody pointed the name at. A refusal's reason is one short clause ("it is a FIFO,
// not a regular file"), for the caller's line naming the file.
class FileOpener {
public:
    // Larger files are refused unread, whatever the caller asked for.
    static constexpr std::size_t kMostBytes = std::size_t{256} << 20;

    // An open file, closed when it goes.
    class File {
    public:
        File() = default;
        File(File&& other) noexcept;
        File& operator=(File&& other) noexcept;
        File(const File&) = delete;
        File& operator=(const File&) = delete;
        ~File();

        explicit operator bool() const { return fd_ >= 0; }
        int fd() const { return fd_; }
        // Writes all of the bytes; false when the disk refused some (then `reason` says why).
        bool Write(std::string_view bytes, std::string& reason);
        // Closes now; false when the last writes could not be kept.
        bool Close(std::string& reason);

    private:
        friend class FileOpener;
        explicit File(int fd) : fd_(fd) {}
        int fd_ = -1;
    };

    // For reading: the name may be a link to a regular file.
    static File ForReading(const std::filesystem::path& path, std::string& reason);
    // For writing at its end, made when missing.
    static File ForAppending(const std::filesystem::path& path, std::string& reason);
    // Made anew; refused when anything is at the name already.
    static File ForNewFile(const std::filesystem::path& path, std::string& reason);
    // Emptied, or made when missing.
    static File ForReplacing(const std::filesystem::path& path, std::string& reason);

    // The whole file in one read; refused past `mostBytes`. Bytes is a std::string or a
    // std::vector of bytes.
    template <class Bytes>
    static bool ReadWhole(const std::filesystem::path& path, Bytes& bytes, std::string& reason,
                          std::size_t mostBytes = kMostBytes) {
        std::size_t size = 0;
        File file = OpenSized(path, size, mostBytes, reason);
        if (!file) return false;
        bytes.resize(size);
        std::size_t got = 0;
        if (!ReadInto(file, reinterpret_cast<char*>(bytes.data()), size, got, reason)) return false;
        bytes.resize(got);
        return true;
    }

    // What is at the name when it is not a regular file ("a FIFO", "a folder"...); empty for a
    // regular file or nothing. Links are not followed.
    static std::string NotRegular(const std::filesystem::path& path);

private:
    static File Open(const std::filesystem::path& path, int flags, std::string& reason);
    static File OpenSized(const std::filesystem::path& path, std::size_t& size,
                          std::size_t mostBytes, std::string& reason);
    static bool ReadInto(const File& file, char* into, std::size_t size, std::size_t& got,
                         std::string& reason);
};

}  // namespace tarnwick
