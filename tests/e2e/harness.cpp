#include "harness.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace e2e {
namespace fs = std::filesystem;
namespace {

std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

std::string shell_quote(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

Scratch::Scratch() {
    std::string templ = (fs::temp_directory_path() / "planner-e2e-XXXXXX").string();
    if (mkdtemp(templ.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    root_ = templ;
    work_ = root_ / "work";
    fs::create_directory(work_);
}

Scratch::~Scratch() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
}

void Scratch::write(const std::string& name, const std::string& bytes) const {
    std::ofstream out(work_ / name, std::ios::binary);
    out << bytes;
}

std::optional<std::string> Scratch::read(const std::string& name) const {
    if (!fs::exists(work_ / name)) return std::nullopt;
    return slurp(work_ / name);
}

fs::path Scratch::folder(const std::string& name) const {
    fs::path p = root_ / name;
    fs::create_directory(p);
    return p;
}

ProgramRun Scratch::run(const std::string& program) const {
    fs::path binary = program_path(program);
    if (!fs::exists(binary)) throw std::runtime_error("no program at " + binary.string());
    return run_at(binary);
}

ProgramRun Scratch::run_at(const fs::path& binary) const {
    fs::path err = root_ / "stderr.txt", out = root_ / "stdout.txt";
    std::string command = "cd " + shell_quote(work_.string()) + " && " + env("PLANNER_RUNNER") +
                          " " + shell_quote(binary.string()) + " </dev/null 2>" +
                          shell_quote(err.string()) + " >" + shell_quote(out.string());
    int raw = std::system(command.c_str());
    ProgramRun run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.stderr_text = slurp(err);
    run.stdout_text = slurp(out);
    return run;
}

ProgramRun Scratch::run_in_terminal(const std::string& program) const {
    fs::path out = root_ / "terminal.txt";
    std::string inner = env("PLANNER_RUNNER") + " " + shell_quote(program_path(program).string());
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
    return fs::absolute(fs::path(bin_dir) / (program + env("PLANNER_EXE_SUFFIX")));
}

std::string fixture(const std::string& relative) {
    fs::path p = fs::path(PLANNER_FIXTURE_DIR) / relative;
    if (!fs::exists(p)) throw std::runtime_error("no fixture " + p.string());
    return slurp(p);
}

}  // namespace e2e
