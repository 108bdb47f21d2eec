// pickup: the whole chain in its own process, in the board's folder.
#include <new>

#include "about.h"
#include "console_window.h"
#include "file_io.h"  // print_message
#include "pickup.h"
#include "platform.h"

int main(int argc, char** argv) {
    namespace pickup = planner::pickup;
    const planner::Language lang = planner::user_language();
    // Failure is the starting value, so a refused command line and running out of memory both exit
    // with 1; only a run that returns replaces it.
    int status = pickup::kFailed;
    try {
        // Inside the try because building the arguments and the refusal text allocates memory too.
        const pickup::Request request =
            pickup::request_of(lang, planner::program_arguments(argc, argv));
        switch (request.asked) {
            case pickup::Asked::help:
                planner::print_help("pickup", planner::Text::pickup_usage,
                                    planner::Text::about_pickup);
                return 0;
            case pickup::Asked::version:
                planner::print_version("pickup");
                return 0;
            case pickup::Asked::refused:
                planner::print_message("pickup: " + request.refusal);
                break;
            case pickup::Asked::plan:
                // Passes on 0 for a plan, 1 for a failure or 2 for a board without a cover.
                status = pickup::run(lang, request.board);
                break;
        }
    } catch (const std::bad_alloc&) {
        planner::print_message("pickup: " + planner::say(lang, planner::Text::out_of_memory));
    }
    // Comes after every message of a run, a refusal or a memory failure; help and version have
    // already returned.
    planner::hold_own_console_window();
    return status;
}
