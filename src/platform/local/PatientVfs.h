#pragma once

#include <chrono>
#include <memory>
#include <string>

struct sqlite3_vfs;

namespace tarnwick {

// SQLite's default file system as it is when this is made, in every way but its sleeps: while
// a store call is under way on a thread (a Call lives there), SQLite sleeps no further than the
// call's deadline, and past it not at all. A lock that can never be had (one the system failed
// to let go of) then fails the call within the deadline, where SQLite alone would try a read of
// the log a hundred times, ten seconds each time, and hold the frame. Registered under a name of
// its own for as long as it lives; connections opened with that name must close first.
class PatientVfs {
public:
    static constexpr std::chrono::milliseconds kPatience{1000};

    // While it lives, SQLite's sleeps on this thread end by kPatience from now (an outer Call's
    // deadline holds for the calls within it).
    class Call {
    public:
        Call();
        ~Call();
        Call(const Call&) = delete;
        Call& operator=(const Call&) = delete;

    private:
        bool outermost_;
    };

    PatientVfs();
    ~PatientVfs();
    PatientVfs(const PatientVfs&) = delete;
    PatientVfs& operator=(const PatientVfs&) = delete;

    // The name to open connections with.
    const char* name() const { return name_.c_str(); }

private:
    static int Sleep(sqlite3_vfs* vfs, int microseconds);

    std::string name_;
    std::unique_ptr<sqlite3_vfs> vfs_;
};

}  // namespace tarnwick
