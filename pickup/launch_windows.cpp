// The Windows side of launch.h: GetModuleFileNameW and CreateProcessW.
#include <windows.h>

#include <string>

#include "launch.h"

namespace planner::pickup {
namespace {

// The system's text for an error code, in UTF-8, without its line end.
std::string system_reason(DWORD code) {
    wchar_t* text = nullptr;
    // With ALLOCATE_BUFFER the function allocates the text itself and stores its address through
    // this argument, hence the cast of a pointer to a pointer.
    DWORD size = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring wide = size > 0 ? std::wstring(text, size) : std::wstring();
    // Only after the copy into wide. On failure text is still null, which LocalFree accepts.
    LocalFree(text);
    while (!wide.empty() && (wide.back() == L'\n' || wide.back() == L'\r' || wide.back() == L' '))
        wide.pop_back();
    if (wide.empty()) return "Windows error " + std::to_string(code);
    std::filesystem::path as_path(wide);
    std::u8string utf8 = as_path.u8string();
    return {utf8.begin(), utf8.end()};
}

// The standard handle, made inheritable so that the child writes where pickup does.
HANDLE inheritable(DWORD which) {
    HANDLE h = GetStdHandle(which);
    if (h != INVALID_HANDLE_VALUE && h != nullptr)
        SetHandleInformation(h, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
    return h;
}

}  // namespace

std::filesystem::path own_folder(std::string& reason) {
    std::wstring self(MAX_PATH, L'\0');
    for (;;) {
        DWORD got = GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size()));
        if (got == 0) {
            reason = "cannot find its own folder: " + system_reason(GetLastError());
            return {};
        }
        // A full buffer means the path was cut off, so only a smaller count is a whole path;
        // otherwise the buffer doubles, from 260 to 520 and so on.
        if (got < self.size()) {
            self.resize(got);
            return std::filesystem::path(self).parent_path();
        }
        self.resize(self.size() * 2);
    }
}

Launch run_program(const std::filesystem::path& program) {
    Launch launch;
    // The quotes keep a path with spaces together as one argument. CreateProcessW may write into
    // the command line, so it has to be a modifiable string.
    std::wstring command = L"\"" + program.wstring() + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    // Makes the child use the three handles below, which also requires the TRUE for inheritance in
    // the call.
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = inheritable(STD_INPUT_HANDLE);
    startup.hStdOutput = inheritable(STD_OUTPUT_HANDLE);
    startup.hStdError = inheritable(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, TRUE, 0, nullptr,
                        nullptr, &startup, &process)) {
        launch.reason = system_reason(GetLastError());
        return launch;
    }
    launch.started = true;
    // Closing the handle doesn't stop the thread; only the process handle is needed for the wait.
    CloseHandle(process.hThread);
    DWORD code = 0;
    if (WaitForSingleObject(process.hProcess, INFINITE) == WAIT_OBJECT_0 &&
        GetExitCodeProcess(process.hProcess, &code)) {
        launch.exited = true;
        // There are no signals here, so a crash also counts as an exit, with the exception code as
        // its status.
        launch.status = static_cast<int>(code);
    } else {
        // Read before CloseHandle, which could change the last error.
        launch.reason = system_reason(GetLastError());
    }
    CloseHandle(process.hProcess);
    return launch;
}

}  // namespace planner::pickup
