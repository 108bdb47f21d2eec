// dunmere: the shortest-connections file in, the result report out.
#include "dunmere.h"
#include "file_names.h"
#include "stage_main.h"

int main() {
    return planner::run_stage("dunmere", planner::kShortestFile, planner::kReportFile,
                              planner::stage3::process);
}
