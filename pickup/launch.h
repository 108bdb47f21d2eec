// Starting the programs of the chain: the platform's side of pickup.
#pragma once

#include <filesystem>
#include <string>

namespace planner::pickup {

// The file-name ending of a program on this platform.
#ifdef _WIN32
inline constexpr const char* kProgramSuffix = ".exe";
#else
inline constexpr const char* kProgramSuffix = "";
#endif

// The folder of pickup's own executable; empty with the reason on failure.
std::filesystem::path own_folder(std::string& reason);

// How one program ran.
struct Launch {
    bool started = false;  // false: it could not be started, reason says why
    bool exited = false;   // it ended by exiting (not by a signal)
    int status = 0;        // its exit status, or the signal that ended it
    std::string reason;
};

// Runs the program with no arguments in the current folder, on pickup's own
// standard input, output and error, and waits for it to end.
Launch run_program(const std::filesystem::path& program);

}  // namespace planner::pickup
