#include "file_io.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "file_open.h"

namespace planner {
namespace {

// Reads f to its end, at most kMaxInputBytes; false with the reason otherwise.
bool read_all(std::FILE* f, std::string& bytes, std::string& reason) {
    char buf[65536];
    std::size_t got;
    while ((got = std::fread(buf, 1, sizeof buf, f)) > 0) {
        if (bytes.size() + got > kMaxInputBytes) {
            reason = too_large_reason();
            return false;
        }
        bytes.append(buf, got);
    }
    if (std::ferror(f)) reason = std::strerror(errno);
    return !std::ferror(f);
}

}  // namespace

std::string too_large_reason() {
    return "the file is larger than " + std::to_string(kMaxInputBytes) +
           " bytes, far more than a grid file holds";
}

bool read_input_file(const FileName& name, std::string& bytes, std::string& reason) {
    std::FILE* f = open_stage_file(name, "rb");
    if (f == nullptr) {
        reason = std::strerror(errno);
        return false;
    }
    bytes.clear();
    bool ok = read_all(f, bytes, reason);
    std::fclose(f);
    return ok;
}

bool write_output_file(const FileName& name, std::string_view bytes, std::string& reason) {
    std::FILE* f = open_stage_file(name, "wb");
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

}  // namespace planner
