// The Windows side of file_io.h. Files are opened through the wide-character
// API with their Unicode names, so they are found whatever the system's code
// page is; on a code page 936 system these are the files that the GBK names
// name. Reads and writes are binary: the bytes are the same as on POSIX. Also
// the console side of console_window.h.
#include <conio.h>
#include <fcntl.h>
#include <io.h>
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

}  // namespace

std::FILE* open_stage_file(const FileName& name, const char* mode) {
    return _wfopen(widen(name.utf8).c_str(), widen(mode).c_str());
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
