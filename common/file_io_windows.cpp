// The Windows side of file_io.h. Files are opened through the wide-character
// API with their Unicode names, so they are found whatever the system's code
// page is; on a code page 936 system these are the files that the GBK names
// name. Reads and writes are binary: the bytes are the same as on POSIX. The
// output replaces the old one by MoveFileExW, in one step. Also the console
// side of console_window.h.
#include <conio.h>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "console_window.h"
#include "file_io.h"
#include "file_open.h"

namespace planner {
namespace {

// The UTF-16 form of UTF-8 text; malformed bytes become U+FFFD.
std::wstring widen(std::string_view utf8) {
    if (utf8.empty()) return {};
    int size =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), size);
    return wide;
}

// The errno value nearest to a Windows error code.
int errno_of(DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
            return ENOENT;
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            return EACCES;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return ENOSPC;
        case ERROR_WRITE_PROTECT:
            return EROFS;
        default:
            return EIO;
    }
}

// Refuses a directory and a reparse point (a symbolic link or junction) at name.
FileResult check_name(const std::wstring& name, bool refuse_link) {
    DWORD attributes = GetFileAttributesW(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return {};
    if (refuse_link && (attributes & FILE_ATTRIBUTE_REPARSE_POINT)) return {FileProblem::link};
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return {FileProblem::system, EISDIR};
    return {};
}

}  // namespace

FileResult open_input(const FileName& name, int& fd) {
    std::wstring wide = widen(name.utf8);
    if (FileResult r = check_name(wide, false); !r.ok()) return r;
    fd = _wopen(wide.c_str(), _O_RDONLY | _O_BINARY);
    if (fd < 0) return from_errno();
    if (GetFileType(reinterpret_cast<HANDLE>(_get_osfhandle(fd))) != FILE_TYPE_DISK) {
        _close(fd);
        return {FileProblem::not_regular};
    }
    return {};
}

FileResult output_size(const char* name, long long& size) {
    std::wstring wide = widen(name);
    size = -1;
    if (FileResult r = check_name(wide, true); !r.ok()) return r;
    struct _stat64 st;
    if (_wstat64(wide.c_str(), &st) != 0) return errno == ENOENT ? FileResult{} : from_errno();
    size = st.st_size;
    return {};
}

FileResult create_new(const char* name, int& fd) {
    fd = _wopen(widen(name).c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY,
                _S_IREAD | _S_IWRITE);
    return fd < 0 ? from_errno() : FileResult{};
}

FileResult finish(int fd) {
    FileResult r = _commit(fd) == 0 ? FileResult{} : from_errno();
    if (_close(fd) != 0 && r.ok()) r = from_errno();
    return r;
}

// MoveFileExW replaces the directory entry of to; the file it named, and so
// every other name of that file, keeps its bytes. A read-only file is not
// replaced by MoveFileExW: its attribute is taken off first, and put back when
// the move fails all the same.
FileResult move_over(const char* from, const char* to, bool write_through) {
    const DWORD flags = MOVEFILE_REPLACE_EXISTING | (write_through ? MOVEFILE_WRITE_THROUGH : 0);
    const std::wstring source = widen(from), target = widen(to);
    if (MoveFileExW(source.c_str(), target.c_str(), flags)) return {};
    DWORD error = GetLastError();
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (error == ERROR_ACCESS_DENIED && attributes != INVALID_FILE_ATTRIBUTES &&
        (attributes & FILE_ATTRIBUTE_READONLY) &&
        SetFileAttributesW(target.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY)) {
        if (MoveFileExW(source.c_str(), target.c_str(), flags)) return {};
        error = GetLastError();
        SetFileAttributesW(target.c_str(), attributes);
    }
    return {FileProblem::system, errno_of(error)};
}

FileResult empty_if_alone(const char* name, int& fd) {
    fd = _wopen(widen(name).c_str(), _O_WRONLY | _O_BINARY);
    if (fd < 0) return from_errno();
    BY_HANDLE_FILE_INFORMATION info{};
    FileResult r;
    if (!GetFileInformationByHandle(reinterpret_cast<HANDLE>(_get_osfhandle(fd)), &info)) {
        r = {FileProblem::system, errno_of(GetLastError())};
    } else if (info.nNumberOfLinks == 1 && _chsize_s(fd, 0) != 0) {
        r = from_errno();
    }
    if (!r.ok() || info.nNumberOfLinks != 1) {
        _close(fd);
        fd = -1;
    }
    return r;
}

