// pickup: the four programs of the chain in turn, in the board's folder.
#include "about.h"
#include "console_window.h"
#include "pickup.h"

int main(int argc, char** argv) {
    if (planner::answered_help_or_version(argc, argv, "pickup", planner::Text::about_pickup))
        return 0;
    int status = planner::pickup::run(argc - 1);
    planner::hold_own_console_window();
    return status;
}
