// kolbeck: the all-connections file in, the shortest-connections file out.
#include "file_names.h"
#include "kolbeck.h"
#include "stage_main.h"

int main() {
    return planner::run_stage("kolbeck", planner::kConnectionsFile, planner::kShortestFile,
                              planner::stage2::process);
}
