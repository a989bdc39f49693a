// The program's arguments: the input split at NUL bytes, one argument each.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "app/CommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using tarnwick::CommandLine;
    std::vector<std::string> arguments(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            arguments.emplace_back();
        } else {
            arguments.back() += static_cast<char>(data[i]);
        }
    }
    std::string error;
    if (!CommandLine::Parse(arguments, error)) {
        tarnwick::FuzzCheck::OneLine(error);
        // A refusal quotes at most one argument, cut to 200 characters of up to 4 bytes.
        if (error.size() > 1200) tarnwick::FuzzCheck::Fail("a long refusal", error);
    }
    return 0;
}
