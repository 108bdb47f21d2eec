// Runs the real programs in a scratch directory, for the end-to-end tests.
//
// Where the programs are comes from the environment, so that one test binary
// checks both the native build and the Windows build under Wine:
//   PLANNER_BIN_DIR     directory holding the programs (required)
//   PLANNER_EXE_SUFFIX  appended to each program name, e.g. ".exe"
//   PLANNER_RUNNER      command that starts a program, e.g. a Wine loader
// Every program runs with its messages in English unless a test asks for
// Chinese (LANG=zh_CN.UTF-8).
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "file_names.h"
#include "messages.h"

namespace e2e {

// Exit status, standard error and standard output of one program run.
struct ProgramRun {
    int status = -1;  // -1 when a signal ended it
    std::string stderr_text;
    std::string stdout_text;
};

// The program under test ("tavrin", "kolbeck", ...): its path, suffix included.
std::filesystem::path program_path(const std::string& program);

// A program started and not yet waited for; killed when the object goes.
class Started {
  public:
    Started(pid_t pid, std::filesystem::path err, std::filesystem::path out)
        : pid_(pid), err_(std::move(err)), out_(std::move(out)) {}
    ~Started();
    Started(const Started&) = delete;
    Started& operator=(const Started&) = delete;

    // True once the program has ended; does not wait.
    bool ended();
    // Waits for the end.
    ProgramRun wait();
    // Waits up to timeout for the end; nothing when the program still runs.
    std::optional<ProgramRun> wait_for(std::chrono::milliseconds timeout);
    // Ends the program at once (SIGKILL) and waits for it.
    ProgramRun kill();

  private:
    ProgramRun result() const;
    bool reap(int options);  // waitpid with options; true once the program has ended
    pid_t pid_;
    std::filesystem::path err_;
    std::filesystem::path out_;
    std::optional<int> raw_;  // the wait status once it ended
};

// How a program is started beyond the plain way: the shell that starts it
// first sets its limits, and a command may run it.
struct Under {
    std::string limits;   // options of the shell's ulimit, e.g. "-s 64" (64 KiB of stack)
    std::string wrapper;  // the command that runs it, e.g. "strace -e inject=..."
};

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
    // Every entry of the directory: its name, then its bytes or, for a link,
    // "-> target"; one line each, sorted.
    std::string listing() const;
    // Runs the program ("tavrin", "kolbeck", ...) in the directory.
    ProgramRun run(const std::string& program,
                   planner::Language lang = planner::Language::en) const;
    // Runs the program at the path in the directory.
    ProgramRun run_at(const std::filesystem::path& binary,
                      planner::Language lang = planner::Language::en) const;
    // Runs the program with one argument in the directory.
    ProgramRun run_with(const std::string& program, const std::string& argument,
                        planner::Language lang = planner::Language::en) const;
    // Starts the program count times in the directory, all before waiting for
    // any, and waits for them all; their runs in the order started.
    std::vector<ProgramRun> run_at_once(const std::string& program, int count) const;
    // Starts the program in the directory without waiting for it.
    Started start(const std::string& program, planner::Language lang = planner::Language::en) const;
    // Runs or starts the program in the directory as under says.
    ProgramRun run_under(const std::string& program, const Under& under,
                         planner::Language lang = planner::Language::en) const;
    Started start_under(const std::string& program, const Under& under,
                        planner::Language lang = planner::Language::en) const;
    // Runs the program in a terminal of its own (script(1)), a key typed into
    // it every second; stdout_text is what the terminal showed.
    ProgramRun run_in_terminal(const std::string& program) const;

  private:
    Started start_at(const std::filesystem::path& binary, planner::Language lang,
                     const std::string& arguments = "", const Under& under = {}) const;
    std::filesystem::path root_;
    std::filesystem::path work_;
    mutable int runs_ = 0;  // the programs started here, which number their output files
};

// The worked example board, relative to tests/fixtures: the one users see.
inline constexpr const char* kExampleBoard = "../../examples/board.txt";

// The bytes of tests/fixtures/<relative>.
std::string fixture(const std::string& relative);

// The bytes of tests/fixtures/stage3/<name>: the files stage three reads and writes.
std::string stage3_fixture(const std::string& name);

// Runs program in dir and expects it to succeed without a word on standard error.
void expect_clean_run(const Scratch& dir, const std::string& program);

// The names of the files in tests/fixtures/<folder>, sorted.
std::vector<std::string> fixtures_in(const std::string& folder);

// True when the programs under test are the Windows ones, run by a runner.
bool under_runner();

// The four programs with their files, and a good input with its expected
// output (fixture paths), for the tests that treat them all alike.
struct Program {
    std::string name;
    planner::FileName input;
    planner::FileName output;
    std::string good_input;  // tests/fixtures/<good_input>
    std::string expected;    // tests/fixtures/<expected>: the output for good_input
    friend void PrintTo(const Program& p, std::ostream* os) { *os << p.name; }
};
extern const Program kPrograms[4];

}  // namespace e2e
