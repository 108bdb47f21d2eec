// tavrin: the initial grid file in, the all-connections file out.
#include "about.h"
#include "file_names.h"
#include "stage_main.h"
#include "tavrin.h"

int main(int argc, char** argv) {
    if (planner::answered_help_or_version(argc, argv, "tavrin", planner::Text::about_tavrin))
        return 0;
    return planner::run_stage("tavrin", planner::kInitialGridFile, planner::kConnectionsFile,
                              planner::stage1::process);
}
