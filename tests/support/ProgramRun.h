#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace tarnwick {

// What the built program did when it ran once: its exit code, the lines it wrote on standard
// output and what it wrote on standard error.
struct ProgramRun {
    int exitCode = -1;
    std::vector<std::string> lines;
    std::string errors;

    // Runs the program in the folder, through the shell, with its data folder inside it.
    static ProgramRun In(const std::filesystem::path& folder, const std::string& arguments) {
        const std::string command = "cd '" + folder.string() + "' && XDG_DATA_HOME='" +
                                    (folder / "data").string() + "' '" TARNWICK_BINARY "' " +
                                    arguments + " >out.txt 2>err.txt";
        return Collect(folder, std::system(command.c_str()));
    }

    // What a run that left out.txt and err.txt in the folder did, from its wait status.
    static ProgramRun Collect(const std::filesystem::path& folder, int status) {
        ProgramRun run;
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream out(folder / "out.txt");
        for (std::string line; std::getline(out, line);)
            run.lines.push_back(line);
        std::ostringstream errors;
        errors << std::ifstream(folder / "err.txt").rdbuf();
        run.errors = errors.str();
        return run;
    }
};

}  // namespace tarnwick
