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
// The plan's data is in plan_data.h, its words for people in plan_words.h, its
// JSON in plan_json.h.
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
#include "plan_data.h"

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

// tavrin's reading of a board's text alone, for a face that reads a board
// before it plans it: the run's refusal and the board as read, or the board
// and tavrin's warnings, named as plan_board names them; nothing is planned.
Result read_board(std::string_view initial_grid_file, Language lang, const BoardSource& source);

// The whole chain on 64 cell codes in reading order, as the grid text of
// those values would be read from the file; its messages name a list.
Result plan_board(const std::array<int, kCells>& cells, Language lang);

// The warnings each finding once: tavrin's, kolbeck's and dunmere's lines
// (planview's repeat dunmere's findings), as the JSON, the library and the page show them.
std::vector<Warning> findings(const Result& run);

// The connection a step goes to; null for an empty record of the ranking.
const Connection* connection_of(const Result& run, const Instruction& step);

// The run on the text of initial_grid_file, whatever its source, with its
// messages and warnings as the programs print them for that file: what pickup
// writes in 最后结果.json for the board.
Result as_printed_for_files(Result run, std::string_view initial_grid_file);

}  // namespace planner::chain
