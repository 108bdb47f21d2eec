// The chain in one process: the bytes of an initial grid file in, the plan out.
//
// It runs tavrin, kolbeck, dunmere and planview's stage code one after another
// on the bytes the one before would have written, so every file it gives is
// byte for byte what the programs write for the same board, and every message
// and warning is the line the programs print. Around those bytes it keeps the
// plan as data: every connection with its ends, its cells and its route in the
// order it is walked, the ranking, the start zone and the instructions.
//
// Pure: no file, no stream, no global state; safe to call from several threads.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board.h"
#include "chain_outputs.h"
#include "file_names.h"
#include "messages.h"

namespace planner::chain {

// What the board's text came from, for the words of the messages and warnings:
// a file's are the lines the programs print, "tavrin: 输入最初格子1-8.txt: ...";
// where no file was read they are the message alone, naming the paste, text or list.
struct BoardSource {
    Source kind = Source::file;
    std::string_view file = kInitialGridFile.utf8;  // the file's name, when kind is file
    std::vector<Cell> placed = {};  // on a board edited cell by cell, the cells set, latest first
};

// Why tavrin refuses a board: the line it prints and the cell it names, if any.
struct Refusal {
    std::string line;          // "tavrin: 输入最初格子1-8.txt: ..." for a file
    std::optional<Cell> cell;  // row and column index 0..7
};

// --- The plan as data ------------------------------------------------------------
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

// --- The run -------------------------------------------------------------------------
// A warning line as a program prints it.
struct Warning {
    const char* program;  // "tavrin", "dunmere" or "planview"
    std::string line;     // "tavrin: 输入最初格子1-8.txt: warning: ..." for a file
};

struct Result {
    Language language = Language::en;  // of the messages and warnings
    Source source = Source::file;      // what the messages name: a file, or no file
    Outcome outcome = Outcome::refused;
    Refusal refusal;                // when refused
    std::vector<Warning> warnings;  // every line the programs print, in the order they print them
    Files files;                    // as the programs write them; empty where they write none
    // The plan; set only when outcome is plan, the board whenever it was read.
    std::optional<InitialGrid> board;  // as read, before any marking
    MarkedGrid marked{};               // the three grids of the shortest-connections file
    CoverGrid cover{};
    RouteGrid route{};
    std::array<Connection, kPairValues> connections{};    // connection v at v - 1
    std::array<Ranked, kPairValues> ranking{};            // fewest route cells first
    Position start_zone{};                                // the corner the pick-up starts from
    std::array<Instruction, kPairValues> instructions{};  // in rank order
};

// The whole chain on the bytes of an initial grid file, its messages in lang
// naming the text as its source's.
Result plan_board(std::string_view initial_grid_file, Language lang,
                  const BoardSource& source = {});

// The whole chain on 64 cell codes in reading order, as the grid text of
// those values would be read from the file; its messages name a list.
Result plan_board(const std::array<int, kCells>& cells, Language lang);

// The warnings each finding once: tavrin's and dunmere's lines (planview's
// repeat dunmere's findings), as the JSON and the page show them.
std::vector<std::string> findings(const Result& run);

// The run on the text of initial_grid_file, whatever its source, with its
// messages and warnings as the programs print them for that file: what pickup
// writes in 最后结果.json for the board.
Result as_printed_for_files(Result run, std::string_view initial_grid_file);

// --- The plan in words -------------------------------------------------------------
// The start-zone line of the report, in UTF-8: 启动区(9,9).
std::string start_zone_line(const Result& run);

// A position as people read it: "(row,column)".
std::string position_text(int row, int col);

// A cell as people read it, counted from 1 as in the report: "(8,7)".
std::string cell_text(const Cell& c);

// --- The plan as JSON ------------------------------------------------------------------
// The version of the JSON form; it changes only when a key changes meaning or goes.
inline constexpr int kJsonVersion = 1;

// The run as JSON (UTF-8, keys in a fixed order, no file bytes), ending in CR LF.
std::string to_json(const Result& run);

}  // namespace planner::chain
