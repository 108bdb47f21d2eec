// Reading and writing the stage files, and the one-line messages on standard error.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "file_names.h"
#include "messages.h"

namespace planner {

// The largest input file read: far more than any grid file holds, so that a
// stray huge file is refused instead of read into memory.
inline constexpr std::size_t kMaxInputBytes = std::size_t{1} << 20;

// What went wrong with a stage file.
enum class FileProblem {
    none,
    system,       // a system call failed; error holds its errno value
    too_large,    // an input file longer than kMaxInputBytes
    not_regular,  // a pipe, device or socket where a file belongs
    link,         // a symbolic link at an output name
};

struct FileResult {
    FileProblem problem = FileProblem::none;
    int error = 0;  // the errno value of FileProblem::system
    bool ok() const { return problem == FileProblem::none; }
};

// Why a file operation failed, for a message ("No such file or directory").
std::string reason_of(Language lang, const FileResult& result);

// The message on a failed write: "cannot write: " and the reason, or that a
// symbolic link is not written through.
std::string write_problem(Language lang, const FileResult& result);

// Reads the whole input file into bytes. On POSIX systems the UTF-8 name is
// tried first and then the same name in GBK bytes (a file brought over from a
// Windows machine); the reason reported is that of the name that exists, or
// "no such file" when neither does. A file that is not a regular file is
// refused before anything is read from it, and so is a file longer than
// kMaxInputBytes.
FileResult read_input_file(const FileName& name, std::string& bytes);

// The temporary file beside an output file, through which it is written.
std::string temporary_name(const FileName& name);

// Empties the output file, or creates it empty, and removes a temporary file
// that an earlier run left behind. A symbolic link, a directory or anything
// else that is not a regular file at the output name is refused and left as it is.
FileResult empty_output_file(const FileName& name);

// Writes bytes, unchanged, to the temporary file, flushes it to the disk and
// renames it over the output file in one step, so that the output file is
// never seen half written. On failure the temporary file is removed and the
// output file is left as it was.
FileResult replace_output_file(const FileName& name, std::string_view bytes);

// Writes one UTF-8 line to standard error, the line end added.
void print_message(std::string_view line);

// Writes one UTF-8 line to standard output, the line end added.
void print_output(std::string_view line);

}  // namespace planner
