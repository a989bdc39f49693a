#pragma once

#include <cstdio>
#include <cstdlib>

namespace tarnwick {

// The content file a target's input stands for. A fuzzing program is built for one file; the
// replaying build makes one program for all the targets of a source, and each test names its
// file in the environment (fuzz/CMakeLists.txt).
class FuzzedFile {
public:
    static const char* Name() {
#ifdef TARNWICK_FUZZ_FILE
        return TARNWICK_FUZZ_FILE;
#else
        static const char* const name = FromEnvironment();
        return name;
#endif
    }

private:
    static const char* FromEnvironment() {
        const char* name = std::getenv("TARNWICK_FUZZ_FILE");
        if (name == nullptr || *name == '\0') {
            std::fprintf(stderr, "TARNWICK_FUZZ_FILE names no content file to read the input as\n");
            std::exit(2);
        }
        return name;
    }
};

}  // namespace tarnwick
