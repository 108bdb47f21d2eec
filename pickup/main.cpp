// pickup: the four programs of the chain in turn, in the board's folder.
#include "console_window.h"
#include "pickup.h"

int main(int argc, char**) {
    int status = planner::pickup::run(argc - 1);
    planner::hold_own_console_window();
    return status;
}
