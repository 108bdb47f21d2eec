// What the stages take from the platform besides files: the user's language and
// the GBK code page.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "language.h"

namespace planner {

// The language of the user who runs the program: the Windows user interface
// language, or the locale variables elsewhere (language_of_locale).
Language user_language();

// The UTF-8 form of one two-byte GBK character; empty when the two bytes are
// no GBK character.
std::string gbk_char_to_utf8(std::string_view two_bytes);

// The program's arguments after its name: on Windows in UTF-8, from the wide
// command line, so that a path holds every character whatever the code page
// (a file dropped on the program is its full path); elsewhere the bytes given.
std::vector<std::string> program_arguments(int argc, const char* const* argv);

}  // namespace planner
