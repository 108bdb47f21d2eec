// Runs at once in one folder: each run either writes its whole result or stops
// at once with the message that another run is using the folder, having
// touched no file; and at least one of them writes the result.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "harness.h"

namespace {

using e2e::Program;
using namespace std::chrono_literals;

std::string busy_message(const Program& p, planner::Language lang) {
    return p.name + ": " + p.output.utf8 + ": " +
           (lang == planner::Language::en
                ? "another run is using this folder: this one stops and leaves the files to it; "
                  "run again when it has ended\n"
                : "另一次运行正在使用这个文件夹：这次运行停下，文件留给它；等它结束后再运行\n");
}

class Overlap : public testing::TestWithParam<Program> {};

// Eight runs started at once, round after round in one folder: no run fails
// for any other reason, and the folder ends with the whole result and nothing else.
TEST_P(Overlap, EightRunsAtOnceInOneFolder) {
    const Program& p = GetParam();
    const int rounds = e2e::under_runner() ? 3 : 30;
    e2e::Scratch scratch;
    scratch.write(p.input.utf8, e2e::fixture(p.good_input));
    scratch.write(p.output.utf8, e2e::fixture(p.expected));
    const std::string finished = scratch.listing();
    int refused = 0;
    for (int round = 0; round < rounds; ++round) {
        int succeeded = 0;
        for (const e2e::ProgramRun& run : scratch.run_at_once(p.name, 8)) {
            if (run.status == 0) {
                ++succeeded;
                EXPECT_EQ(run.stderr_text, "");
            } else {
                ++refused;
                EXPECT_EQ(run.status, 1);
                EXPECT_EQ(run.stderr_text, busy_message(p, planner::Language::en));
            }
        }
        EXPECT_GE(succeeded, 1) << "round " << round;
        EXPECT_EQ(scratch.listing(), finished) << "round " << round;
    }
    RecordProperty("refused", refused);
}

// A run held in the folder (by strace, at its first flush to the disk, after
// it emptied its output): a run started meanwhile stops at once with the
// message in the user's language and touches nothing; the held run then
// writes its result. LeakSanitizer, in the sanitizer build, cannot work under
// a tracer.
TEST_P(Overlap, HeldRunStopsAnotherAtOnce) {
    const Program& p = GetParam();
    e2e::Scratch scratch;
    scratch.write(p.input.utf8, e2e::fixture(p.good_input));
    scratch.write(p.output.utf8, "an earlier result");
    const e2e::Under held{"",
                          "env ASAN_OPTIONS=detect_leaks=0 strace -o /dev/null "
                          "-e trace=fsync -e inject=fsync:delay_enter=500000:when=1"};
    e2e::Started first = scratch.start_under(p.name, held);
    auto deadline = std::chrono::steady_clock::now() + 10s;
    while (scratch.read(p.output.utf8) != "" && !first.ended() &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(1ms);
    ASSERT_FALSE(first.ended()) << first.wait().stderr_text;
    ASSERT_EQ(scratch.read(p.output.utf8), "");
    const std::string held_listing = scratch.listing();
    for (planner::Language lang : {planner::Language::en, planner::Language::zh}) {
        e2e::ProgramRun second = scratch.run(p.name, lang);
        EXPECT_EQ(second.status, 1);
        EXPECT_EQ(second.stderr_text, busy_message(p, lang));
        EXPECT_EQ(scratch.listing(), held_listing);
    }
    ASSERT_FALSE(first.ended()) << "the first run was not held throughout";
    e2e::ProgramRun run = first.wait();
    EXPECT_EQ(run.status, 0) << run.stderr_text;
    EXPECT_EQ(scratch.read(p.output.utf8), e2e::fixture(p.expected));
}

INSTANTIATE_TEST_SUITE_P(Programs, Overlap, testing::ValuesIn(e2e::kPrograms),
                         [](const auto& info) { return info.param.name; });

}  // namespace
