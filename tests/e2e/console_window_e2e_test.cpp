// The programs in a terminal of their own. On Windows a program whose console
// no other process shares (a window opened for it by a double click; under
// Wine, the terminal it was started in) waits for a key before it ends, once
// for pickup and the programs it starts; on POSIX a program never waits. A
// program whose output is redirected never waits: every other end-to-end test
// runs so.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "file_names.h"
#include "harness.h"

namespace {

int count(const std::string& text, const std::string& part) {
    int n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

bool windows() {
    const char* suffix = std::getenv("PLANNER_EXE_SUFFIX");
    return suffix != nullptr && std::string(suffix) == ".exe";
}

class OwnTerminal : public testing::TestWithParam<const char*> {};

TEST_P(OwnTerminal, WaitsForAKeyOnlyOnWindowsAndOnce) {
    e2e::Scratch dir;
    dir.write(planner::kInitialGridFile.utf8, e2e::fixture(e2e::kExampleBoard));
    e2e::ProgramRun run = dir.run_in_terminal(GetParam());
    EXPECT_EQ(run.status, 0) << run.stdout_text;
    const int prompts = windows() ? 1 : 0;
    EXPECT_EQ(count(run.stdout_text, "按任意键关闭窗口…"), prompts) << run.stdout_text;
    EXPECT_EQ(count(run.stdout_text, "Press any key to close this window..."), prompts);
}

INSTANTIATE_TEST_SUITE_P(Programs, OwnTerminal, testing::Values("tavrin", "pickup"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
