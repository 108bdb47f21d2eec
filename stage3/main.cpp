// dunmere: the shortest-connections file in, the result report out.
#include "about.h"
#include "dunmere.h"
#include "file_names.h"
#include "stage_main.h"

int main(int argc, char** argv) {
    if (planner::answered_help_or_version(argc, argv, "dunmere", planner::Text::about_dunmere))
        return 0;
    return planner::run_stage("dunmere", planner::kShortestFile, planner::kReportFile,
                              planner::stage3::process);
}
