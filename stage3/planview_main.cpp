// planview: the shortest-connections file in, the picture of the plan out.
#include "about.h"
#include "file_names.h"
#include "planview.h"
#include "stage_main.h"

int main(int argc, char** argv) {
    if (planner::answered_help_or_version(argc, argv, "planview", planner::Text::about_planview))
        return 0;
    return planner::run_stage("planview", planner::kShortestFile, planner::kPictureFile,
                              planner::planview::process);
}
