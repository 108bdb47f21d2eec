// The thin main shared by the stages: read the input file, compute, write the output file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "file_names.h"
#include "messages.h"

namespace planner {

// What a stage makes of its input bytes: the output bytes, or a message; and
// warnings where the input is out of the usual form but still gives a result.
struct StageOutput {
    std::string bytes;  // the output file's content (empty when error is set)
    std::string error;  // what is wrong with the input, where; empty on success
    std::vector<std::string> warnings = {};  // one line each, without "warning: "
};

// A stage's whole in-memory path from input bytes to output bytes, its
// messages in the given language.
using StageProcess = StageOutput (*)(std::string_view input, Language lang);

// Why a stage refuses its input file's bytes before reading them, in lang: a
// file larger than kMaxInputBytes, UTF-32 text and UTF-16 text (with a
// byte-order mark or without), each named as the source's: "the file is
// larger ...", "the paste is larger ...". Empty when the bytes may be read.
std::string input_refusal(std::string_view bytes, Language lang, Source source = Source::file);

// What a stage makes of its input file's bytes, with its messages in lang:
// bytes that input_refusal refuses are refused before process sees them.
StageOutput process_input(std::string_view bytes, StageProcess process, Language lang);

// A message line: "program: file: what".
std::string message_line(std::string_view program, std::string_view file, std::string_view what);

// Runs one stage on its files in the current directory, with its messages in
// the user's language. It holds the folder for the run (FolderLock) and stops
// at once when another run holds it. The output file is emptied before the
// input is read, and gets the result in one step when there is one, so that
// whatever stops the program the file holds nothing or this board's whole
// result; out of memory it stops with a message. Messages go to standard
// error as "program: file: what" (warnings as "program: file: warning: what",
// on success only); returns the exit status (0 success, 1 failure). In a
// console window of its own it first waits for a key (console_window.h).
int run_stage(const char* program, const FileName& input, const FileName& output,
              StageProcess process);

}  // namespace planner
