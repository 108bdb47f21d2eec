// The files around a run: the output emptied at the start and replaced in one
// step, never written through a hard link, a run killed part-way, a leftover
// temporary file or a directory at its name, inputs and outputs that are not
// regular files, a link at the output name, a full disk, and the reason of a
// failed read under the GBK name. No file but the program's output and its
// temporary file is ever created, changed or removed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "file_io.h"
#include "harness.h"

namespace {

namespace fs = std::filesystem;
using e2e::Program;
using namespace std::chrono_literals;

std::string temporary(const Program& p) {
    return planner::temporary_name(p.output);
}

// Not a hang: a program that has not ended by then never will.
constexpr auto kHang = 10s;

class Files : public testing::TestWithParam<Program> {};

// The earlier result is emptied where it is, so that a reader that opened it
// sees it end; the new result is another file, put in its place in one step.
TEST_P(Files, EmptiesTheEarlierResultThenReplacesItInOneStep) {
    const Program& p = GetParam();
    e2e::Scratch scratch;
    scratch.write(p.input.utf8, e2e::fixture(p.good_input));
    scratch.write(p.output.utf8, "an earlier result");
    std::ifstream earlier(scratch.dir() / p.output.utf8, std::ios::binary);
    e2e::ProgramRun run = scratch.run(p.name);
    EXPECT_EQ(run.status, 0) << run.stderr_text;
    EXPECT_EQ(scratch.read(p.output.utf8), e2e::fixture(p.expected));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(earlier), {}), "");
    EXPECT_FALSE(scratch.read(temporary(p)));
}

// Another name of the output file (a backup made with cp -al) and of a
// leftover temporary file keeps its bytes, whether the run succeeds or fails.
TEST_P(Files, HardLinksKeepTheirBytes) {
    const Program& p = GetParam();
    for (bool good : {true, false}) {
        e2e::Scratch scratch;
        if (good) scratch.write(p.input.utf8, e2e::fixture(p.good_input));
        scratch.write(p.output.utf8, "an earlier result");
        scratch.write(temporary(p), "part of an earlier result");
        const fs::path backup = scratch.folder("backup");
        fs::create_hard_link(scratch.dir() / p.output.utf8, backup / "output");
        fs::create_hard_link(scratch.dir() / temporary(p), backup / "temporary");
        EXPECT_EQ(scratch.run(p.name).status, good ? 0 : 1);
        EXPECT_EQ(scratch.read(p.output.utf8), good ? e2e::fixture(p.expected) : "");
        EXPECT_FALSE(scratch.read(temporary(p)));
        std::ifstream output(backup / "output", std::ios::binary);
        std::ifstream temporary(backup / "temporary", std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(output), {}), "an earlier result");
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(temporary), {}),
                  "part of an earlier result");
    }
}

// A directory where the temporary file goes is named in the message, and left;
// the output does not keep the earlier result.
TEST_P(Files, DirectoryAtTheTemporaryNameIsNamed) {
    const Program& p = GetParam();
    e2e::Scratch scratch;
    scratch.write(p.input.utf8, e2e::fixture(p.good_input));
    scratch.write(p.output.utf8, "an earlier result");
    fs::create_directory(scratch.dir() / temporary(p));
    e2e::ProgramRun run = scratch.run(p.name);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.stderr_text, p.name + ": " + temporary(p) + ": cannot write: Is a directory\n");
    EXPECT_EQ(scratch.read(p.output.utf8), "");
    EXPECT_TRUE(fs::is_directory(scratch.dir() / temporary(p)));
}

