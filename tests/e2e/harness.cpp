/*
 * Starts the programs through /bin/sh in a temporary directory and collects their exit status and
 * output. start_at builds one shell line, forks and returns a Started that owns the child; waiting
 * reaps the child, and result then reads the files its output went to. The blocking runs are a
 * start followed by a wait, except run_in_terminal, which goes through std::system. Those files
 * lie in the Scratch's root, so a result must be taken before the Scratch goes.
 */
#include "harness.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>
#include <thread>

namespace e2e {
namespace fs = std::filesystem;
namespace {

std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// Within single quotes the shell takes every character literally but the quote itself, so each one
// closes the quotes, adds an escaped quote and reopens them: it's becomes 'it'\''s'.
std::string shell_quote(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// A file that cannot be opened reads as empty, without an error, so callers that must tell the two
// apart check that it exists first.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The shell commands that set the locale variables selecting the language of
// the messages, set in the shell itself so that a limit set there holds for the
// program alone. LC_CTYPE stays UTF-8, which Wine needs to map the Chinese file names.
std::string language_env(planner::Language lang) {
    // LC_ALL outranks the other locale variables, so the Chinese branch must unset it for LANG to
    // count. Both strings end in && so that the next command can follow directly.
    return lang == planner::Language::zh
               ? "unset LC_ALL LC_MESSAGES && export LANG=zh_CN.UTF-8 LC_CTYPE=C.UTF-8 && "
               : "unset LANG LC_MESSAGES && export LC_ALL=C.UTF-8 && ";
}

}  // namespace

// Once raw_ is set the child is reaped and its pid may belong to another process, so only an
// unreaped child is killed.
Started::~Started() {
    if (!raw_) kill();
}

// Waits for the program with the options given; true once it has ended. A wait
// cut short by a signal is waited again, and any other failure is the test's: a
// run is never taken as ended while the program may still run.
bool Started::reap(int options) {
    int raw = 0;
    pid_t got = 0;
    while ((got = waitpid(pid_, &raw, options)) < 0)
        if (errno != EINTR) throw std::runtime_error("waitpid failed: " + std::to_string(errno));
    // With WNOHANG waitpid returns 0 while the child still runs, which leaves raw_ empty.
    if (got == pid_) raw_ = raw;
    return raw_.has_value();
}

bool Started::ended() {
    // The stored status comes first: a second waitpid for a reaped child fails with ECHILD, and
    // reap would throw.
    return raw_ || reap(WNOHANG);
}

ProgramRun Started::wait() {
    if (!raw_) reap(0);
    return result();
}

// Looks for the end before the deadline, so even a timeout of zero gets one look. On a timeout the
// program is left running and can be waited for again.
std::optional<ProgramRun> Started::wait_for(std::chrono::milliseconds timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!ended()) {
        if (std::chrono::steady_clock::now() > deadline) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return result();
}

ProgramRun Started::kill() {
    // ended() reaps a program that has already finished, so the signal goes only to a pid still
    // held by the child, and a program that ended by itself keeps its own exit status.
    if (!ended()) ::kill(pid_, SIGKILL);
    return wait();
}

// Needs raw_ to be set, so it is called only after the child has been reaped.
ProgramRun Started::result() const {
    ProgramRun run;
    run.status = WIFEXITED(*raw_) ? WEXITSTATUS(*raw_) : -1;
    run.stderr_text = slurp(err_);
    run.stdout_text = slurp(out_);
    return run;
}

Scratch::Scratch() {
    // mkdtemp replaces the XXXXXX in place, so templ must be writable and holds the real path
    // afterwards.
    std::string templ = (fs::temp_directory_path() / "planner-e2e-XXXXXX").string();
    if (mkdtemp(templ.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    root_ = templ;
    // The programs work one level below root_, which keeps the captured output files out of
    // listing().
    work_ = root_ / "work";
    fs::create_directory(work_);
}

Scratch::~Scratch() {
    // The overload with an error code reports a failed removal there instead of throwing out of
    // the destructor.
    std::error_code ignored;
    fs::remove_all(root_, ignored);
}

void Scratch::write(const std::string& name, const std::string& bytes) const {
    std::ofstream out(work_ / name, std::ios::binary);
    out << bytes;
}

std::optional<std::string> Scratch::read(const std::string& name) const {
    // An empty file gives an empty string, a missing one gives nothing; tests rely on the
    // difference.
    if (!fs::exists(work_ / name)) return std::nullopt;
    return slurp(work_ / name);
}

fs::path Scratch::folder(const std::string& name) const {
    fs::path p = root_ / name;
    fs::create_directory(p);
    return p;
}

std::string Scratch::listing() const {
    // Directory order is unspecified; the set sorts the lines, so two listings can be compared as
    // plain strings.
    std::set<std::string> lines;
    for (const fs::directory_entry& e : fs::directory_iterator(work_)) {
        std::string name = e.path().filename().string();
        // Links are tested first, because is_regular_file follows them and would show the target's
        // bytes instead.
        if (e.is_symlink()) {
            lines.insert(name + " -> " + fs::read_symlink(e.path()).string());
        } else if (e.is_regular_file()) {
            lines.insert(name + ": " + slurp(e.path()));
        } else {
            lines.insert(name + " (not a regular file)");
        }
    }
    std::string out;
    for (const std::string& line : lines) out += line + "\n";
    return out;
}

// The wrapper and the runner go in unquoted, so that they split into words and vanish when empty;
// arguments must come already quoted, with a leading space. The limits "-s 64" put "ulimit -s 64
// && " just before the exec.
Started Scratch::start_at(const fs::path& binary, planner::Language lang,
                          const std::string& arguments, const Under& under) const {
    if (!fs::exists(binary)) throw std::runtime_error("no program at " + binary.string());
    // Each run has files of its own for what it writes, so that runs at once keep theirs apart.
    const std::string n = std::to_string(runs_++);
    fs::path err = root_ / ("stderr-" + n + ".txt"), out = root_ / ("stdout-" + n + ".txt");
    std::string limits = under.limits.empty() ? "" : "ulimit " + under.limits + " && ";
    // exec: the shell becomes the program, so that the pid is the program's.
    std::string command = "cd " + shell_quote(work_.string()) + " && " + language_env(lang) +
                          limits + "exec " + under.wrapper + " " + env("PLANNER_RUNNER") + " " +
                          shell_quote(binary.string()) + arguments + " </dev/null 2>" +
                          shell_quote(err.string()) + " >" + shell_quote(out.string());
    pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        // _exit skips the exit handlers and the flushing of buffers copied from the test process.
        _exit(127);
    }
    // Started can be neither copied nor moved, so it must be built in the return statement itself.
    return Started(pid, err, out);
}

std::vector<ProgramRun> Scratch::run_at_once(const std::string& program, int count) const {
    // Pointers, because a vector could not hold a growing number of unmovable Started objects
    // directly.
    std::vector<std::unique_ptr<Started>> started;
    for (int i = 0; i < count; ++i) started.emplace_back(new Started(start(program)));
    std::vector<ProgramRun> runs;
    for (const std::unique_ptr<Started>& one : started) runs.push_back(one->wait());
    return runs;
}

Started Scratch::start(const std::string& program, planner::Language lang) const {
    return start_at(program_path(program), lang);
}

ProgramRun Scratch::run_under(const std::string& program, const Under& under,
                              planner::Language lang) const {
    // The temporary Started lives until wait() has returned, so its destructor finds the child
    // reaped and kills nothing.
    return start_under(program, under, lang).wait();
}

Started Scratch::start_under(const std::string& program, const Under& under,
                             planner::Language lang) const {
    return start_at(program_path(program), lang, "", under);
}

ProgramRun Scratch::run(const std::string& program, planner::Language lang) const {
    return start(program, lang).wait();
}

ProgramRun Scratch::run_at(const fs::path& binary, planner::Language lang) const {
    return start_at(binary, lang).wait();
}

ProgramRun Scratch::run_with(const std::string& program, const std::string& argument,
                             planner::Language lang) const {
    std::string arguments = " ";  // built in steps: GCC 12 warns on " " + string here
    arguments += shell_quote(argument);
    return start_at(program_path(program), lang, arguments).wait();
}

// inner is quoted a second time because it passes through two shells. The pipeline's status is
// that of its last command, timeout, which gives 124 after 120 seconds and otherwise passes on
// what script -e took from the program. Both output streams end up in stdout_text, so stderr_text
// stays empty.
ProgramRun Scratch::run_in_terminal(const std::string& program) const {
    fs::path out = root_ / "terminal.txt";
    std::string inner = language_env(planner::Language::en) + "exec " + env("PLANNER_RUNNER") +
                        " " + shell_quote(program_path(program).string());
    std::string command = "cd " + shell_quote(work_.string()) +
                          " && (while sleep 1; do printf x; done) | timeout 120 script -qec " +
                          shell_quote(inner) + " /dev/null >" + shell_quote(out.string()) + " 2>&1";
    int raw = std::system(command.c_str());
    ProgramRun run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.stdout_text = slurp(out);
    return run;
}

fs::path program_path(const std::string& program) {
    std::string bin_dir = env("PLANNER_BIN_DIR");
    if (bin_dir.empty()) throw std::runtime_error("PLANNER_BIN_DIR is not set");
    // Made absolute because the shell changes to the working directory before it starts the
    // program.
    return fs::absolute(fs::path(bin_dir) / (program + env("PLANNER_EXE_SUFFIX")));
}

std::string fixture(const std::string& relative) {
    fs::path p = fs::path(PLANNER_FIXTURE_DIR) / relative;
    // Without this check a misspelt name would read as an empty fixture.
    if (!fs::exists(p)) throw std::runtime_error("no fixture " + p.string());
    return slurp(p);
}

std::string stage3_fixture(const std::string& name) {
    return fixture("stage3/" + name);
}

void expect_clean_run(const Scratch& dir, const std::string& program) {
    ProgramRun run = dir.run(program);
    EXPECT_EQ(run.status, 0) << program;
    EXPECT_EQ(run.stderr_text, "") << program;
}

std::vector<std::string> fixtures_in(const std::string& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& e :
         fs::directory_iterator(fs::path(PLANNER_FIXTURE_DIR) / folder))
        if (e.is_regular_file()) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

bool under_runner() {
    return !env("PLANNER_RUNNER").empty();
}

// The rows follow the chain: tavrin's output file is kolbeck's input, and kolbeck's output is read
// by both dunmere and planview.
const Program kPrograms[4] = {
    {"tavrin", planner::kInitialGridFile, planner::kConnectionsFile, kExampleBoard,
     "stage1/worked_first_cover.expected"},
    {"kolbeck", planner::kConnectionsFile, planner::kShortestFile, "stage2/example_connections.txt",
     "stage2/example_shortest.txt"},
    {"dunmere", planner::kShortestFile, planner::kReportFile, "stage3/worked_shortest.txt",
     "stage3/worked_report.txt"},
    {"planview", planner::kShortestFile, planner::kPictureFile, "stage3/worked_shortest.txt",
     "stage3/worked_picture.svg"},
};

}  // namespace e2e
