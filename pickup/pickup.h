// pickup: the whole chain in one command, run in the board's folder.
//
// It first empties the four files that the chain writes, so that no result of
// an earlier board survives; then runs tavrin, kolbeck, dunmere and planview in
// turn, each as a process of its own found beside pickup's executable; stops at
// the first that fails (its message on standard error is the user's); and ends
// with a summary on standard output: the start zone and the eight pick-up
// instructions with where the report and the picture are, or that the board
// has no cover.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "file_names.h"
#include "plan.h"

namespace planner::pickup {

// The programs of the chain, in the order they run.
inline constexpr std::array<const char*, 4> kPrograms{"tavrin", "kolbeck", "dunmere", "planview"};

// The files the chain writes, emptied before anything runs.
inline constexpr std::array<FileName, 4> kResultFiles{kConnectionsFile, kShortestFile, kReportFile,
                                                      kPictureFile};

// Exit statuses.
inline constexpr int kPlanMade = 0;  // the report and the picture hold the plan
inline constexpr int kFailed = 1;    // bad input, or a program that could not run
inline constexpr int kNoCover = 2;   // the board has no cover: "No solution."

// True when the all-connections file is tavrin's result for a board without a cover.
bool is_no_solution(std::string_view connections);

// The summary of a plan: the start zone, the eight pick-up instructions in rank
// order, numbered, and the paths of the report and the picture in folder (UTF-8).
std::vector<std::string> plan_summary(const stage3::Plan& plan, std::string_view folder);

// The summary for a board without a cover.
std::vector<std::string> no_cover_summary();

// The whole program in the current folder; returns its exit status. Given
// arguments (a board's file name, say, or a file dropped on it), it refuses
// them and touches no file, since it would plan another board than the one named.
int run(int arguments);

}  // namespace planner::pickup
