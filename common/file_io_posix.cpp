#include <cerrno>
#include <cstdio>
#include <cstring>

#include "file_io.h"

namespace planner {
namespace {

bool read_all(std::FILE* f, std::string& bytes) {
    char buf[65536];
    std::size_t got;
    while ((got = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, got);
    return !std::ferror(f);
}

}  // namespace

bool read_input_file(const FileName& name, std::string& bytes, std::string& reason) {
    std::FILE* f = std::fopen(name.utf8, "rb");
    if (f == nullptr && errno == ENOENT) f = std::fopen(name.gbk, "rb");
    if (f == nullptr) {
        reason = std::strerror(errno);
        return false;
    }
    bytes.clear();
    bool ok = read_all(f, bytes);
    if (!ok) reason = std::strerror(errno);
    std::fclose(f);
    return ok;
}

bool write_output_file(const FileName& name, std::string_view bytes, std::string& reason) {
    std::FILE* f = std::fopen(name.utf8, "wb");
    if (f == nullptr) {
        reason = std::strerror(errno);
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    if (!ok) reason = std::strerror(errno);
    if (std::fclose(f) != 0 && ok) {
        reason = std::strerror(errno);
        ok = false;
    }
    return ok;
}

void print_message(std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
}

}  // namespace planner
