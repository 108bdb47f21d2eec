/*
 * Compares a lone argument with two fixed options and prints the matching message texts in the
 * user's language.
 */
#include "about.h"

#include <string_view>

#include "file_io.h"
#include "platform.h"

namespace planner {

const char* const kVersion = PLANNER_VERSION;

bool answered_help_or_version(int argc, const char* const* argv, const char* program, Text about) {
    // argc counts the program name too, so 2 means one argument and argv[1] exists.
    if (argc != 2) return false;
    const std::string_view asked = argv[1];
    const Language lang = user_language();
    if (asked == "--version") {
        print_output(say(lang, Text::version, {program, kVersion}));
    } else if (asked == "--help") {
        print_output(say(lang, Text::usage, {program}));
        print_output(say(lang, about));
        print_output(say(lang, Text::instructions));
    } else {
        // Nothing has been printed on this path.
        return false;
    }
    return true;
}

}  // namespace planner
