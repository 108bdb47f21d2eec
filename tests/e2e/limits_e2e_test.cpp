// The programs under small limits of the shell (ulimit): 64 KiB of stack is
// enough for every one, tavrin's search taking most of it; and a program that
// runs out of memory says so in the user's language, exits with status 1 and
// leaves its output empty. The sanitizers' runtime needs far more of both, so
// their build skips these.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness.h"

namespace {

using e2e::Program;
using planner::Language;

constexpr bool kSanitized = PLANNER_SANITIZED;
constexpr const char* kSanitizersNeedMore = "the sanitizers' runtime cannot run under these limits";

const e2e::Under kSmallStack{"-s 64", ""};

TEST(Limits, SmallStackIsEnoughForEveryProgram) {
    if (kSanitized) GTEST_SKIP() << kSanitizersNeedMore;
    for (const Program& p : e2e::kPrograms) {
        e2e::Scratch scratch;
        scratch.write(p.input.utf8, e2e::fixture(p.good_input));
        e2e::ProgramRun run = scratch.run_under(p.name, kSmallStack);
        EXPECT_EQ(run.status, 0) << p.name << ": " << run.stderr_text;
        EXPECT_EQ(scratch.read(p.output.utf8), e2e::fixture(p.expected)) << p.name;
    }
    e2e::Scratch scratch;
    scratch.write(planner::kInitialGridFile.utf8, e2e::fixture(e2e::kExampleBoard));
    e2e::ProgramRun run = scratch.run_under("pickup", kSmallStack);
    EXPECT_EQ(run.status, 0) << run.stderr_text;
    EXPECT_EQ(scratch.read(planner::kReportFile.utf8), e2e::fixture("stage3/worked_report.txt"));
}

// The boards on which the search goes deepest.
TEST(Limits, SmallStackIsEnoughForTheSlowBoards) {
    if (kSanitized) GTEST_SKIP() << kSanitizersNeedMore;
    for (const std::string& name : e2e::fixtures_in("slow")) {
        e2e::Scratch plain, small;
        const std::string bytes = e2e::fixture("slow/" + name);
        plain.write(planner::kInitialGridFile.utf8, bytes);
        small.write(planner::kInitialGridFile.utf8, bytes);
        ASSERT_EQ(plain.run("tavrin").status, 0) << name;
        EXPECT_EQ(small.run_under("tavrin", kSmallStack).status, 0) << name;
        EXPECT_EQ(small.read(planner::kConnectionsFile.utf8),
                  plain.read(planner::kConnectionsFile.utf8))
            << name;
    }
}

struct LittleMemory {
    std::string program;
    planner::FileName input;
    planner::FileName output;
    std::string input_bytes;
    std::string limit;  // ulimit -v, KiB
    Language lang;
    std::string message;
};

std::string oom(Language lang) {
    return lang == Language::en ? "out of memory: the system gives the program no more memory\n"
                                : "内存不足：系统不再给这个程序更多内存\n";
}

TEST(Limits, OutOfMemoryIsSaidAndLeavesTheOutputEmpty) {
    if (kSanitized) GTEST_SKIP() << kSanitizersNeedMore;
    using planner::kConnectionsFile, planner::kInitialGridFile, planner::kPictureFile,
        planner::kReportFile, planner::kShortestFile;
    // The search of a hard board, and the read of a whole file of 1 MiB.
    const std::string hard = e2e::fixture("slow/hunt-questions-12.txt");
    const std::string spaces(std::size_t{1} << 20, ' ');
    auto in = [](const planner::FileName& f) { return std::string(f.utf8) + ": "; };
    const std::vector<LittleMemory> cases{
        {"tavrin", kInitialGridFile, kConnectionsFile, hard, "6000", Language::en,
         "tavrin: " + in(kInitialGridFile) + oom(Language::en)},
        {"tavrin", kInitialGridFile, kConnectionsFile, hard, "6000", Language::zh,
         "tavrin: " + in(kInitialGridFile) + oom(Language::zh)},
        {"tavrin", kInitialGridFile, kConnectionsFile, spaces, "2000", Language::en,
         "tavrin: " + in(kInitialGridFile) + oom(Language::en)},
        {"kolbeck", kConnectionsFile, kShortestFile, spaces, "2000", Language::en,
         "kolbeck: " + in(kConnectionsFile) + oom(Language::en)},
        {"dunmere", kShortestFile, kReportFile, spaces, "2000", Language::en,
         "dunmere: " + in(kShortestFile) + oom(Language::en)},
        {"planview", kShortestFile, kPictureFile, spaces, "2000", Language::en,
         "planview: " + in(kShortestFile) + oom(Language::en)},
        {"pickup", kInitialGridFile, kConnectionsFile, hard, "9000", Language::en,
         "pickup: " + oom(Language::en)},
    };
    for (const LittleMemory& c : cases) {
        e2e::Scratch scratch;
        scratch.write(c.input.utf8, c.input_bytes);
        scratch.write(c.output.utf8, "an earlier result");
        e2e::ProgramRun run = scratch.run_under(c.program, {"-v " + c.limit, ""}, c.lang);
        EXPECT_EQ(run.status, 1) << c.program;
        EXPECT_EQ(run.stderr_text, c.message) << c.program;
        EXPECT_EQ(scratch.read(c.output.utf8), "") << c.program;
    }
}

}  // namespace
