// The POSIX side of file_io.h. Names are opened as UTF-8, the platform's
// encoding; an input file that exists only under its GBK name (brought over
// from a Windows machine) is read under that name. Also the POSIX side of
// console_window.h.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "console_window.h"
#include "file_io.h"
#include "file_open.h"

namespace planner {

std::FILE* open_stage_file(const FileName& name, const char* mode) {
    std::FILE* f = std::fopen(name.utf8, mode);
    if (f == nullptr && errno == ENOENT && mode[0] == 'r') {
        f = std::fopen(name.gbk, mode);
        if (f == nullptr) errno = ENOENT;
    }
    return f;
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
