// pickup: the four programs of the chain in turn, in the board's folder.
#include "console_window.h"
#include "pickup.h"

int main() {
    int status = planner::pickup::run();
    planner::hold_own_console_window();
    return status;
}