TEST_P(Files, LeftoverTemporaryFileIsRemovedByTheNextRun) {
    const Program& p = GetParam();
    for (bool good : {true, false}) {
        e2e::Scratch scratch;
        if (good) scratch.write(p.input.utf8, e2e::fixture(p.good_input));
        scratch.write(temporary(p), "part of an earlier result");
        EXPECT_EQ(scratch.run(p.name).status, good ? 0 : 1);
        EXPECT_FALSE(scratch.read(temporary(p))) << (good ? "good input" : "no input");
        EXPECT_EQ(scratch.read(p.output.utf8), good ? e2e::fixture(p.expected) : "");
        EXPECT_EQ(std::distance(fs::directory_iterator(scratch.dir()), {}), good ? 2 : 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, Files, testing::ValuesIn(e2e::kPrograms),
                         [](const auto& info) { return info.param.name; });

// tavrin killed at moments spread over its run on a slow board: the output
// holds nothing or the whole result, never the earlier board's. The output is
// emptied when the program starts, so it is seen empty while the search runs.
TEST(KilledRun, LeavesTheOutputEmptyOrComplete) {
    using planner::kConnectionsFile;
    using planner::kInitialGridFile;
    const std::string board = e2e::fixture("slow/fuzz-08.txt");
    const std::string earlier = e2e::fixture("stage1/worked_first_cover.expected");
    std::string complete;
    {
        e2e::Scratch scratch;
        scratch.write(kInitialGridFile.utf8, board);
        ASSERT_EQ(scratch.run("tavrin").status, 0);
        complete = *scratch.read(kConnectionsFile.utf8);
        ASSERT_NE(complete, earlier);
    }
    const int runs = e2e::under_runner() ? 6 : 40;
    int seen_empty_while_running = 0;
    for (int i = 0; i < runs; ++i) {
        e2e::Scratch scratch;
        scratch.write(kInitialGridFile.utf8, board);
        scratch.write(kConnectionsFile.utf8, earlier);
        e2e::Started tavrin = scratch.start("tavrin");
        // Until the program has started, the earlier result is still there.
        auto deadline = std::chrono::steady_clock::now() + 60s;
        std::optional<std::string> out;
        while ((out = scratch.read(kConnectionsFile.utf8)) == earlier && !tavrin.ended() &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(100us);
        if (out == "" && !tavrin.ended()) ++seen_empty_while_running;
        std::this_thread::sleep_for(i * 250us);
        tavrin.kill();
        out = scratch.read(kConnectionsFile.utf8);
        ASSERT_TRUE(out.has_value());
        EXPECT_TRUE(*out == "" || *out == complete) << "run " << i << ": " << *out;
    }
    // A result written over the earlier one at the end is empty for a moment
    // only; an output emptied at the start stays empty through the search.
    EXPECT_GE(2 * seen_empty_while_running, runs) << "the output was not emptied at the start";
}

// --- POSIX only: pipes, devices, sockets, links and a full disk ----------------------

void make_fifo(const fs::path& at) {
    ASSERT_EQ(mkfifo(at.c_str(), 0666), 0);
}
void link_to_a_device(const fs::path& at) {
    fs::create_symlink("/dev/zero", at);
}
void make_socket(const fs::path& at) {
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(at.string().size(), sizeof address.sun_path);
    at.string().copy(address.sun_path, sizeof address.sun_path - 1);
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    close(fd);
}
void make_directory(const fs::path& at) {
    fs::create_directory(at);
}

struct NotAFile {
    const char* name;
    void (*make)(const fs::path&);
    const char* reason;  // after "cannot read: " or "cannot write: "
    friend void PrintTo(const NotAFile& k, std::ostream* os) { *os << k.name; }
};

const NotAFile kFifo{"Fifo", make_fifo, "not a regular file (a pipe, device or socket)"};
const NotAFile kSocket{"Socket", make_socket, "not a regular file (a pipe, device or socket)"};
const NotAFile kDirectory{"Directory", make_directory, "Is a directory"};
const NotAFile kDevice{"LinkToADevice", link_to_a_device,
                       "not a regular file (a pipe, device or socket)"};

class NotARegularFile : public testing::TestWithParam<std::tuple<Program, NotAFile>> {
  protected:
    const Program& program() const { return std::get<0>(GetParam()); }
    const NotAFile& kind() const { return std::get<1>(GetParam()); }

    // Runs the program, which must end at once with one message; afterwards the
    // directory is as listed in before, but for the output file, emptied.
    void expect_refused(const e2e::Scratch& scratch, const planner::FileName& file,
                        const std::string& what, const std::string& before) {
        e2e::Started started = scratch.start(program().name);
        std::optional<e2e::ProgramRun> run = started.wait_for(kHang);
        ASSERT_TRUE(run.has_value()) << "the program waits on " << kind().name;
        EXPECT_EQ(run->status, 1);
        EXPECT_EQ(run->stderr_text,
                  program().name + ": " + file.utf8 + ": " + what + kind().reason + "\n");
        if (file.utf8 != program().output.utf8) {
            EXPECT_EQ(scratch.read(program().output.utf8), "");
            fs::remove(scratch.dir() / program().output.utf8);
        }
        EXPECT_EQ(scratch.listing(), before);
    }
};

class NotARegularInput : public NotARegularFile {};

TEST_P(NotARegularInput, IsRefusedBeforeAnyRead) {
    e2e::Scratch scratch;
    kind().make(scratch.dir() / program().input.utf8);
    const std::string before = scratch.listing();
    scratch.write(program().output.utf8, "an earlier result");
    expect_refused(scratch, program().input, "cannot read: ", before);
}

// The input under its GBK name (a file brought over from Windows): the reason is
// that of the file found there, not that nothing has the UTF-8 name.
TEST_P(NotARegularInput, UnderTheGbkNameGivesItsOwnReason) {
    e2e::Scratch scratch;
    kind().make(scratch.dir() / program().input.gbk);
    expect_refused(scratch, program().input, "cannot read: ", scratch.listing());
}

INSTANTIATE_TEST_SUITE_P(Kinds, NotARegularInput,
                         testing::Combine(testing::ValuesIn(e2e::kPrograms),
                                          testing::Values(kFifo, kDevice, kSocket, kDirectory)),
                         [](const auto& info) {
                             return std::get<0>(info.param).name + "_" +
                                    std::get<1>(info.param).name;
                         });

class NotARegularOutput : public NotARegularFile {};

TEST_P(NotARegularOutput, IsRefusedAndLeftAsItIs) {
    e2e::Scratch scratch;
    scratch.write(program().input.utf8, e2e::fixture(program().good_input));
    kind().make(scratch.dir() / program().output.utf8);
    expect_refused(scratch, program().output, "cannot write: ", scratch.listing());
}

INSTANTIATE_TEST_SUITE_P(Kinds, NotARegularOutput,
                         testing::Combine(testing::ValuesIn(e2e::kPrograms),
                                          testing::Values(kFifo, kSocket, kDirectory)),
                         [](const auto& info) {
                             return std::get<0>(info.param).name + "_" +
                                    std::get<1>(info.param).name;
                         });

// A link at the output name, to a file or to nothing: neither the link nor
// its target is touched. A link at the input name is read.
class LinkAtOutput : public testing::TestWithParam<Program> {};

TEST_P(LinkAtOutput, IsNeverWrittenThrough) {
    const Program& p = GetParam();
    for (bool dangling : {false, true}) {
        e2e::Scratch scratch;
        scratch.write(p.input.utf8, e2e::fixture(p.good_input));
        const fs::path target = scratch.folder("outside") / "target.txt";
        if (!dangling) std::ofstream(target) << "precious";
        fs::create_symlink(target, scratch.dir() / p.output.utf8);
        const std::string before = scratch.listing();
        e2e::ProgramRun run = scratch.run(p.name);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.stderr_text, p.name + ": " + p.output.utf8 +
                                       ": is a symbolic link, which is never written through: "
                                       "the link and what it points to are left as they are\n");
        EXPECT_EQ(scratch.listing(), before);
        if (dangling) {
            EXPECT_FALSE(fs::exists(target));
        } else {
            std::ifstream in(target);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "precious");
        }
    }
}

TEST_P(LinkAtOutput, LinkAtTheInputNameIsRead) {
    const Program& p = GetParam();
    e2e::Scratch scratch;
    const fs::path target = scratch.folder("outside") / "board.txt";
    std::ofstream(target, std::ios::binary) << e2e::fixture(p.good_input);
    fs::create_symlink(target, scratch.dir() / p.input.utf8);
    EXPECT_EQ(scratch.run(p.name).status, 0);
    EXPECT_EQ(scratch.read(p.output.utf8), e2e::fixture(p.expected));
}

INSTANTIATE_TEST_SUITE_P(Programs, LinkAtOutput, testing::ValuesIn(e2e::kPrograms),
                         [](const auto& info) { return info.param.name; });

// --- A full disk -------------------------------------------------------------------

constexpr std::size_t kPage = 4096;

void write_whole(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A small tmpfs mounted over dir in a mount namespace of this test process's
// own (as root, or in a user namespace of its own); false where the system
// allows neither.
bool mount_small_disk(const fs::path& dir) {
    if (unshare(CLONE_NEWNS) != 0) {
        const std::string uid = std::to_string(getuid()), gid = std::to_string(getgid());
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
        write_whole("/proc/self/setgroups", "deny");
        write_whole("/proc/self/uid_map", "0 " + uid + " 1");
        write_whole("/proc/self/gid_map", "0 " + gid + " 1");
    }
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
    return mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=64k") == 0;
}

// Fills the disk of dir but for free_pages pages.
void fill(const fs::path& dir, std::size_t free_pages) {
    const fs::path filler = dir / "filler";
    int fd = open(filler.c_str(), O_WRONLY | O_CREAT, 0666);
    ASSERT_GE(fd, 0);
    const std::string page(kPage, 'f');
    std::size_t size = 0;
    while (write(fd, page.data(), page.size()) == static_cast<ssize_t>(page.size())) size += kPage;
    ASSERT_EQ(ftruncate(fd, static_cast<off_t>(size - free_pages * kPage)), 0);
    close(fd);
}

struct FullDisk {
    const char* name;
    std::size_t program;     // index into kPrograms
    bool earlier;            // an earlier result, one page, is there
    std::size_t free_pages;  // left free before the run
    rlim_t file_size_limit;  // the same failure where no disk can be mounted
    friend void PrintTo(const FullDisk& c, std::ostream* os) { *os << c.name; }
};

class DiskFull : public testing::TestWithParam<FullDisk> {};

// The write fails; the message says why, the output is left empty and the
// temporary file with the part written is removed.
TEST_P(DiskFull, LeavesTheOutputEmpty) {
    const Program& p = e2e::kPrograms[GetParam().program];
    e2e::Scratch scratch;
    const bool mounted = mount_small_disk(scratch.dir());
    scratch.write(p.input.utf8, e2e::fixture(p.good_input));
    if (GetParam().earlier) scratch.write(p.output.utf8, "an earlier result");
    std::optional<e2e::ProgramRun> run;
    if (mounted) {
        fill(scratch.dir(), GetParam().free_pages);
        run = scratch.run(p.name);
        fs::remove(scratch.dir() / "filler");
    } else {
        // The limit holds for the program started under it; SIGXFSZ is ignored
        // so that the write fails instead of ending the program.
        rlimit saved{};
        getrlimit(RLIMIT_FSIZE, &saved);
        rlimit limit{GetParam().file_size_limit, saved.rlim_max};
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
        signal(SIGXFSZ, SIG_IGN);
        e2e::Started started = scratch.start(p.name);
        setrlimit(RLIMIT_FSIZE, &saved);
        signal(SIGXFSZ, SIG_DFL);
        run = started.wait();
    }
    EXPECT_EQ(run->status, 1);
    EXPECT_EQ(run->stderr_text, p.name + ": " + p.output.utf8 + ": cannot write: " +
                                    (mounted ? "No space left on device" : "File too large") +
                                    "\n");
    EXPECT_EQ(scratch.read(p.output.utf8), "");
    EXPECT_FALSE(scratch.read(temporary(p)));
    if (mounted) umount2(scratch.dir().c_str(), MNT_DETACH);
}

// A read-only file system: the output can be neither emptied nor replaced and
// is named with the words that it keeps an earlier result. Not under Wine,
// whose server, which opens the files, is outside the test's mount namespace.
class ReadOnlyFileSystem : public testing::TestWithParam<Program> {};

TEST_P(ReadOnlyFileSystem, NamesTheFileThatKeepsAnEarlierResult) {
    const Program& p = GetParam();
    e2e::Scratch scratch;
    if (!mount_small_disk(scratch.dir())) GTEST_SKIP() << "no file system can be mounted here";
    scratch.write(p.input.utf8, e2e::fixture(p.good_input));
    scratch.write(p.output.utf8, "an earlier result");
    ASSERT_EQ(mount(nullptr, scratch.dir().c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);
    const e2e::ProgramRun run = scratch.run(p.name);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.stderr_text, p.name + ": " + p.output.utf8 +
                                   ": can be neither emptied nor replaced (Read-only file "
                                   "system): it still holds an earlier result\n");
    EXPECT_EQ(scratch.read(p.output.utf8), "an earlier result");
    umount2(scratch.dir().c_str(), MNT_DETACH);
}

std::vector<Program> programs_but_under_wine() {
    if (e2e::under_runner()) return {};
    return {std::begin(e2e::kPrograms), std::end(e2e::kPrograms)};
}

INSTANTIATE_TEST_SUITE_P(Programs, ReadOnlyFileSystem, testing::ValuesIn(programs_but_under_wine()),
                         [](const auto& info) { return info.param.name; });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ReadOnlyFileSystem);

INSTANTIATE_TEST_SUITE_P(Cases, DiskFull,
                         testing::Values(FullDisk{"NoRoomAtAll", 0, false, 0, 128},
                                         FullDisk{"RoomForPartOfThePicture", 3, true, 0, kPage}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
