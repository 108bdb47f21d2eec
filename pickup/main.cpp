// pickup: the whole chain in its own process, in the board's folder.
#include <new>

#include "about.h"
#include "console_window.h"
#include "file_io.h"  // print_message
#include "pickup.h"
#include "platform.h"

int main(int argc, char** argv) {
    if (planner::answered_help_or_version(argc, argv, "pickup", planner::Text::about_pickup))
        return 0;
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
