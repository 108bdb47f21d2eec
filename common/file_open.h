// The platform's side of file_io.h: the file operations on descriptors.
// Every call that fails returns FileProblem::system with errno's value, or the
// problem it found.
#pragma once

#include <cerrno>
#include <cstddef>

#include "file_io.h"

namespace planner {

// The failure of the system call just made.
inline FileResult from_errno() {
    return {FileProblem::system, errno};
}

// Opens the input file for reading, refusing what is not a regular file
// without opening it; on POSIX falls back to the GBK name when there is no file
// under the UTF-8 name.
FileResult open_input(const FileName& name, int& fd);

// Empties or creates the file at the UTF-8 name; refuses a symbolic link and
// anything else that is not a regular file.
FileResult empty_output(const char* name);

// Creates a new file for writing; fails when the name exists.
FileResult create_new(const char* name, int& fd);

// Flushes the file to the disk and closes it.
FileResult finish(int fd);

// Renames from over to in one step, replacing to.
FileResult move_over(const char* from, const char* to);

// Removes the file if there is one.
void remove_file(const char* name);

// read() and write() of the platform: the bytes moved, or -1 with errno set.
long read_some(int fd, char* buf, std::size_t size);
long write_some(int fd, const char* buf, std::size_t size);
void close_file(int fd);

}  // namespace planner
