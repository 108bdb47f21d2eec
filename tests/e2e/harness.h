// Runs the real programs in a scratch directory, for the end-to-end tests.
//
// Where the programs are comes from the environment, so that one test binary
// checks both the native build and the Windows build under Wine:
//   PLANNER_BIN_DIR     directory holding the programs (required)
//   PLANNER_EXE_SUFFIX  appended to each program name, e.g. ".exe"
//   PLANNER_RUNNER      command that starts a program, e.g. a Wine loader
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace e2e {

// Exit status, standard error and standard output of one program run.
struct ProgramRun {
    int status = -1;
    std::string stderr_text;
    std::string stdout_text;
};

// The program under test ("tavrin", "kolbeck", ...): its path, suffix included.
std::filesystem::path program_path(const std::string& program);

// A fresh, empty working directory, removed when the object goes.
class Scratch {
  public:
    Scratch();
    ~Scratch();
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    const std::filesystem::path& dir() const { return work_; }
    // A fresh, empty directory beside the working directory, removed with it.
    std::filesystem::path folder(const std::string& name) const;
    // Writes bytes to the file name (UTF-8) in the directory.
    void write(const std::string& name, const std::string& bytes) const;
    // The bytes of the file, or nothing when it does not exist.
    std::optional<std::string> read(const std::string& name) const;
    // Runs the program ("tavrin", "kolbeck", ...) in the directory.
    ProgramRun run(const std::string& program) const;
    // Runs the program at the path in the directory.
    ProgramRun run_at(const std::filesystem::path& binary) const;
    // Runs the program in a terminal of its own (script(1)), a key typed into
    // it every second; stdout_text is what the terminal showed.
    ProgramRun run_in_terminal(const std::string& program) const;

  private:
    std::filesystem::path root_;
    std::filesystem::path work_;
};

// The bytes of tests/fixtures/<relative>.
std::string fixture(const std::string& relative);

}  // namespace e2e
