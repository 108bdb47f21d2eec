// pickup: the four programs of the chain in turn, in the board's folder.
#include <new>

#include "console_window.h"
#include "file_io.h"  // print_message
#include "pickup.h"
#include "platform.h"

int main(int argc, char**) {
    int status = planner::pickup::kFailed;
    try {
        status = planner::pickup::run(argc - 1);
    } catch (const std::bad_alloc&) {
        const planner::Language lang = planner::user_language();
        planner::print_message("pickup: " + planner::say(lang, planner::Text::out_of_memory));
    }
    planner::hold_own_console_window();
    return status;
}
