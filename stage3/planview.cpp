#include "planview.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <optional>

#include "grid_text.h"
#include "words.h"

namespace planner::planview {
namespace {

using stage3::kCorners;
using stage3::kUtf8;
using stage3::Plan;

// The shades of pair values 0..8; 0 stands for every value without a colour.
// The number on a block is white on the dark inks and black on the yellow ones.
constexpr std::array<Shades, kPairValues + 1> kShades{{
    {"#e0e0e0", "#616161", "#ffffff"},  // no colour
    {"#c6dbef", "#2171b5", "#ffffff"},  // 1 blue, second pair
    {"#fcbba1", "#cb181d", "#ffffff"},  // 2 red, second pair
    {"#c7e9c0", "#1e7b3c", "#ffffff"},  // 3 green, second pair
    {"#fff3b0", "#b8860b", "#000000"},  // 4 yellow, second pair
    {"#6baed6", "#08306b", "#ffffff"},  // 5 blue, anchor pair
    {"#fb6a4a", "#67000d", "#ffffff"},  // 6 red, anchor pair
    {"#74c476", "#00441b", "#ffffff"},  // 7 green, anchor pair
    {"#ffd54f", "#9c7400", "#000000"},  // 8 yellow, anchor pair
}};

constexpr int kBlockInset = 6;   // a block inside its cell
constexpr int kCornerInset = 4;  // a ring corner inside its position
constexpr int kRouteWidth = 8;   // the line of a route
// Type sizes: the step numbers at least as large as the numbers on the blocks,
// and those larger than the row and column numbers.
constexpr int kAxisNumberSize = 13;
constexpr int kBlockNumberSize = 14;
constexpr int kStepNumberSize = 15;
constexpr int kRankRadius = 11;  // the circle of a step number
// The step circle's centre from the top left of its cell: clear of the block's number.
constexpr int kRankOffset = 6;
constexpr int kArrowLength = 10;  // an arrowhead, from its tip to its base
constexpr int kArrowHalf = 8;     // half its base: wider than the route's line
// The side panel: a step's report words, its English under them, and the legend.
constexpr int kStepPitch = 34;
constexpr int kEnglishDrop = 14;
constexpr int kLegendPitch = 18;
constexpr const char* kLabelInk = "#555555";  // the row and column numbers
constexpr const char* kFaultInk = "#000000";  // the ring around a cell at fault
// Room for the whole picture (about 18 KB) at once, so that the text does not
// move through ever larger blocks of memory as it grows.
constexpr std::size_t kPictureBytes = 1 << 15;

// Appends one attribute, name="value", to the element being written.
void attribute(std::string& out, std::string_view name, std::string_view value) {
    out += ' ';
    out += name;
    out += "=\"";
    out += value;
    out += '"';
}
void attribute(std::string& out, std::string_view name, int value) {
    attribute(out, name, std::to_string(value));
}

// A rectangle at (x, y), ended.
void rect(std::string& out, int x, int y, int width, int height, std::string_view fill,
          int radius = 0) {
    out += "<rect";
    attribute(out, "x", x);
    attribute(out, "y", y);
    attribute(out, "width", width);
    attribute(out, "height", height);
    if (radius > 0) attribute(out, "rx", radius);
    attribute(out, "fill", fill);
    out += "/>";
    out += kLineEnd;
}
void square(std::string& out, int x, int y, int side, std::string_view fill, int radius = 0) {
    rect(out, x, y, side, side, fill, radius);
}

// Appends one command of a path, op and its numbers, to d.
void command(std::string& d, char op, std::initializer_list<int> numbers) {
    if (!d.empty()) d += ' ';
    d += op;
    const char* separator = "";
    for (int n : numbers) {
        d += separator;
        d += std::to_string(n);
        separator = " ";
    }
}

// A stroked path with round ends and no fill, ended.
void path(std::string& out, std::string_view d, std::string_view stroke, int width) {
    out += "<path";
    attribute(out, "d", d);
    attribute(out, "stroke", stroke);
    attribute(out, "stroke-width", width);
    attribute(out, "stroke-linecap", "round");
    attribute(out, "fill", "none");
    out += "/>";
    out += kLineEnd;
}

// A line of text whose baseline starts (or, anchored middle, is centred) at (x, y).
void text(std::string& out, int x, int y, int size, std::string_view fill, bool middle,
          std::string_view content) {
    out += "<text";
    attribute(out, "x", x);
    attribute(out, "y", y);
    attribute(out, "font-size", size);
    attribute(out, "fill", fill);
    if (middle) attribute(out, "text-anchor", "middle");
    out += '>';
    out += content;
    out += "</text>";
    out += kLineEnd;
}

void open_group(std::string& out, std::string_view id) {
    out += "<g";
    attribute(out, "id", id);
    out += '>';
    out += kLineEnd;
}
void close_group(std::string& out) {
    out += "</g>";
    out += kLineEnd;
}

// A text turned a quarter left about its anchor, centred there: it reads upwards.
void upward_text(std::string& out, int x, int y, int size, std::string_view content) {
    out += "<text";
    attribute(out, "x", x);
    attribute(out, "y", y);
    attribute(out, "font-size", size);
    attribute(out, "fill", kLabelInk);
    attribute(out, "text-anchor", "middle");
    // Built up in place: GCC 12 for armhf misreads "..." + std::string&& (-Wrestrict).
    std::string turn = "rotate(-90 ";
    turn += std::to_string(x);
    turn += ' ';
    turn += std::to_string(y);
    turn += ')';
    attribute(out, "transform", turn);
    out += '>';
    out += content;
    out += "</text>";
    out += kLineEnd;
}

// A filled polygon through the points, given as x y pairs, with a thin white
// edge that keeps it apart from the lines under it.
void polygon(std::string& out, std::initializer_list<int> points, std::string_view fill) {
    std::string list;
    const char* separator = "";
    int i = 0;
    for (int n : points) {
        list += separator;
        list += std::to_string(n);
        separator = i++ % 2 == 0 ? "," : " ";
    }
    out += "<polygon";
    attribute(out, "points", list);
    attribute(out, "fill", fill);
    attribute(out, "stroke", "#ffffff");
    attribute(out, "stroke-width", "1.5");
    attribute(out, "stroke-linejoin", "round");
    out += "/>";
    out += kLineEnd;
}

// The ring and its four corners, the row and column numbers 0 to 9 in the
// margin on all four sides, so that a corner such as (9,9) can be read off,
// and the names of the two axes, above the columns and left of the rows.
void draw_ring(std::string& out, std::optional<stage3::Corner> start_zone) {
    open_group(out, "ring");
    square(out, edge(0), edge(0), kBoardSide, kRingFill);
    for (const auto& corner : kCorners) {
        bool start = start_zone && corner.row == start_zone->row && corner.col == start_zone->col;
        square(out, edge(corner.col) + kCornerInset, edge(corner.row) + kCornerInset,
               kCellSize - 2 * kCornerInset, start ? kStartZoneFill : kCornerFill);
    }
    const int before = kMargin - 12, after = edge(10) + 12;  // centres of the numbers
    for (int n = 0; n <= 9; ++n) {
        const std::string number = std::to_string(n);
        const int across = centre(n) + kAxisNumberSize / 3;  // the baseline of a row's number
        text(out, centre(n), before + 4, kAxisNumberSize, kLabelInk, true, number);  // above
        text(out, centre(n), after + 4, kAxisNumberSize, kLabelInk, true, number);   // below
        text(out, before, across, kAxisNumberSize, kLabelInk, true, number);         // left
        text(out, after, across, kAxisNumberSize, kLabelInk, true, number);          // right
    }
    const int middle = edge(5);
    text(out, middle, 13, kAxisNumberSize, kLabelInk, true, "列 column");
    upward_text(out, 13, middle, kAxisNumberSize, "行 row");
    close_group(out);
}

// The lines between the cells.
void cell_lines(std::string& out, std::string_view stroke) {
    std::string d;
    for (int n = 2; n <= kRows; ++n) {
        command(d, 'M', {edge(n), edge(1)});
        command(d, 'V', {edge(kRows + 1)});
        command(d, 'M', {edge(1), edge(n)});
        command(d, 'H', {edge(kCols + 1)});
    }
    path(out, d, stroke, 1);
}

// Every cell tinted by its connection in the cover grid.
void draw_cover(std::string& out, const CoverGrid& cover) {
    open_group(out, "cover");
    for (int i = 0; i < kCells; ++i) {
        auto [row, column] = cell_at(i);
        square(out, edge(column + 1), edge(row + 1), kCellSize, shades_of(cover[row][column]).tint);
    }
    cell_lines(out, "#ffffff");
    close_group(out);
}

// Every route as a line through the centres of its cells: one stroke between
// each two neighbouring route cells of the same pair value.
void draw_routes(std::string& out, const RouteGrid& map) {
    open_group(out, "routes");
    for (int v = 1; v <= kPairValues; ++v) {
        std::string d;
        for (int i = 0; i < kCells; ++i) {
            auto [row, column] = cell_at(i);
            if (map[row][column] != v) continue;
            const Cell next[] = {{row, column + 1}, {row + 1, column}};  // right, down
            for (Cell n : next) {
                if (!on_board(n.row, n.col) || map[n.row][n.col] != v) continue;
                command(d, 'M', {centre(column + 1), centre(row + 1)});
                command(d, 'L', {centre(n.col + 1), centre(n.row + 1)});
            }
        }
        if (!d.empty()) path(out, d, shades_of(v).ink, kRouteWidth);
    }
    close_group(out);
}

// A block as a square with its number.
void block(std::string& out, Cell c, std::string_view ink, std::string_view label,
           std::string_view number) {
    square(out, edge(c.col + 1) + kBlockInset, edge(c.row + 1) + kBlockInset,
           kCellSize - 2 * kBlockInset, ink, 5);
    text(out, centre(c.col + 1), centre(c.row + 1) + 5, kBlockNumberSize, label, true, number);
}

// Every block of the marked grid as a square with its pair value.
void draw_blocks(std::string& out, const MarkedGrid& marked) {
    open_group(out, "blocks");
    for (int i = 0; i < kCells; ++i) {
        const Cell c = cell_at(i);
        const int v = marked[c];
        if (v == kEmpty) continue;
        block(out, c, shades_of(v).ink, shades_of(v).label, std::to_string(v));
    }
    close_group(out);
}

// The first and the last endpoint of pair value v: its first and last cell in
// the marked grid, if any.
std::optional<Cell> first_endpoint(const MarkedGrid& marked, int v) {
    for (int i = 0; i < kCells; ++i) {
        Cell c = cell_at(i);
        if (marked[c.row][c.col] == v) return c;
    }
    return std::nullopt;
}
std::optional<Cell> last_endpoint(const MarkedGrid& marked, int v) {
    for (int i = kCells - 1; i >= 0; --i) {
        Cell c = cell_at(i);
        if (marked[c.row][c.col] == v) return c;
    }
    return std::nullopt;
}

// The route cell a route enters its last endpoint from: the first neighbour
// of it on the route, looking up, left, right, down; none for a route of one cell.
std::optional<Cell> cell_before(const RouteGrid& map, Cell last, int v) {
    const Cell around[] = {{last.row - 1, last.col},
                           {last.row, last.col - 1},
                           {last.row, last.col + 1},
                           {last.row + 1, last.col}};
    for (Cell n : around)
        if (on_board(n.row, n.col) && map[n.row][n.col] == v) return n;
    return std::nullopt;
}

// An arrowhead on every route, black to read on any ink and in grey, its tip
// at the edge of the last endpoint's block, pointing the way the route is
// walked: from its first end to its last.
void draw_arrows(std::string& out, const Plan& plan) {
    open_group(out, "arrows");
    for (int v = 1; v <= kPairValues; ++v) {
        const std::optional<Cell> last = last_endpoint(plan.grids.marked, v);
        if (!last || last == first_endpoint(plan.grids.marked, v)) continue;
        const std::optional<Cell> from = cell_before(plan.grids.map, *last, v);
        if (!from) continue;
        const int dx = last->col - from->col, dy = last->row - from->row;  // one of them ±1
        const int tip_x = centre(last->col + 1) - dx * (kCellSize / 2 - kBlockInset);
        const int tip_y = centre(last->row + 1) - dy * (kCellSize / 2 - kBlockInset);
        const int base_x = tip_x - dx * kArrowLength, base_y = tip_y - dy * kArrowLength;
        polygon(out,
                {tip_x, tip_y, base_x + dy * kArrowHalf, base_y + dx * kArrowHalf,
                 base_x - dy * kArrowHalf, base_y - dx * kArrowHalf},
                "#000000");
    }
    close_group(out);
}

// A step number in a circle centred at (x, y).
void rank_badge(std::string& out, int x, int y, int rank) {
    out += "<circle";
    attribute(out, "cx", x);
    attribute(out, "cy", y);
    attribute(out, "r", kRankRadius);
    attribute(out, "fill", "#ffffff");
    attribute(out, "stroke", "#000000");
    attribute(out, "stroke-width", 2);
    out += "/>";
    out += kLineEnd;
    out += "<text";
    attribute(out, "x", x);
    attribute(out, "y", y + kStepNumberSize / 3 + 1);
    attribute(out, "font-size", kStepNumberSize);
    attribute(out, "font-weight", "bold");
    attribute(out, "fill", "#000000");
    attribute(out, "text-anchor", "middle");
    out += '>';
    out += std::to_string(rank);
    out += "</text>";
    out += kLineEnd;
}

// Where a step's circle stands: at the top left of its route's first endpoint;
// none for the empty record of a pair value without route cells.
std::optional<Cell> step_cell(const Plan& plan, int k) {
    const int v = plan.ar[k].color;
    if (v == 0) return std::nullopt;
    return first_endpoint(plan.grids.marked, v);
}
int badge_x(Cell c) {
    return edge(c.col + 1) + kRankOffset;
}
int badge_y(Cell c) {
    return edge(c.row + 1) + kRankOffset;
}

// A dashed line from the start-zone corner's edge to the first step with a route,
// ending in an arrowhead at its circle, on a white band that keeps it clear
// of the routes it crosses.
void draw_way_in(std::string& out, const Plan& plan) {
    std::optional<Cell> to;
    for (int k = 0; k < kPairValues && !to; ++k) to = step_cell(plan, k);
    if (!to) return;
    open_group(out, "way-in");
    const double from_x = centre(plan.zone.sy), from_y = centre(plan.zone.sx);
    const double dx = badge_x(*to) - from_x, dy = badge_y(*to) - from_y;
    // Not std::hypot: glibc versions it anew in 2.35, and the library loads from 2.17 on.
    const double length = std::sqrt(dx * dx + dy * dy);
    const double ux = dx / length, uy = dy / length;  // along the line
    // The line leaves the dark corner at its edge, so that the corner shows
    // whole; the tip stops at the circle's edge, the line at the arrowhead's base.
    const double corner_half = kCellSize / 2.0 - kCornerInset;
    const double start = corner_half / std::max(std::abs(ux), std::abs(uy));
    const double tip = length - kRankRadius - 2, base = tip - kArrowLength - 2;
    auto x_at = [&](double along, double aside) {
        return static_cast<int>(std::lround(from_x + ux * along - uy * aside));
    };
    auto y_at = [&](double along, double aside) {
        return static_cast<int>(std::lround(from_y + uy * along + ux * aside));
    };
    std::string d;
    command(d, 'M', {x_at(start, 0), y_at(start, 0)});
    command(d, 'L', {x_at(base, 0), y_at(base, 0)});
    path(out, d, "#ffffff", 7);
    out += "<path";
    attribute(out, "d", d);
    attribute(out, "stroke", "#000000");
    attribute(out, "stroke-width", 3);
    attribute(out, "stroke-dasharray", "8 5");
    attribute(out, "fill", "none");
    out += "/>";
    out += kLineEnd;
    polygon(out,
            {x_at(tip, 0), y_at(tip, 0), x_at(base, kArrowHalf), y_at(base, kArrowHalf),
             x_at(base, -kArrowHalf), y_at(base, -kArrowHalf)},
            "#000000");
    close_group(out);
}

// The step number of every route in a circle at its first endpoint.
void draw_ranks(std::string& out, const Plan& plan) {
    open_group(out, "ranks");
    for (int k = 0; k < kPairValues; ++k) {
        const std::optional<Cell> c = step_cell(plan, k);
        if (c) rank_badge(out, badge_x(*c), badge_y(*c), k + 1);
    }
    close_group(out);
}

// The start zone and the eight pick-up instructions, numbered by rank, each
// in the report's words with the English under it.
void draw_instructions(std::string& out, const Plan& plan) {
    open_group(out, "instructions");
    int y = edge(0) + 20;
    std::string zone = stage3::start_zone_line(kUtf8, plan.zone);
    zone += "  start zone: row " + std::to_string(plan.zone.sx) + ", column " +
            std::to_string(plan.zone.sy);
    text(out, kTextLeft, y, 15, "#000000", false, zone);
    y += 8;
    for (int k = 0; k < kPairValues; ++k) {
        y += kStepPitch;
        std::string line = std::to_string(k + 1);
        line += "  ";
        line += stage3::instruction(kUtf8, plan.ar[k]);
        text(out, kTextLeft, y, 15, "#000000", false, line);
        text(out, kTextLeft + 22, y + kEnglishDrop, 11, "#000000", false,
             stage3::english_instruction(plan.ar[k]));
    }
    close_group(out);
}

// What the step circles, the arrowheads, the dashed line, the dark corner and
// the two shades of a colour mean, under the instructions, in both languages.
void draw_legend(std::string& out) {
    open_group(out, "legend");
    const int x = kTextLeft + 2 * kRankRadius + 10;  // the texts
    const int left = kTextLeft;
    int y = edge(0) + 28 + kPairValues * kStepPitch + kEnglishDrop + 26;
    rank_badge(out, left + kRankRadius, y - 5, 1);
    text(out, x, y, 12, "#000000", false,
         "圈内数字：第几步  step number, at the route's first end");
    y += kLegendPitch + 4;
    polygon(out,
            {left + 2 * kRankRadius, y - 5, left + 2 * kRankRadius - kArrowLength,
             y - 5 - kArrowHalf, left + 2 * kRankRadius - kArrowLength, y - 5 + kArrowHalf},
            "#000000");
    text(out, x, y, 12, "#000000", false, "箭头：路线走到这一端  arrowhead: the route's last end");
    y += kLegendPitch;
    std::string d;
    command(d, 'M', {left, y - 5});
    command(d, 'H', {left + 2 * kRankRadius});
    out += "<path";
    attribute(out, "d", d);
    attribute(out, "stroke", "#000000");
    attribute(out, "stroke-width", 3);
    attribute(out, "stroke-dasharray", "8 5");
    out += "/>";
    out += kLineEnd;
    text(out, x, y, 12, "#000000", false, "虚线：从启动区到第 1 步  dashed: start zone to step 1");
    y += kLegendPitch;
    square(out, left + 2, y - 12, 2 * kRankRadius - 4, kStartZoneFill);
    text(out, x, y, 12, "#000000", false, "深色角：启动区  dark corner: the start zone");
    y += kLegendPitch;
    rect(out, left + 2, y - 12, kRankRadius - 2, 2 * kRankRadius - 4, shades_of(1).tint);
    rect(out, left + kRankRadius, y - 12, kRankRadius - 2, 2 * kRankRadius - 4,
         shades_of(1 + kAnchorRaise).tint);
    text(out, x, y, 12, "#000000", false, "浅色 1-4、深色 5-8：同一颜色的两对");
    y += kLegendPitch - 2;
    text(out, x, y, 12, "#000000", false, "light 1-4, deep 5-8: the two pairs of a colour");
    close_group(out);
}

// The start of an SVG document of the width given, with its title.
void open_picture(std::string& out, int width) {
    out.reserve(kPictureBytes);
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    out += kLineEnd;
    out += "<svg";
    attribute(out, "xmlns", "http://www.w3.org/2000/svg");
    attribute(out, "width", width);
    attribute(out, "height", kHeight);
    std::string view_box = "0 0 ";
    view_box += std::to_string(width);
    view_box += ' ';
    view_box += std::to_string(kHeight);
    attribute(out, "viewBox", view_box);
    attribute(out, "font-family", kFontFamilies);
    out += '>';
    out += kLineEnd;
    out += "<title>";
    out += "最后结果";
    out += "</title>";
    out += kLineEnd;
    rect(out, 0, 0, width, kHeight, "#ffffff");
}

void close_picture(std::string& out) {
    out += "</svg>";
    out += kLineEnd;
}

// The board's cells, white, with grey lines between them.
void draw_blank_board(std::string& out) {
    open_group(out, "cells");
    square(out, edge(1), edge(1), kRows * kCellSize, "#ffffff");
    cell_lines(out, "#bbbbbb");
    close_group(out);
}

// Every code of the board as read: a colour's blocks in its deep shade with
// their code, any other value but 0 in grey with its value.
void draw_codes(std::string& out, const InitialGrid& codes) {
    open_group(out, "blocks");
    for (int i = 0; i < kCells; ++i) {
        const Cell c = cell_at(i);
        const int v = codes[c];
        if (v == kEmpty) continue;
        const Shades shades = shades_of(v >= 1 && v <= kColours ? v + kAnchorRaise : 0);
        block(out, c, shades.ink, shades.label, std::to_string(v));
    }
    close_group(out);
}

// A thick black square around every cell at fault, inside the cell's edge.
void draw_faults(std::string& out, const std::vector<Cell>& at_fault) {
    open_group(out, "at-fault");
    for (const Cell& c : at_fault) {
        out += "<rect";
        attribute(out, "x", edge(c.col + 1) + 2);
        attribute(out, "y", edge(c.row + 1) + 2);
        attribute(out, "width", kCellSize - 4);
        attribute(out, "height", kCellSize - 4);
        attribute(out, "fill", "none");
        attribute(out, "stroke", kFaultInk);
        attribute(out, "stroke-width", 4);
        out += "/>";
        out += kLineEnd;
    }
    close_group(out);
}

}  // namespace

Shades shades_of(int v) {
    return v >= 1 && v <= kPairValues ? kShades[v] : kShades[0];
}

std::string draw(const Plan& plan) {
    std::string out;
    open_picture(out, kWidth);
    draw_ring(out, stage3::Corner{plan.zone.sx, plan.zone.sy});
    draw_cover(out, plan.grids.cover);
    draw_routes(out, plan.grids.map);
    draw_blocks(out, plan.grids.marked);
    draw_arrows(out, plan);
    draw_way_in(out, plan);
    draw_ranks(out, plan);
    draw_instructions(out, plan);
    draw_legend(out);
    close_picture(out);
    return out;
}

std::string draw_board(const InitialGrid& codes, const std::vector<Cell>& at_fault) {
    std::string out;
    open_picture(out, kBoardOnlyWidth);
    draw_ring(out, std::nullopt);
    draw_blank_board(out);
    draw_codes(out, codes);
    draw_faults(out, at_fault);
    close_picture(out);
    return out;
}

StageOutput process(std::string_view input, Language lang) {
    return stage3::plan_output(input, lang, draw);
}

}  // namespace planner::planview
