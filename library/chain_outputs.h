// What a run of the chain ends in, and the files it writes: each fact of
// them written here once, for pickup, the library, the page and the tests.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "file_names.h"

namespace planner::chain {

// --- Outcome -------------------------------------------------------------------
// The values are the library's PLANNER_PLAN, PLANNER_NO_COVER and PLANNER_REFUSED.
enum class Outcome {
    plan = 1,      // a full cover: all four files hold the plan
    no_cover = 2,  // no pairing has a full cover: the all-connections file says "No solution."
    refused = 3,   // tavrin refuses the board: no file is written
};

// An outcome and its name in the JSON and on the page.
struct OutcomeName {
    Outcome outcome;
    const char* name;
};

inline constexpr std::array<OutcomeName, 3> kOutcomeNames{{
    {Outcome::plan, "plan"},
    {Outcome::no_cover, "no_cover"},
    {Outcome::refused, "refused"},
}};

// The name of an outcome: "plan", "no_cover" or "refused".
constexpr const char* outcome_name(Outcome outcome) {
    for (const OutcomeName& o : kOutcomeNames)
        if (o.outcome == outcome) return o.name;
    return kOutcomeNames.back().name;
}

// --- The files -----------------------------------------------------------------
// The four files of the stages as their programs write them; empty where they write none.
struct Files {
    std::string connections;  // 所有块连接方式.txt, tavrin's
    std::string shortest;     // 最短连接方式.txt, kolbeck's
    std::string report;       // 最后结果.txt, dunmere's
    std::string picture;      // 最后结果.svg, planview's
};

// For which outcomes a file is written.
enum class Written {
    read_board,  // for every board tavrin reads: the plan, or "No solution."
    plan,        // only for a plan
    always,      // for a refused board too, saying why
};

// One file of the chain.
struct ChainFile {
    const char* program;  // the program whose file it is
    const char* key;      // its short name, as the page knows it
    FileName name;
    const char* holds;
    Written written;
    std::string Files::*bytes;  // where a run keeps it; null for pickup's own
};

// The files in the order they are written. The first four are the stages'
// (the library's PLANNER_FILE_* in this order); the last two pickup writes
// beside the report.
inline constexpr std::size_t kStageFiles = 4;
inline constexpr std::array<ChainFile, 6> kChainFiles{{
    {"tavrin", "connections", kConnectionsFile, "the marked and cover grids, or No solution.",
     Written::read_board, &Files::connections},
    {"kolbeck", "shortest", kShortestFile, "the marked, cover and route grids", Written::plan,
     &Files::shortest},
    {"dunmere", "report", kReportFile, "the ranking, the start zone and the instructions (GBK)",
     Written::plan, &Files::report},
    {"planview", "picture", kPictureFile, "the picture of the plan", Written::plan,
     &Files::picture},
    {"pickup", "sheet", kSheetFile, "the printable sheet: the plan, or why there is none",
     Written::always, nullptr},
    {"pickup", "json", kPlanJsonFile, "the plan as JSON, or why there is none", Written::always,
     nullptr},
}};

// Whether a run that ends in outcome writes file.
constexpr bool is_written(const ChainFile& file, Outcome outcome) {
    switch (file.written) {
        case Written::read_board:
            return outcome != Outcome::refused;
        case Written::plan:
            return outcome == Outcome::plan;
        case Written::always:
            break;
    }
    return true;
}

}  // namespace planner::chain
