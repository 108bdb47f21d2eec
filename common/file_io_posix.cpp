// The POSIX side of file_io.h. Names are opened as UTF-8, the platform's
// encoding; an input file that exists only under its GBK name (brought over
// from a Windows machine) is read under that name. No call can block on a pipe
// or device: what is not a regular file is refused after stat, and the opens
// that follow are non-blocking. Also the POSIX side of console_window.h.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "console_window.h"
#include "file_io.h"
#include "file_open.h"

namespace planner {
namespace {

// Refuses a directory (as the system would) and anything else not a regular file.
FileResult regular(const struct stat& st) {
    if (S_ISDIR(st.st_mode)) return {FileProblem::system, EISDIR};
    if (!S_ISREG(st.st_mode)) return {FileProblem::not_regular};
    return {};
}

// The one file under one name; a link is followed.
FileResult open_regular(const char* name, int& fd) {
    struct stat st;
    if (stat(name, &st) != 0) return from_errno();
    if (FileResult r = regular(st); !r.ok()) return r;
    fd = open(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return from_errno();
    FileResult r = fstat(fd, &st) == 0 ? regular(st) : from_errno();  // replaced meanwhile?
    if (!r.ok()) close(fd);
    return r;
}

}  // namespace

FileResult open_input(const FileName& name, int& fd) {
    FileResult r = open_regular(name.utf8, fd);
    if (r.problem == FileProblem::system && r.error == ENOENT) r = open_regular(name.gbk, fd);
    return r;
}

FileResult output_size(const char* name, long long& size) {
    struct stat st;
    size = -1;
    if (lstat(name, &st) != 0) return errno == ENOENT ? FileResult{} : from_errno();
    if (S_ISLNK(st.st_mode)) return {FileProblem::link};
    if (FileResult r = regular(st); !r.ok()) return r;
    size = st.st_size;
    return {};
}

FileResult create_new(const char* name, int& fd) {
    fd = open(name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    return fd < 0 ? from_errno() : FileResult{};
}

FileResult finish(int fd) {
    FileResult r = fsync(fd) == 0 ? FileResult{} : from_errno();
    if (close(fd) != 0 && r.ok()) r = from_errno();
    return r;
}

FileResult move_over(const char* from, const char* to, bool) {
    return std::rename(from, to) == 0 ? FileResult{} : from_errno();
}

FileResult empty_if_alone(const char* name, int& fd) {
    fd = open(name, O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return from_errno();
    struct stat st;
    FileResult r = fstat(fd, &st) == 0 ? regular(st) : from_errno();
    if (r.ok() && st.st_nlink == 1 && ftruncate(fd, 0) != 0) r = from_errno();
    if (!r.ok() || st.st_nlink != 1) {
        close(fd);
        fd = -1;
    }
    return r;
}

FileResult flush_folder() {
    int fd = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return from_errno();
    FileResult r = fsync(fd) == 0 ? FileResult{} : from_errno();
    close(fd);
    return r;
}

// A read-only file system refuses the unlink of a name where nothing stands
// (EROFS): nothing is left there all the same.
FileResult remove_leftover(const char* name) {
    if (unlink(name) == 0 || errno == ENOENT) return {};
    FileResult r = from_errno();
    struct stat st;
    if (lstat(name, &st) != 0) return errno == ENOENT ? FileResult{} : r;
    if (S_ISDIR(st.st_mode)) return {FileProblem::system, EISDIR};
    return r;
}

void remove_file(const char* name) {
    unlink(name);
}

// A file system that keeps no locks at all (an NFS mount without its lock
// service) does not stop the run: runs in a folder there are not kept apart.
FolderLock::FolderLock() : handle_(-1) {
    int fd = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        result_ = {FileProblem::folder_not_held, errno};
    } else if (flock(fd, LOCK_EX | LOCK_NB) == 0 || errno == ENOLCK || errno == EOPNOTSUPP) {
        handle_ = fd;
    } else {
        result_ = {errno == EWOULDBLOCK ? FileProblem::folder_busy : FileProblem::folder_not_held,
                   errno};
        close(fd);
    }
}

FolderLock::~FolderLock() {
    if (handle_ >= 0) close(static_cast<int>(handle_));
}

long read_some(int fd, char* buf, std::size_t size) {
    ssize_t got;
    do got = read(fd, buf, size);
    while (got < 0 && errno == EINTR);
    return static_cast<long>(got);
}

long write_some(int fd, const char* buf, std::size_t size) {
    ssize_t put;
    do put = write(fd, buf, size);
    while (put < 0 && errno == EINTR);
    return static_cast<long>(put);
}

void close_file(int fd) {
    close(fd);
}

namespace {

void print_line(std::FILE* stream, std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), stream);
    std::fputc('\n', stream);
}

}  // namespace

void print_message(std::string_view line) {
    print_line(stderr, line);
}

void print_output(std::string_view line) {
    print_line(stdout, line);
}

// A POSIX program never owns a window of its own.
void hold_own_console_window() {}

}  // namespace planner
