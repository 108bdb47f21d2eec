// Reading and writing the stage files, and the one-line messages on standard error.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "file_names.h"

namespace planner {

// The largest input file read: far more than any grid file holds, so that a
// stray huge file is refused instead of read into memory.
inline constexpr std::size_t kMaxInputBytes = std::size_t{1} << 20;

// Why a file larger than kMaxInputBytes is not read.
std::string too_large_reason();

// Reads the whole input file into bytes. On POSIX systems the UTF-8 name is
// tried first and then the same name in GBK bytes (a file brought over from a
// Windows machine). On failure, or for a file longer than kMaxInputBytes,
// returns false with the reason.
bool read_input_file(const FileName& name, std::string& bytes, std::string& reason);

// Creates or empties the output file and writes bytes to it, unchanged (no
// line-end translation). On failure returns false with the system's reason.
bool write_output_file(const FileName& name, std::string_view bytes, std::string& reason);

// Writes one UTF-8 line to standard error, the line end added.
void print_message(std::string_view line);

// Writes one UTF-8 line to standard output, the line end added.
void print_output(std::string_view line);

}  // namespace planner
