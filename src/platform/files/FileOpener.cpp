/*
 * Opens files and refuses whatever is not a regular file. The public ways of opening differ mainly
 * in their flags and share Open, which checks the type on the opened descriptor and not on the
 * name, so the answer holds for the very file that is then used. OpenSized adds a size limit, and
 * ReadInto reads up to the size it found. A File owns its descriptor and closes it when destroyed;
 * an empty File means failure, with the cause in reason.
 */
#include "platform/files/FileOpener.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace tarnwick {

namespace {

constexpr int kReading = O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
// Writing refuses a symbolic link as the last part of the path, while reading follows it.
// O_CLOEXEC keeps the descriptor from programs started later, and O_NOCTTY keeps a terminal at the
// name from becoming the process's controlling one.
constexpr int kWriting = O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
// Applies only when the open creates the file, and the umask may take bits away.
constexpr mode_t kFileMode = 0644;

std::string TypeOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISLNK(mode)) return "a symbolic link";
    return "something else";
}

std::string NotARegularFile(const std::string& type) {
    return "it is " + type + ", not a regular file";
}

}  // namespace

// -1 stands for no descriptor. The source gives its own up, so that only one File closes it.
FileOpener::File::File(File&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FileOpener::File& FileOpener::File::operator=(File&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

FileOpener::File::~File() {
    if (fd_ >= 0) close(fd_);
}

bool FileOpener::File::Write(std::string_view bytes, std::string& reason) {
    while (!bytes.empty()) {
        const ssize_t written = write(fd_, bytes.data(), bytes.size());
        // A signal came before anything was written, so the same bytes are tried again.
        if (written < 0 && errno == EINTR) continue;
        // errno tells the cause only for a negative result. Zero counts as failure too, since
        // trying on could loop forever.
        if (written <= 0) {
            reason = written < 0 ? std::strerror(errno) : "nothing could be written";
            return false;
        }
        // write may take only part of the bytes; the loop goes on with the rest.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool FileOpener::File::Close(std::string& reason) {
    // Given up before close answers, so the destructor cannot close the number a second time, when
    // it may already belong to another file.
    const int fd = std::exchange(fd_, -1);
    if (fd >= 0 && close(fd) != 0) {
        reason = std::strerror(errno);
        return false;
    }
    return true;
}

std::string FileOpener::NotRegular(const std::filesystem::path& path) {
    struct stat status {};
    // lstat looks at a link itself, not at its target. A name that cannot be examined gives an
    // empty string like a regular file does, and Open then falls back on the system's error text.
    if (lstat(path.c_str(), &status) != 0 || S_ISREG(status.st_mode)) return "";
    return TypeOf(status.st_mode);
}

FileOpener::File FileOpener::Open(const std::filesystem::path& path, int flags,
                                  std::string& reason) {
    const int fd = open(path.c_str(), flags, kFileMode);
    if (fd < 0) {
        // Saved at once, because the lstat inside NotRegular may change errno.
        const int cause = errno;
        // A link (ELOOP with O_NOFOLLOW) or a FIFO nobody reads (ENXIO) says better what it is.
        const std::string type = (flags & O_NOFOLLOW) != 0 ? NotRegular(path) : "";
        reason = type.empty() ? std::strerror(cause) : NotARegularFile(type);
        return File();
    }
    // From here the File owns the descriptor, so the early returns below close it.
    File file(fd);
    struct stat status {};
    if (fstat(fd, &status) != 0) {
        reason = std::strerror(errno);
        return File();
    }
    if (!S_ISREG(status.st_mode)) {
        reason = NotARegularFile(TypeOf(status.st_mode));
        return File();
    }
    // Only needed to open a FIFO without waiting; a regular file is read and written in full.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return file;
}

FileOpener::File FileOpener::ForReading(const std::filesystem::path& path, std::string& reason) {
    return Open(path, kReading, reason);
}

FileOpener::File FileOpener::ForAppending(const std::filesystem::path& path, std::string& reason) {
    return Open(path, kWriting | O_APPEND, reason);
}

FileOpener::File FileOpener::ForNewFile(const std::filesystem::path& path, std::string& reason) {
    // With O_CREAT, O_EXCL makes the open fail when the name already exists.
    return Open(path, kWriting | O_EXCL, reason);
}

FileOpener::File FileOpener::ForReplacing(const std::filesystem::path& path, std::string& reason) {
    File file = Open(path, kWriting, reason);
    // Emptied only once it is known to be a regular file of its own name.
    if (file && ftruncate(file.fd(), 0) != 0) {
        reason = std::strerror(errno);
        return File();
    }
    return file;
}

FileOpener::File FileOpener::OpenSized(const std::filesystem::path& path, std::size_t& size,
                                       std::size_t mostBytes, std::string& reason) {
    File file = ForReading(path, reason);
    struct stat status {};
    if (file && fstat(file.fd(), &status) != 0) {
        reason = std::strerror(errno);
        return File();
    }
    if (!file) return file;
    const auto bytes = static_cast<unsigned long long>(status.st_size);
    // A caller can lower the limit but not raise it above kMostBytes.
    const std::size_t most = std::min(mostBytes, kMostBytes);
    if (bytes > most) {
        reason = "it is " + std::to_string(bytes) + " bytes, more than the " +
                 std::to_string(most) + " a file of its kind may be";
        return File();
    }
    // Set only on success, and true only for this moment: the file may still change before it is
    // read.
    size = static_cast<std::size_t>(bytes);
    return file;
}

// got tells how many bytes arrived, also after a failure, and can be less than size. A file that
// has grown is read only up to size.
bool FileOpener::ReadInto(const File& file, char* into, std::size_t size, std::size_t& got,
                          std::string& reason) {
    got = 0;
    while (got < size) {
        const ssize_t read = ::read(file.fd(), into + got, size - got);
        if (read < 0 && errno == EINTR) continue;
        if (read < 0) {
            reason = std::strerror(errno);
            return false;
        }
        // A file cut short while it was read gives what it still held.
        if (read == 0) break;
        got += static_cast<std::size_t>(read);
    }
    return true;
}

}  // namespace tarnwick
