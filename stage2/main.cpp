// kolbeck: the all-connections file in, the shortest-connections file out.
#include "about.h"
#include "file_names.h"
#include "kolbeck.h"
#include "stage_main.h"

int main(int argc, char** argv) {
    if (planner::answered_help_or_version(argc, argv, "kolbeck", planner::Text::about_kolbeck))
        return 0;
    return planner::run_stage("kolbeck", planner::kConnectionsFile, planner::kShortestFile,
                              planner::stage2::process);
}
