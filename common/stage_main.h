// The thin main shared by the stages: read the input file, compute, write the output file.
#pragma once

#include <string>
#include <string_view>

#include "file_names.h"

namespace planner {

// What a stage makes of its input bytes: the output bytes, or a message.
struct StageOutput {
    std::string bytes;  // the output file's content (empty when error is set)
    std::string error;  // what is wrong with the input, where; empty on success
};

// A stage's whole in-memory path from input bytes to output bytes.
using StageProcess = StageOutput (*)(std::string_view input);

// What a stage makes of its input file's bytes: a file larger than
// kMaxInputBytes and UTF-16 text are refused before process sees them.
StageOutput process_input(std::string_view bytes, StageProcess process);

// A message line: "program: file: what".
std::string message_line(std::string_view program, std::string_view file, std::string_view what);

// Runs one stage on its files in the current directory. The output file is
// always (re)written, empty when the input is bad, so that a result of an
// earlier board cannot be taken for this one. Messages go to standard error as
// "program: file: what"; returns the exit status (0 success, 1 failure). In a
// console window of its own it first waits for a key (console_window.h).
int run_stage(const char* program, const FileName& input, const FileName& output,
              StageProcess process);

}  // namespace planner
