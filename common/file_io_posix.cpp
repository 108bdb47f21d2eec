// The POSIX side of file_io.h. Names are opened as UTF-8, the platform's
// encoding; an input file that exists only under its GBK name (brought over
// from a Windows machine) is read under that name. No call can block on a pipe
// or device: what is not a regular file is refused after stat, and the opens
// that follow are non-blocking. Also the POSIX side of console_window.h.
#include <fcntl.h>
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

// A file that held a result is emptied on disk at once, not when the system
// gets round to it: else a power cut before the new result is flushed could
// bring the earlier board's result back.
FileResult empty_output(const char* name) {
    struct stat st;
    bool held_bytes = false;
    if (lstat(name, &st) == 0) {
        if (S_ISLNK(st.st_mode)) return {FileProblem::link};
        if (FileResult r = regular(st); !r.ok()) return r;
        held_bytes = st.st_size > 0;
    } else if (errno != ENOENT) {
        return from_errno();
    }
    int fd = open(name, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) return from_errno();
    FileResult r = fstat(fd, &st) == 0 ? regular(st) : from_errno();
    if (r.ok() && held_bytes && fsync(fd) != 0) r = from_errno();
    close(fd);
    return r;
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

FileResult move_over(const char* from, const char* to) {
    return std::rename(from, to) == 0 ? FileResult{} : from_errno();
}

void remove_file(const char* name) {
    unlink(name);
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
