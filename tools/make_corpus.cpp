// Writes the generated boards as initial grid files: DIR/<kind>-<index>.txt for
// index 0..COUNT-1 of each kind.
//   make_corpus DIR COUNT
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "corpus.h"
#include "grid_text.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_corpus DIR COUNT\n");
        return 1;
    }
    const std::string dir = argv[1];
    const int count = std::atoi(argv[2]);
    for (planner::corpus::Kind kind : planner::corpus::kKinds)
        for (int i = 0; i < count; ++i) {
            std::string text;
            planner::append_grid_text(text, planner::corpus::board(kind, i));
            std::string name =
                dir + "/" + planner::corpus::kind_name(kind) + "-" + std::to_string(i) + ".txt";
            std::ofstream(name, std::ios::binary) << text;
        }
    return 0;
}
