// planview: the shortest-connections file in, the picture of the plan out.
#include "file_names.h"
#include "planview.h"
#include "stage_main.h"

int main() {
    return planner::run_stage("planview", planner::kShortestFile, planner::kPictureFile,
                              planner::planview::process);
}
