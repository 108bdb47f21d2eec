// The POSIX side of platform.h: the locale variables and iconv.
#include <iconv.h>

#include <cstdlib>

#include "platform.h"

namespace planner {

Language user_language() {
    return language_of_locale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"),
                              std::getenv("LANG"));
}

std::string gbk_char_to_utf8(std::string_view two_bytes) {
    iconv_t cd = iconv_open("UTF-8", "GBK");
    if (cd == reinterpret_cast<iconv_t>(-1)) return {};
    std::string in(two_bytes);
    char out[8];
    char* src = in.data();
    char* dst = out;
    std::size_t src_left = in.size(), dst_left = sizeof out;
    std::size_t done = iconv(cd, &src, &src_left, &dst, &dst_left);
    iconv_close(cd);
    // A lone lead byte or an invalid pair makes iconv return -1, so both give an empty string.
    if (done == static_cast<std::size_t>(-1) || src_left != 0) return {};
    // dst_left shrinks by the bytes written: a three-byte character leaves 5 of 8, so 3 are
    // returned.
    return std::string(out, sizeof out - dst_left);
}

std::vector<std::string> program_arguments(int argc, const char* const* argv) {
    // With argc 0 both ends are argv itself and the list is empty.
    return {argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0)};
}

}  // namespace planner
