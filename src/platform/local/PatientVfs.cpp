#include "platform/local/PatientVfs.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>

namespace tarnwick {

namespace {

using Clock = std::chrono::steady_clock;

// The deadline of the store call under way on this thread, if any: a thread's own, so the
// checkpoint thread's calls and the frame thread's never shorten each other's.
thread_local Clock::time_point tDeadline = Clock::time_point::max();

sqlite3_vfs* Base(sqlite3_vfs* vfs) {
    return static_cast<sqlite3_vfs*>(vfs->pAppData);
}

}  // namespace

PatientVfs::Call::Call() : outermost_(tDeadline == Clock::time_point::max()) {
    if (outermost_) tDeadline = Clock::now() + kPatience;
}

PatientVfs::Call::~Call() {
    if (outermost_) tDeadline = Clock::time_point::max();
}

PatientVfs::PatientVfs() : vfs_(std::make_unique<sqlite3_vfs>()) {
    sqlite3_vfs* base = sqlite3_vfs_find(nullptr);
    name_ = "tarnwick-patient-" + std::to_string(reinterpret_cast<std::uintptr_t>(this));
    // Everything of the default, which each of its calls is handed back to; only the sleep is
    // this one's, and it finds the default through pAppData.
    *vfs_ = *base;
    vfs_->zName = name_.c_str();
    vfs_->pNext = nullptr;
    vfs_->pAppData = base;
    vfs_->xSleep = &PatientVfs::Sleep;
    // Calls that take the file system itself go to the default with the default.
    vfs_->xOpen = [](sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags,
                     int* out) { return Base(vfs)->xOpen(Base(vfs), name, file, flags, out); };
    vfs_->xDelete = [](sqlite3_vfs* vfs, const char* name, int sync) {
        return Base(vfs)->xDelete(Base(vfs), name, sync);
    };
    vfs_->xAccess = [](sqlite3_vfs* vfs, const char* name, int flags, int* out) {
        return Base(vfs)->xAccess(Base(vfs), name, flags, out);
    };
    vfs_->xFullPathname = [](sqlite3_vfs* vfs, const char* name, int size, char* out) {
        return Base(vfs)->xFullPathname(Base(vfs), name, size, out);
    };
    vfs_->xDlOpen = [](sqlite3_vfs* vfs, const char* name) {
        return Base(vfs)->xDlOpen(Base(vfs), name);
    };
    vfs_->xDlError = [](sqlite3_vfs* vfs, int size, char* out) {
        Base(vfs)->xDlError(Base(vfs), size, out);
    };
    vfs_->xDlSym = [](sqlite3_vfs* vfs, void* handle, const char* symbol) {
        return Base(vfs)->xDlSym(Base(vfs), handle, symbol);
    };
    vfs_->xDlClose = [](sqlite3_vfs* vfs, void* handle) { Base(vfs)->xDlClose(Base(vfs), handle); };
    vfs_->xRandomness = [](sqlite3_vfs* vfs, int size, char* out) {
        return Base(vfs)->xRandomness(Base(vfs), size, out);
    };
    vfs_->xCurrentTime = [](sqlite3_vfs* vfs, double* out) {
        return Base(vfs)->xCurrentTime(Base(vfs), out);
    };
    vfs_->xGetLastError = [](sqlite3_vfs* vfs, int size, char* out) {
        return Base(vfs)->xGetLastError ? Base(vfs)->xGetLastError(Base(vfs), size, out) : 0;
    };
    if (base->iVersion >= 2 && base->xCurrentTimeInt64) {
        vfs_->xCurrentTimeInt64 = [](sqlite3_vfs* vfs, sqlite3_int64* out) {
            return Base(vfs)->xCurrentTimeInt64(Base(vfs), out);
        };
    }
    // Tests of system calls reach the default's own.
    vfs_->iVersion = std::min(base->iVersion, 2);
    sqlite3_vfs_register(vfs_.get(), 0);
}

PatientVfs::~PatientVfs() {
    sqlite3_vfs_unregister(vfs_.get());
}

int PatientVfs::Sleep(sqlite3_vfs* vfs, int microseconds) {
    if (tDeadline == Clock::time_point::max()) return Base(vfs)->xSleep(Base(vfs), microseconds);
    const auto left =
        std::chrono::duration_cast<std::chrono::microseconds>(tDeadline - Clock::now()).count();
    if (left <= 0) return microseconds;
    const int slept = static_cast<int>(std::min<int64_t>(microseconds, left));
    Base(vfs)->xSleep(Base(vfs), slept);
    return microseconds;
}

}  // namespace tarnwick
