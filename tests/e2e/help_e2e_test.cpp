// Every program answers --help and --version on standard output, in the
// user's language, with exit status 0, and touches no file; any other
// argument is taken as before: the stages do not read their arguments; pickup
// answers -h and /? too, and refuses an unknown option.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "about.h"
#include "file_names.h"
#include "harness.h"

namespace {

// pickup is listed here because e2e::kPrograms holds only the four stages.
const std::string kAllPrograms[] = {"tavrin", "kolbeck", "dunmere", "planview", "pickup"};

// A folder that holds every file of the chain, each with its own text.
struct FullFolder {
    // Each file's text contains its own name, so a file that is rewritten, emptied, removed or
    // swapped with another changes the listing. The snapshot is taken last, once all five files
    // are there; tests compare it with a new listing after their runs.
    FullFolder() {
        for (const planner::FileName& f :
             {planner::kInitialGridFile, planner::kConnectionsFile, planner::kShortestFile,
              planner::kReportFile, planner::kPictureFile})
            dir.write(f.utf8, std::string("an earlier ") + f.utf8);
        before = dir.listing();
    }
    e2e::Scratch dir;
    std::string before;
};

// The parameter is the program's name; each TEST_P below runs once for every entry of
// kAllPrograms.
class Answers : public testing::TestWithParam<std::string> {};

TEST_P(Answers, HelpSaysWhatItReadsAndWritesAndTouchesNoFile) {
    const std::string& program = GetParam();
    FullFolder folder;
    e2e::ProgramRun run = folder.dir.run_with(program, "--help");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.stderr_text, "");
    // The first line of the help. pickup takes a file and has more spellings of help, so its text
    // is written out whole; the stages share one pattern with their name put in three times.
    const std::string usage =
        program == "pickup"
            ? "Usage: pickup [FILE]: plans the board in FILE, or in 输入最初格子1-8.txt in the "
              "current folder, and writes the results beside it; a board file dropped on "
              "pickup.exe is planned the same way; pickup -h, pickup /? or pickup --help shows "
              "this text, pickup --version the version.\n"
            : "Usage: " + program + ", run with no arguments in the board's folder; " + program +
                  " --help shows this text, " + program + " --version the version.\n";
    // Only the start of the second line is checked, the program's name and a space, as in "tavrin
    // "; what it says of the files is left open.
    const std::string about = program + " ";
    const std::string instructions =
        "Instructions: README.md of the source, or README-en.txt beside the programs of the "
        "Windows zip.\n";
    EXPECT_TRUE(run.stdout_text.starts_with(usage + about)) << run.stdout_text;
    EXPECT_TRUE(run.stdout_text.ends_with(instructions)) << run.stdout_text;
    // Three newlines, one each for the usage, the line about the program and the instructions:
    // with the start and the end fixed above, nothing more than the rest of the middle line can
    // stand between them.
    EXPECT_EQ(std::count(run.stdout_text.begin(), run.stdout_text.end(), '\n'), 3);
    EXPECT_EQ(folder.dir.listing(), folder.before);
}

TEST_P(Answers, VersionIsTheProjectsAndTouchesNoFile) {
    FullFolder folder;
    e2e::ProgramRun run = folder.dir.run_with(GetParam(), "--version");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.stderr_text, "");
    // The version comes from planner::kVersion, so a new version needs no change here.
    EXPECT_EQ(run.stdout_text, GetParam() + " " + planner::kVersion + " (block pick-up planner)\n");
    EXPECT_EQ(folder.dir.listing(), folder.before);
}

TEST_P(Answers, HelpInChinese) {
    const std::string& program = GetParam();
    FullFolder folder;
    e2e::ProgramRun run = folder.dir.run_with(program, "--help", planner::Language::zh);
    EXPECT_EQ(run.status, 0);
    // Only the opening words are compared, enough to show that the language was followed and that
    // pickup and the stages each give their own usage.
    const std::string usage = program == "pickup"
                                  ? "用法：pickup [文件]：处理这个文件里的棋盘，"
                                  : "用法：在棋盘所在的文件夹里运行 " + program + "，不带参数；";
    EXPECT_TRUE(run.stdout_text.starts_with(usage)) << run.stdout_text;
    EXPECT_EQ(folder.dir.listing(), folder.before);
}

// The program's name becomes the end of the test's name. googletest allows only letters, digits
// and underscores there, which a new entry must keep to.
INSTANTIATE_TEST_SUITE_P(Programs, Answers, testing::ValuesIn(kAllPrograms),
                         [](const auto& info) { return info.param; });

// Runs over the four stages only; pickup treats such an argument differently and has its own test
// below.
class OtherArgument : public testing::TestWithParam<e2e::Program> {};

TEST_P(OtherArgument, IsNotReadByAStage) {
    const e2e::Program& p = GetParam();
    e2e::Scratch scratch;
    scratch.write(p.input.utf8, e2e::fixture(p.good_input));
    // The argument starts like --help but is not equal to it, so a stage that matched only the
    // beginning would print its help and fail the comparison of the output file.
    e2e::ProgramRun run = scratch.run_with(p.name, "--help=me");
    EXPECT_EQ(run.status, 0) << run.stderr_text;
    // read gives nothing when the file is missing, which never equals the expected text, so a
    // stage that wrote no output fails here too.
    EXPECT_EQ(scratch.read(p.output.utf8), e2e::fixture(p.expected));
}

INSTANTIATE_TEST_SUITE_P(Programs, OtherArgument, testing::ValuesIn(e2e::kPrograms),
                         [](const auto& info) { return info.param.name; });

// pickup's help in the spellings people try, each the same text.
TEST(PickupHelp, AnswersEverySpellingAlike) {
    FullFolder folder;
    // The reference text, whose content the Answers tests check; here the other spellings need
    // only equal it.
    const e2e::ProgramRun help = folder.dir.run_with("pickup", "--help");
    for (const char* asked : {"-h", "/?"}) {
        // run_with quotes the argument, so the shell does not take the ? in /? as a file name
        // pattern.
        e2e::ProgramRun run = folder.dir.run_with("pickup", asked);
        EXPECT_EQ(run.status, 0) << asked;
        EXPECT_EQ(run.stderr_text, "") << asked;
        EXPECT_EQ(run.stdout_text, help.stdout_text) << asked;
    }
    EXPECT_EQ(folder.dir.listing(), folder.before);
}

// An option pickup does not know is refused in one line, no file touched.
TEST(OtherArgument, UnknownOptionIsRefusedByPickup) {
    // One folder serves all three options and is compared once at the end, so a change made by any
    // of them is caught, though not which one made it.
    FullFolder folder;
    for (const char* option : {"--help=me", "-help", "-v"}) {
        e2e::ProgramRun run = folder.dir.run_with("pickup", option);
        EXPECT_EQ(run.status, 1) << option;
        // The refused option is repeated as typed: -v gives "pickup: -v: no such option; pickup
        // --help shows the usage".
        EXPECT_EQ(run.stderr_text, std::string("pickup: ") + option +
                                       ": no such option; pickup --help shows the usage\n");
        EXPECT_EQ(run.stdout_text, "");
    }
    EXPECT_EQ(folder.dir.listing(), folder.before);
}

}  // namespace
