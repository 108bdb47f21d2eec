// pickup: the whole chain in one command, run in the board's folder.
//
// It first empties the files that the chain writes, the last of the chain
// first, so that no result of an earlier board survives beside the new input;
// then reads the board and runs tavrin's, kolbeck's, dunmere's and planview's
// stage code on it in its own process, writing each program's file with the
// bytes and printing each program's messages and warnings as the program run
// alone would, and the plan as JSON beside the report; stops at the first
// failure; and ends with a summary on standard output: the start zone and the
// eight pick-up instructions with where the report, the picture and the JSON
// are, or that the board has no cover.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "chain.h"
#include "file_names.h"

namespace planner::pickup {

// The files the chain writes, in the order they are written; emptied before
// anything runs, in the opposite order.
inline constexpr std::array<FileName, 5> kResultFiles{kConnectionsFile, kShortestFile, kReportFile,
                                                      kPictureFile, kPlanJsonFile};

// Exit statuses.
inline constexpr int kPlanMade = 0;  // the report and the picture hold the plan
inline constexpr int kFailed = 1;    // bad input, or a file that could not be written
inline constexpr int kNoCover = 2;   // the board has no cover: "No solution."

// The summary of a plan: the start zone, the eight pick-up instructions in rank
// order, numbered, and the paths of the report, the picture and the JSON in
// folder (UTF-8), printable, under labels in lang.
std::vector<std::string> plan_summary(Language lang, const chain::Result& run,
                                      std::string_view folder);

// The summary for a board without a cover, in lang; after tavrin's warnings
// (warned) one more line says that what they found may be why.
std::vector<std::string> no_cover_summary(Language lang, bool warned);

// The whole program in the current folder; returns its exit status. Given
// arguments (a board's file name, say, or a file dropped on it), it refuses
// them and touches no file, since it would plan another board than the one
// named; main answers a lone --help or --version before.
int run(int arguments);

}  // namespace planner::pickup
