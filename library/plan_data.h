// The plan as data, as a run of the chain keeps it beside the files.
#pragma once

#include <string>
#include <vector>

#include "board.h"

namespace planner::chain {

// A position by row and column number 0..9: 1..8 on the board, 0 and 9 the ring around it.
struct Position {
    int row = 0;
    int col = 0;
};

// One connection, by its pair value 1..8.
struct Connection {
    int value = 0;            // pair value 1..8
    int colour = 0;           // colour code 1..4
    Cell first{}, last{};     // its blocks, the first and the last in reading order
    std::vector<Cell> cells;  // the cells the cover gives it, in reading order
    std::vector<Cell> route;  // its shortest route as kolbeck paints it, first end to last
    int route_cells = 0;      // the route grid's cells of its value, as the report counts them
    int rank = 0;  // its place in the ranking, 1..8; 0 when the ranking has no record of it
};

// One pick-up instruction, a line of the report.
struct Instruction {
    int value = 0;        // the pair value to go to (0 for an empty record)
    int colour = 0;       // its colour code (0 for an empty record)
    int count = 0;        // the blocks to pick up: the route cells between its two ends
    std::string utf8;     // the report's words in UTF-8: 抓取颜色为红的0个去红2
    std::string gbk;      // the same in GBK bytes, as the report holds them
    std::string english;  // the same in English: pick up 0 red blocks, go to red 2
};

// One entry of the ranking line: a pair value and its route cells.
struct Ranked {
    int value = 0;  // 0 for an empty record
    int route_cells = 0;
};

}  // namespace planner::chain
