// The platform's side of file_io.h: how a stage file is opened.
#pragma once

#include <cstdio>
#include <string_view>

#include "file_names.h"

namespace planner {

// Opens the named file in the current directory, binary, for reading ("rb") or
// writing ("wb"); nullptr with errno set on failure.
std::FILE* open_stage_file(const FileName& name, const char* mode);

}  // namespace planner
