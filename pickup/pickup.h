// pickup: the whole chain in one command, on the board file named (a file
// dropped on the program is named so) or on the usual board file in the
// current folder; the results go beside the board, in its folder.
//
// It first reads the board, and stops touching no file when it cannot; then
// it empties the files that the chain writes, the last of the chain
// first, so that no result of an earlier board survives beside the new input;
// then runs tavrin's, kolbeck's, dunmere's and planview's
// stage code on it in its own process, writing each program's file with the
// bytes and printing each program's messages and warnings as the program run
// alone would, and the printable sheet and the plan as JSON beside the report;
// stops at the first failure; and ends with a summary on standard output: the
// start zone and the eight pick-up instructions with where the sheet, the
// report, the picture and the JSON are, or that the board has no cover.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "chain.h"
#include "chain_outputs.h"
#include "file_names.h"

namespace planner::pickup {

// The files the chain writes, in the order they are written; emptied before
// anything runs, in the opposite order.
inline constexpr std::array<FileName, chain::kChainFiles.size()> kResultFiles = [] {
    std::array<FileName, chain::kChainFiles.size()> names{};
    for (std::size_t k = 0; k < names.size(); ++k) names[k] = chain::kChainFiles[k].name;
    return names;
}();

// Exit statuses.
inline constexpr int kPlanMade = 0;  // the report and the picture hold the plan
inline constexpr int kFailed = 1;    // bad input, or a file that could not be written
inline constexpr int kNoCover = 2;   // the board has no cover: "No solution."

// The summary of a plan: the start zone, a line in lang that says what the
// end cells' numbers are, above them, and the eight pick-up instructions in
// rank order, numbered, each in the report's words and its connection's two
// end cells (row,column), the first end first; for an English reader, the English words
// too; then the paths of the sheet, the report, the picture and the JSON in
// folder (UTF-8), printable, under labels in lang.
std::vector<std::string> plan_summary(Language lang, const chain::Result& run,
                                      std::string_view folder);

// The summary for a board without a cover, in lang; after tavrin's warnings
// (warned) one more line says that what they found may be why.
std::vector<std::string> no_cover_summary(Language lang, bool warned);

// What pickup's command line asks for.
enum class Asked { plan, help, version, refused };
struct Request {
    Asked asked = Asked::plan;
    std::string board = {};    // plan: the board file named; empty for the usual one
    std::string refusal = {};  // refused: why, in the user's language
};

// The request of the arguments after the program's name: none, or an empty
// one, plans the usual board; -h, /? and --help ask for the help, --version
// for the version; any other that starts with '-' is refused as an unknown
// option (a file of such a name is named ./-x); another one names the board
// file; more than one is refused.
Request request_of(Language lang, const std::vector<std::string>& arguments);

// What may be the board that is not found as wanted, among the names of the
// files in its folder (UTF-8), for the end of the message: a name with the
// extension twice (wanted.txt, as Windows shows it while hiding the
// extension), else names a few characters from wanted or with its name under
// another extension or none, else the folder's .txt
// files, else that there is none; pickup's result files are never named.
std::string missing_board_hint(Language lang, std::string_view wanted,
                               const std::vector<std::string>& names);

// The whole program on the board file (empty: the usual one in the current
// folder), in the board's folder, with its messages in lang; returns its exit
// status.
int run(Language lang, const std::string& board);

}  // namespace planner::pickup
