// The Windows side of platform.h: the user interface language and code page 936.
#include <windows.h>
// shellapi.h needs windows.h first.
#include <shellapi.h>

#include "platform.h"

namespace planner {

Language user_language() {
    return language_of_windows_ui(GetUserDefaultUILanguage());
}

std::string gbk_char_to_utf8(std::string_view two_bytes) {
    constexpr UINT kGbk = 936;
    wchar_t wide[2];
    int n = MultiByteToWideChar(kGbk, MB_ERR_INVALID_CHARS, two_bytes.data(),
                                static_cast<int>(two_bytes.size()), wide, 2);
    // n counts UTF-16 units: an invalid pair gives 0 and two ASCII bytes such as "12" give 2, so
    // both are turned away.
    if (n != 1) return {};
    char out[8];
    int size = WideCharToMultiByte(CP_UTF8, 0, wide, 1, out, sizeof out, nullptr, nullptr);
    return std::string(out, static_cast<std::size_t>(size > 0 ? size : 0));
}

std::vector<std::string> program_arguments(int, const char* const*) {
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 1; wide != nullptr && i < count; ++i) {
        const int size = WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
        // The length -1 makes size count the terminating null, so "ab" gives 3. A failed call
        // gives 0, raised to 1 so that pop_back still has a character to remove.
        std::string utf8(static_cast<std::size_t>(size > 0 ? size : 1), '\0');
        WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, utf8.data(), size, nullptr, nullptr);
        utf8.pop_back();  // the terminating null
        arguments.push_back(utf8);
    }
    // The pointers and their strings share one block, so a single call frees them, after the last
    // use of wide[i].
    LocalFree(wide);
    return arguments;
}

}  // namespace planner
