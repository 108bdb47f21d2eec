/*
 * Decides from the given state alone, making no system calls itself.
 */
#include "console_window.h"

namespace planner {

bool waits_for_key(const ConsoleState& console) {
    return console.processes == 1 && console.input_console && console.output_console &&
           console.error_console;
}

}  // namespace planner
