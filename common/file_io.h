// Reading and writing the stage files, and the one-line messages on standard error.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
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
    system,           // a system call failed; error holds its errno value
    too_large,        // an input file longer than kMaxInputBytes
    not_regular,      // a pipe, device or socket where a file belongs
    link,             // a symbolic link at an output name
    folder_busy,      // another run holds the folder (FolderLock)
    kept_earlier,     // an output file neither emptied nor replaced; error holds why it
                      // could not be emptied
    folder_not_held,  // FolderLock could not be taken; error holds why
};

struct FileResult {
    FileProblem problem = FileProblem::none;
    int error = 0;          // the errno value of FileProblem::system
    std::string file = {};  // on failure, the file it concerns (UTF-8): an output, its
                            // temporary file, an input or the lock file; empty when it is
                            // the folder itself (FolderLock)
    bool ok() const { return problem == FileProblem::none; }
};

// Why a file operation failed, for a message ("No such file or directory").
std::string reason_of(Language lang, const FileResult& result);

// The message on a failed write: "cannot write: " and the reason, or that a
// symbolic link is not written through, that another run holds the folder,
// that the folder cannot be held, or that a file still holds an earlier result.
std::string write_problem(Language lang, const FileResult& result);

// What a failure concerns, as a message names it: "this folder" for a folder
// that cannot be held, else its file.
std::string failed_name(Language lang, const FileResult& result);

// Holds the current folder for one run, so that runs in one folder never
// overlap: while one holds it, no other can take it. It is let go when the
// object goes, and by the system when the process ends in any way (a kill, a
// closed window). Taking it never waits: a folder that another run holds is
// FileProblem::folder_busy. POSIX: flock on the folder itself; Windows: a
// hidden file kLockFile opened for no one else and deleted when closed.
class FolderLock {
  public:
    FolderLock();
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // ok while held; otherwise why it could not be taken.
    const FileResult& result() const { return result_; }

  private:
    std::intptr_t handle_;  // the folder's descriptor, or the lock file's handle
    FileResult result_;
};

// The lock file of FolderLock on Windows, there only while a run holds the folder.
inline constexpr const char* kLockFile = "planner.lock";

// Reads the whole input file into bytes. On POSIX systems the UTF-8 name is
// tried first and then the same name in GBK bytes (a file brought over from a
// Windows machine); the reason reported is that of the name that exists, or
// "no such file" when neither does. A file that is not a regular file is
// refused before anything is read from it, and so is a file longer than
// kMaxInputBytes.
FileResult read_input_file(const FileName& name, std::string& bytes);

// The temporary file beside an output file, through which it is written.
std::string temporary_name(const FileName& name);

// Empties the output files in the order given (the last files of a chain
// first), or creates them empty, never writing into a file that has another
// name: a file with no other name is emptied where it is (so that a reader
// that opened it sees it end), one with a hard link is replaced by a new
// empty file renamed over it, so that its other names keep its bytes, and so
// is one that cannot be emptied where it is (a read-only file); one that can
// be neither is FileProblem::kept_earlier. Each is
// emptied even when one before it fails. Nothing is flushed to the disk until
// all are emptied; then the files emptied in place are and, after a rename,
// the folder, so that a power cut afterwards cannot bring an earlier result
// back. A leftover temporary file beside each is removed; when something that
// cannot be removed stands there (a directory), the failure names that
// temporary file. A symbolic link, a directory or anything else that is not a
// regular file at an output name is refused and left as it is. Returns the
// first failure, which names its file.
FileResult empty_output_files(std::span<const FileName> names);

// empty_output_files for one file.
FileResult empty_output_file(const FileName& name);

// Writes bytes, unchanged, to the temporary file, flushes it to the disk and
// renames it over the output file in one step, so that the output file is
// never seen half written and no other name of the file it replaces is
// written. On failure the temporary file is removed and the output file is
// left as it was; the failure names the temporary file when something that
// cannot be removed stands at its name, the output file otherwise.
FileResult replace_output_file(const FileName& name, std::string_view bytes);

// Writes one UTF-8 line to standard error, the line end added.
void print_message(std::string_view line);

// Writes one UTF-8 line to standard output, the line end added.
void print_output(std::string_view line);

}  // namespace planner
