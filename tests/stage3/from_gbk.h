// GBK bytes decoded to UTF-8 by the system's iconv, so that tests state the
// report's Chinese text readably and a wrong byte shows as a wrong character.
#pragma once

#include <iconv.h>

#include <stdexcept>
#include <string>
#include <string_view>

namespace test_text {

inline std::string from_gbk(std::string_view gbk) {
    iconv_t cd = iconv_open("UTF-8", "GBK");
    if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv: no GBK");
    std::string in(gbk), out(4 * gbk.size() + 4, '\0');
    char* src = in.data();
    char* dst = out.data();
    std::size_t src_left = in.size(), dst_left = out.size();
    std::size_t done = iconv(cd, &src, &src_left, &dst, &dst_left);
    iconv_close(cd);
    if (done == static_cast<std::size_t>(-1))
        return "<not GBK at byte " + std::to_string(in.size() - src_left) + ">";
    out.resize(out.size() - dst_left);
    return out;
}

}  // namespace test_text
