/*
 * Matches the whole argument against two exact strings and prints the answer from message texts
 * looked up in the user's language.
 */
#include "about.h"

#include <string_view>

#include "file_io.h"
#include "platform.h"

namespace planner {

// A const at namespace scope is private to its file unless declared extern first, so about.h must
// stay included above.
const char* const kVersion = PLANNER_VERSION;

void print_help(const char* program, Text usage, Text about) {
    const Language lang = user_language();
    print_output(say(lang, usage, {program}));
    print_output(say(lang, about));
    print_output(say(lang, Text::instructions));
}

void print_version(const char* program) {
    print_output(say(user_language(), Text::version, {program, kVersion}));
}

bool answered_help_or_version(int argc, const char* const* argv, const char* program, Text about) {
    // The count includes the program name: "--help x" gives 3 and returns false, and argv[1] is
    // read only past this check.
    if (argc != 2) return false;
    const std::string_view asked = argv[1];
    if (asked == "--version") {
        print_version(program);
    } else if (asked == "--help") {
        print_help(program, Text::usage, about);
    } else {
        return false;
    }
    return true;
}

}  // namespace planner