// A folder is flushed through a handle of it opened for writing.
FileResult flush_folder() {
    HANDLE folder =
        CreateFileW(L".", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (folder == INVALID_HANDLE_VALUE) return {FileProblem::system, errno_of(GetLastError())};
    FileResult r = FlushFileBuffers(folder)
                       ? FileResult{}
                       : FileResult{FileProblem::system, errno_of(GetLastError())};
    CloseHandle(folder);
    return r;
}

FileResult remove_leftover(const char* name) {
    std::wstring wide = widen(name);
    if (_wunlink(wide.c_str()) == 0 || errno == ENOENT) return {};
    FileResult r = from_errno();
    DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return {};  // nothing left there
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return {FileProblem::system, EISDIR};
    return r;
}

void remove_file(const char* name) {
    _wunlink(widen(name).c_str());
}

// The lock file is opened for no one else (a second open fails with a sharing
// violation) and deleted when its last handle closes, which the system does
// when the process ends in any way. A link at its name is refused, never followed.
FolderLock::FolderLock() : handle_(reinterpret_cast<std::intptr_t>(INVALID_HANDLE_VALUE)) {
    std::wstring wide = widen(kLockFile);
    if (FileResult r = check_name(wide, true); !r.ok()) {
        result_ = r;
        result_.file = kLockFile;
        return;
    }
    HANDLE lock = CreateFileW(
        wide.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, 0, nullptr, OPEN_ALWAYS,
        FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (lock != INVALID_HANDLE_VALUE) {
        handle_ = reinterpret_cast<std::intptr_t>(lock);
    } else if (GetLastError() == ERROR_SHARING_VIOLATION) {
        result_ = {FileProblem::folder_busy};
    } else {  // the folder cannot take the lock file (read-only, no access): the folder's failure
        result_ = {FileProblem::folder_not_held, errno_of(GetLastError())};
    }
}

FolderLock::~FolderLock() {
    HANDLE lock = reinterpret_cast<HANDLE>(handle_);
    if (lock != INVALID_HANDLE_VALUE) CloseHandle(lock);
}

long read_some(int fd, char* buf, std::size_t size) {
    return _read(fd, buf, static_cast<unsigned>(size));
}

long write_some(int fd, const char* buf, std::size_t size) {
    return _write(fd, buf, static_cast<unsigned>(size));
}

void close_file(int fd) {
    _close(fd);
}

namespace {

bool is_console(HANDLE h) {
    DWORD mode;
    return h != INVALID_HANDLE_VALUE && h != nullptr && GetConsoleMode(h, &mode);
}

// A console shows the line as wide characters; a file or pipe gets the UTF-8
// bytes and a bare LF, the same bytes as on POSIX.
void print_line(DWORD which, std::FILE* stream, std::string_view line) {
    HANDLE h = GetStdHandle(which);
    if (is_console(h)) {
        std::wstring wide = widen(line) + L"\r\n";
        DWORD written;
        WriteConsoleW(h, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
        return;
    }
    _setmode(_fileno(stream), _O_BINARY);
    std::fwrite(line.data(), 1, line.size(), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

}  // namespace

void print_message(std::string_view line) {
    print_line(STD_ERROR_HANDLE, stderr, line);
}

void print_output(std::string_view line) {
    print_line(STD_OUTPUT_HANDLE, stdout, line);
}

void hold_own_console_window() {
    DWORD ids[2];
    ConsoleState console{GetConsoleProcessList(ids, 2), is_console(GetStdHandle(STD_INPUT_HANDLE)),
                         is_console(GetStdHandle(STD_OUTPUT_HANDLE)),
                         is_console(GetStdHandle(STD_ERROR_HANDLE))};
    if (!waits_for_key(console)) return;
    print_output("");
    print_output("按任意键关闭窗口…");
    print_output("Press any key to close this window...");
    HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
    FlushConsoleInputBuffer(in);
    _getwch();
}

}  // namespace planner
