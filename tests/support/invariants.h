// Invariant checks of what each stage makes of its input bytes, used by the
// fuzz targets and by unit tests.
//
// Every check looks only at the input bytes and the stage's output: it reads
// the input values itself, decides which outcome the input promises (an error
// for bad input, a result otherwise) and checks the properties that result must
// have. Each returns an empty string when all hold, else a one-line
// description of the first one broken.
#pragma once

#include <string>
#include <string_view>

#include "board.h"
#include "stage_main.h"

namespace planner::check {

// --- Integer read ------------------------------------------------------------------
// Reads bytes value by value until the reads stop moving, comparing every read
// (status, value, what is left unread, the quoted text) with a plain model of
// the read; also checks strip_byte_order_mark and quoted on the bytes.
std::string int_reads(std::string_view bytes);

// --- Stage one ---------------------------------------------------------------------
// An error exactly for bad initial grids. A cover: the marked grid is the input
// with every first block and exactly one partner (block 2, 3 or 4) of each
// colour raised by 4; every cell is covered; the cells of every pair value split
// into chains of adjacent cells, each joining two blocks of that value and
// passing through empty cells only.
std::string stage1_output(std::string_view input, const StageOutput& out);

// The cover part of that check, on the two grids.
std::string cover_chains(const MarkedGrid& marked, const CoverGrid& cover);

// --- Stage two ---------------------------------------------------------------------
// An error exactly for bad all-connections files. A result: both grids echoed
// as read, then a route grid. Where every first endpoint's cover value is its
// own value (as stage one writes), every route is a shortest chain inside its
// cover region between the value's first and last endpoint, and every other
// cell holds 0.
std::string stage2_output(std::string_view input, const StageOutput& out);

// --- Stage three -------------------------------------------------------------------
// An error exactly for files with fewer than 192 values and for those with a
// route cell outside its own connection (grid_consistency.h). A report: 42 lines,
// CR LF after each but the last, the three grids echoed with colour names, the
// ranking of the route counts sorted by count (ties in pair-value order), a
// start zone at a corner of the ring and one instruction per ranked record.
std::string stage3_output(std::string_view input, const StageOutput& out);

}  // namespace planner::check
