// The printable plan sheet, 最后结果.html: the plan of a run as one
// self-contained HTML page for people, to print and carry to the table.
//
// One UTF-8 file with CR LF line ends that loads nothing from anywhere and
// prints on one A4 page, portrait: the picture (planview's SVG, inline), the
// start zone, and the eight steps in rank order, each with the report's
// instruction, the same in English, the connection's two end cells, the end
// it is walked from and its route cells in that order; under them a short
// legend. Colours only add to what words and numbers say, so the sheet reads
// the same printed in black and white. It holds the Chinese and the English
// texts both, shows those of the run's language and switches at one click.
// Built from the run alone: it shows nothing that the plan data does not hold.
// A board without a plan has a sheet too, one page that says why.
#pragma once

#include <string>
#include <string_view>

#include "chain.h"

namespace planner {

// The sheet of a run that made a plan; empty for any other run.
std::string plan_sheet(const chain::Result& run);

// The sheet of a run without a plan, of the initial grid file it was given:
// what happened and why in both languages (tavrin's refusal, or that no
// pairing of the blocks fills the board, and its warnings), the blocks of each
// colour, and the board as read drawn with the cells at fault framed. Empty
// for a run that made a plan.
std::string no_plan_sheet(const chain::Result& run, std::string_view initial_grid_file);

}  // namespace planner
