// A program that does only the file steps every program must take, linked
// statically: the floor of what the way the programs write their output costs.
// It holds its folder (flock); removes a leftover temporary file; empties its
// output file where it is (it has no other name) or creates it empty and, when
// the file held something, flushes the emptied file to the disk; writes a few
// hundred bytes to the temporary file beside it, flushes that to the disk and
// renames it over the output; it reads nothing and computes nothing. Its exit
// status is 1 when a step fails.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

namespace {

constexpr char kOutput[] = "do_file_contract.txt";
constexpr char kTemporary[] = "do_file_contract.txt.tmp";
// About the size of what kolbeck writes: a few grids of CR LF lines.
constexpr char kLine[] = "0 1 2 3 4 5 6 7 \r\n";
constexpr int kLines = 24;

}  // namespace

int main() {
    int folder = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0 || flock(folder, LOCK_EX | LOCK_NB) != 0) return 1;
    unlink(kTemporary);
    struct stat st;
    const bool held_bytes = lstat(kOutput, &st) == 0 && st.st_size > 0;
    int fd = open(kOutput, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0 || (held_bytes && fsync(fd) != 0) || close(fd) != 0) return 1;
    fd = open(kTemporary, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return 1;
    char bytes[sizeof kLine * kLines];
    int size = 0;
    for (int i = 0; i < kLines; ++i)
        for (const char* c = kLine; *c != '\0'; ++c) bytes[size++] = *c;
    const bool written = write(fd, bytes, size) == size && fsync(fd) == 0;
    if (close(fd) != 0 || !written) return 1;
    return std::rename(kTemporary, kOutput) == 0 ? 0 : 1;
}
