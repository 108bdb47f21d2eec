// planview: the plan of a shortest-connections file as a standalone SVG picture.
//
// The board sits inside the ring of row and column numbers 0 and 9, every
// position (r, c) a square of kCellSize pixels. Every cell is tinted by the
// colour of its connection in the cover grid, the anchor pair in the deeper
// shade; every route is a line through the centres of its cells; every block is
// a square with its pair value. Each route's step number stands in a circle at
// its first endpoint, an arrowhead at its last endpoint shows the way it is
// walked, and a dashed line leads from the start zone, the corner filled dark,
// to step 1. The row and column numbers 0 to 9 stand in the margin on all four
// sides, named "行 row" and "列 column". Beside the board stand the start zone
// and the eight pick-up instructions in rank order, in the words of the report
// (UTF-8) with the English under each, and a legend in both languages.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "plan.h"
#include "stage_main.h"

namespace planner::planview {

// --- Geometry ------------------------------------------------------------------
inline constexpr int kCellSize = 40;                      // one position, in pixels
inline constexpr int kMargin = 40;                        // around the ring: its numbers and names
inline constexpr int kBoardSide = 10 * kCellSize;         // board and ring
inline constexpr int kHeight = 2 * kMargin + kBoardSide;  // of the picture
inline constexpr int kTextLeft = kHeight + kMargin / 2;   // the side panel
inline constexpr int kWidth = kTextLeft + 330;            // of the picture
inline constexpr int kBoardOnlyWidth = kHeight;           // of the board as read

// The left (top) pixel of column (row) number n, 0..9.
inline constexpr int edge(int n) {
    return kMargin + n * kCellSize;
}
// The centre pixel of column (row) number n.
inline constexpr int centre(int n) {
    return edge(n) + kCellSize / 2;
}

// --- Colours -------------------------------------------------------------------
// The colours of one pair value.
struct Shades {
    const char* tint;   // its cells in the cover grid
    const char* ink;    // its route and its blocks
    const char* label;  // the number on its blocks, in contrast with ink
};

// The shades of a pair value 1..8; a grey pair for any other value.
Shades shades_of(int v);

inline constexpr const char* kRingFill = "#eeeeee";       // the ring around the board
inline constexpr const char* kCornerFill = "#ffffff";     // a corner of the ring
inline constexpr const char* kStartZoneFill = "#222222";  // the start-zone corner

// --- Text ----------------------------------------------------------------------
// The fonts of the picture and of the sheet around it, the first one found for
// each character: Latin in Arial, which Debian (Liberation Sans) and Android
// (Roboto) stand in for at its size; Chinese in the usual sans serif of Windows
// (Microsoft YaHei, SimHei before it), of Apple (PingFang SC) and of Debian and
// Android (Noto Sans CJK SC, also named Source Han Sans SC). Debian's other
// one, WenQuanYi Zen Hei, is left to the system's sans serif for Chinese: it
// has no bold face, and Chromium makes its bold from it only when it comes by
// fallback, not when it is named. Names without quotes, as both an SVG
// attribute and CSS read them.
inline constexpr std::string_view kFontFamilies =
    "Arial, Microsoft YaHei, PingFang SC, Noto Sans CJK SC, Source Han Sans SC, SimHei, sans-serif";

// --- Picture -------------------------------------------------------------------
// The SVG document of a plan.
std::string draw(const stage3::Plan& plan);

// The SVG document of a board as read, without a plan: every block with its
// code, any value that is no colour in grey with its value, and every cell of
// at_fault ringed in black.
std::string draw_board(const InitialGrid& codes, const std::vector<Cell>& at_fault);

// The whole program, from the shortest-connections file's bytes to the SVG's bytes.
StageOutput process(std::string_view input, Language lang = Language::en);

}  // namespace planner::planview
