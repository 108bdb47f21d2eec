// What every program answers to --help and --version, without touching any file.
#pragma once

#include "messages.h"

namespace planner {

// The version of the programs, the project's version.
extern const char* const kVersion;

// True when the one argument is --help or --version, after printing the answer
// on standard output in the user's language: for --help the usage, what the
// program reads and writes (the table's text about) and where the instructions
// are; for --version the program's name and version. Any other arguments are
// left to the program.
bool answered_help_or_version(int argc, const char* const* argv, const char* program, Text about);

// The answers themselves, on standard output in the user's language: the help
// with the program's usage text, and the version.
void print_help(const char* program, Text usage, Text about);
void print_version(const char* program);

}  // namespace planner
