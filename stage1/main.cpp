// tavrin: the initial grid file in, the all-connections file out.
#include "file_names.h"
#include "stage_main.h"
#include "tavrin.h"

int main() {
    return planner::run_stage("tavrin", planner::kInitialGridFile, planner::kConnectionsFile,
                              planner::stage1::process);
}
