// Result files and folders whose modes stop a write, for a user other than
// root (root writes whatever the mode): a read-only result file is replaced
// by the new result, never left with an earlier board's; one that can be
// neither emptied nor replaced is named, with the words that it still holds
// an earlier result; a folder that cannot be held for the run is named.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "file_names.h"
#include "harness.h"

namespace {

namespace fs = std::filesystem;
using e2e::Program;

constexpr uid_t kNobody = 65534;

// How the programs run as a user who owns the scratch folder but is not root:
// through setpriv as nobody when the test runs as root, as they are otherwise.
// Under Wine the programs run as they are (its prefix is root's), and only
// the cases whose outcome is the same for root are run.
struct PlainUser {
    e2e::Under under;
    std::string why_not;  // why no such run can be made here; empty when it can
};

PlainUser plain_user(const e2e::Scratch& scratch) {
    if (geteuid() != 0 || e2e::under_runner()) return {};
    const std::string setpriv = "setpriv --reuid=65534 --regid=65534 --clear-groups";
    if (std::system((setpriv + " true 2>/dev/null").c_str()) != 0)
        return {{}, "setpriv cannot run a program as nobody here"};
    // nobody passes through the scratch root and owns the folder and its files.
    fs::permissions(scratch.dir().parent_path(), fs::perms::owner_all | fs::perms::others_exec);
    for (const fs::path& p : {scratch.dir()})
        if (chown(p.c_str(), kNobody, kNobody) != 0)
            return {{}, "cannot give the folder to nobody"};
    for (const auto& entry : fs::directory_iterator(scratch.dir()))
        if (chown(entry.path().c_str(), kNobody, kNobody) != 0)
            return {{}, "cannot give the files to nobody"};
    return {{"", setpriv}, ""};
}

struct ModeCase {
    const char* name;
    fs::perms file;    // of the output file, which holds an earlier result
    fs::perms folder;  // of the folder
    bool under_wine;   // run under Wine too: the outcome is the same for root
    int status;
    std::string message;  // after "<program>: "; <output> stands for the output file's name
    bool new_result;      // the output holds the new result; else the earlier one
};

const fs::perms kReadOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
const fs::perms kReadWrite = kReadOnly | fs::perms::owner_write;
const fs::perms kFolder = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                          fs::perms::others_read | fs::perms::others_exec;
const fs::perms kReadOnlyFolder = kFolder & ~fs::perms::owner_write;
const fs::perms kUnreadableFolder = fs::perms::owner_write | fs::perms::owner_exec |
                                    fs::perms::group_write | fs::perms::group_exec |
                                    fs::perms::others_write | fs::perms::others_exec;

class Modes : public testing::TestWithParam<std::tuple<Program, ModeCase>> {};

// The earlier file, held open through the run, so that what became of it is
// seen: a read-only file is replaced, never written into.
struct Held {
    explicit Held(const fs::path& p) : fd(open(p.c_str(), O_RDONLY)) {}
    ~Held() { close(fd); }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    std::string bytes() const {
        std::string out(256, '\0');
        const ssize_t got = pread(fd, out.data(), out.size(), 0);
        out.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
        return out;
    }
    int fd;
};

TEST_P(Modes, NoResultFileKeepsAnEarlierResultUnnamed) {
    const auto& [p, c] = GetParam();
    e2e::Scratch scratch;
    scratch.write(p.input.utf8, e2e::fixture(p.good_input));
    scratch.write(p.output.utf8, "an earlier board's result");
    const PlainUser user = plain_user(scratch);
    if (!user.why_not.empty()) GTEST_SKIP() << user.why_not;
    const fs::path output = scratch.dir() / p.output.utf8;
    fs::permissions(output, c.file);
    fs::permissions(scratch.dir(), c.folder);
    const Held earlier(output);
    const e2e::ProgramRun run = scratch.run_under(p.name, user.under);
    fs::permissions(scratch.dir(), kFolder);
    EXPECT_EQ(run.status, c.status);
    std::string message = c.message;
    if (const std::size_t at = message.find("<output>"); at != std::string::npos)
        message.replace(at, 8, p.output.utf8);
    EXPECT_EQ(run.stderr_text, message.empty() ? "" : p.name + ": " + message + "\n");
    EXPECT_EQ(scratch.read(p.output.utf8),
              c.new_result ? e2e::fixture(p.expected) : "an earlier board's result");
    EXPECT_FALSE(scratch.read(p.output.utf8 + std::string(".tmp")));
    // Wine lets root write into a file whatever its mode: only the outcome is the same there.
    if (!e2e::under_runner()) {
        EXPECT_EQ(earlier.bytes(), "an earlier board's result");
    }
}

// The cases, under Wine only those whose outcome is the same for root.
std::vector<ModeCase> mode_cases() {
    const std::vector<ModeCase> all{
        {"ReadOnlyResultFile", kReadOnly, kFolder, true, 0, "", true},
        {"ReadOnlyResultFileInReadOnlyFolder", kReadOnly, kReadOnlyFolder, false, 1,
         "<output>: can be neither emptied nor replaced (Permission denied): it still holds an "
         "earlier result",
         false},
        {"FolderThatCannotBeRead", kReadWrite, kUnreadableFolder, false, 1,
         "this folder: cannot hold it for this run: Permission denied", false}};
    std::vector<ModeCase> cases;
    for (const ModeCase& c : all)
        if (c.under_wine || !e2e::under_runner()) cases.push_back(c);
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Cases, Modes,
                         testing::Combine(testing::ValuesIn(e2e::kPrograms),
                                          testing::ValuesIn(mode_cases())),
                         [](const auto& info) {
                             return std::get<0>(info.param).name + std::string("_") +
                                    std::get<1>(info.param).name;
                         });

// pickup plans board A, the user makes the report read-only, pickup plans
// board B: every result file, the report too, holds B's result.
TEST(PickupModes, ReadOnlyReportNeverKeepsTheEarlierBoardsReport) {
    e2e::Scratch a, b;
    b.write(planner::kInitialGridFile.utf8, e2e::fixture("stage3/rows_board.txt"));
    ASSERT_EQ(b.run("pickup").status, 0);
    const std::string report_b = b.read(planner::kReportFile.utf8).value_or("");

    a.write(planner::kInitialGridFile.utf8, e2e::fixture(e2e::kExampleBoard));
    ASSERT_EQ(a.run("pickup").status, 0);
    ASSERT_NE(a.read(planner::kReportFile.utf8), report_b);
    a.write(planner::kInitialGridFile.utf8, e2e::fixture("stage3/rows_board.txt"));
    const PlainUser user = plain_user(a);
    if (!user.why_not.empty()) GTEST_SKIP() << user.why_not;
    fs::permissions(a.dir() / planner::kReportFile.utf8, kReadOnly);
    const e2e::ProgramRun run = a.run_under("pickup", user.under);
    EXPECT_EQ(run.status, 0) << run.stderr_text;
    EXPECT_EQ(run.stderr_text, "");
    EXPECT_EQ(a.read(planner::kReportFile.utf8), report_b);
}

}  // namespace
