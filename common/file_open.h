// The platform's side of file_io.h: the file operations on descriptors.
// Every call that fails returns FileProblem::system with errno's value, or the
// problem it found; the caller names the file.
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

// The size of the regular file at the UTF-8 name, -1 when nothing is there;
// refuses a symbolic link and anything else that is not a regular file.
FileResult output_size(const char* name, long long& size);

// Creates a new file for writing; fails when anything is at the name, a link included.
FileResult create_new(const char* name, int& fd);

// Flushes the file to the disk and closes it.
FileResult finish(int fd);

// Renames from over to in one step, replacing the name to, never writing into
// the file it named. write_through: on Windows, returns once the move is on
// the disk (MOVEFILE_WRITE_THROUGH); a POSIX rename never waits for the disk.
FileResult move_over(const char* from, const char* to, bool write_through);

// When the regular file at the UTF-8 name has no other name (no hard link),
// empties it where it is and leaves it open in fd, to be flushed; otherwise
// changes nothing and sets fd to -1.
FileResult empty_if_alone(const char* name, int& fd);

// Flushes the entries of the current folder (the renames in it) to the disk.
FileResult flush_folder();

// Removes what is at the name, unless it is a directory: ok when nothing is
// left there, else why something is.
FileResult remove_leftover(const char* name);

// Removes the file if there is one.
void remove_file(const char* name);

// read() and write() of the platform: the bytes moved, or -1 with errno set.
long read_some(int fd, char* buf, std::size_t size);
long write_some(int fd, const char* buf, std::size_t size);
void close_file(int fd);

}  // namespace planner
