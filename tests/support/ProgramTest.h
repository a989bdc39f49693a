/*
 * Runs the built program as a child process in a temporary folder and hands back its exit code and
 * output. RunWith forks and passes the arguments straight to the program, while Run hands one
 * string to the shell. Both leave out.txt and err.txt in the folder, where ProgramRun reads them
 * back. The folder lasts for the whole test, so data left by one run is there for the next.
 */
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/local/SqliteSettingsStore.h"
#include "support/ProgramRun.h"
#include "support/TempDirectory.h"
#include "testing/CapturingLog.h"

namespace tarnwick {

using Outcome = ProgramRun;

// Runs the built program in its own folder with the arguments given (paths the tests make).
class ProgramTest : public ::testing::Test {
protected:
    // Runs the program with these arguments exactly as given, no shell between, with the
    // environment changed by "NAME=value" (set) and "NAME" (unset) entries.
    Outcome RunWith(const std::vector<std::string>& arguments,
                    const std::vector<std::string>& environment = {}) {
        // argv borrows the strings' own buffers, and execv needs the closing null.
        std::vector<char*> argv{const_cast<char*>(TARNWICK_BINARY)};
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        const std::string out = (folder / "out.txt").string();
        const std::string err = (folder / "err.txt").string();
        const std::string data = (folder / "data").string();
        pid_t child = fork();
        if (child == 0) {
            if (chdir(folder.path().c_str()) != 0) _exit(126);
            setenv("XDG_DATA_HOME", data.c_str(), 1);
            // These come after XDG_DATA_HOME is set, so an entry can replace or unset it. Only the
            // first equals sign splits: A=b=c sets A to b=c.
            for (const std::string& change : environment) {
                const std::size_t equals = change.find('=');
                if (equals == std::string::npos) {
                    unsetenv(change.c_str());
                } else {
                    setenv(change.substr(0, equals).c_str(), change.substr(equals + 1).c_str(), 1);
                }
            }
            dup2(open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 1);
            dup2(open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 2);
            execv(TARNWICK_BINARY, argv.data());
            // Reached only when execv fails; _exit keeps the child from running the test process's
            // exit handlers or flushing its copied buffers.
            _exit(127);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return ProgramRun::Collect(folder.path(), status);
    }

    Outcome Run(const std::string& arguments) { return ProgramRun::In(folder.path(), arguments); }

    std::unique_ptr<SqliteSettingsStore> OpenStore(const std::filesystem::path& file) {
        auto opened = SqliteSettingsStore::Open(file, log);
        EXPECT_TRUE(opened.store) << opened.error;
        // A member of a local is not moved on return by itself, and a unique_ptr cannot be copied.
        return std::move(opened.store);
    }

    TempDirectory folder;
    CapturingLog log;
};

}  // namespace tarnwick
