#include "planview.h"

#include <array>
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

constexpr int kBlockInset = 6;                // a block inside its cell
constexpr int kCornerInset = 4;               // a ring corner inside its position
constexpr int kRouteWidth = 8;                // the line of a route
constexpr int kLineHeight = 32;               // between the lines of text
constexpr int kRankRadius = 8;                // the circle of a rank
constexpr const char* kLabelInk = "#555555";  // the row and column numbers
// Room for the whole picture (about 12 KB) at once, so that the text does not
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

// The ring and its four corners, and the row and column numbers 0 to 9 in the
// margin on all four sides, so that a corner such as (9,9) can be read off.
void draw_ring(std::string& out, const stage3::StartZone& zone) {
    open_group(out, "ring");
    square(out, edge(0), edge(0), kBoardSide, kRingFill);
    for (const auto& corner : kCorners) {
        bool start = corner.row == zone.sx && corner.col == zone.sy;
        square(out, edge(corner.col) + kCornerInset, edge(corner.row) + kCornerInset,
               kCellSize - 2 * kCornerInset, start ? kStartZoneFill : kCornerFill);
    }
    const int before = kMargin / 2, after = edge(10) + kMargin / 2;  // centres of the margins
    for (int n = 0; n <= 9; ++n) {
        const std::string number = std::to_string(n);
        text(out, centre(n), before + 4, 12, kLabelInk, true, number);  // columns, above
        text(out, centre(n), after + 4, 12, kLabelInk, true, number);   // columns, below
        text(out, before, centre(n) + 4, 12, kLabelInk, true, number);  // rows, left
        text(out, after, centre(n) + 4, 12, kLabelInk, true, number);   // rows, right
    }
    close_group(out);
}

// Every cell tinted by its connection in the cover grid.
void draw_cover(std::string& out, const CoverGrid& cover) {
    open_group(out, "cover");
    for (int i = 0; i < kCells; ++i) {
        auto [row, column] = cell_at(i);
        square(out, edge(column + 1), edge(row + 1), kCellSize, shades_of(cover[row][column]).tint);
    }
    std::string d;  // the lines between the cells
    for (int n = 2; n <= kRows; ++n) {
        command(d, 'M', {edge(n), edge(1)});
        command(d, 'V', {edge(kRows + 1)});
        command(d, 'M', {edge(1), edge(n)});
        command(d, 'H', {edge(kCols + 1)});
    }
    path(out, d, "#ffffff", 1);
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

// Every block of the marked grid as a square with its pair value.
void draw_blocks(std::string& out, const MarkedGrid& marked) {
    open_group(out, "blocks");
    for (int i = 0; i < kCells; ++i) {
        auto [row, column] = cell_at(i);
        const int v = marked[row][column];
        if (v == kEmpty) continue;
        square(out, edge(column + 1) + kBlockInset, edge(row + 1) + kBlockInset,
               kCellSize - 2 * kBlockInset, shades_of(v).ink, 5);
        text(out, centre(column + 1), centre(row + 1) + 5, 14, shades_of(v).label, true,
             std::to_string(v));
    }
    close_group(out);
}

// The first endpoint of pair value v: its first cell in the marked grid, if any.
std::optional<Cell> first_endpoint(const MarkedGrid& marked, int v) {
    for (int i = 0; i < kCells; ++i) {
        Cell c = cell_at(i);
        if (marked[c.row][c.col] == v) return c;
    }
    return std::nullopt;
}

// A rank in a small circle centred at (x, y).
void rank_badge(std::string& out, int x, int y, int rank) {
    out += "<circle";
    attribute(out, "cx", x);
    attribute(out, "cy", y);
    attribute(out, "r", kRankRadius);
    attribute(out, "fill", "#ffffff");
    attribute(out, "stroke", "#000000");
    out += "/>";
    out += kLineEnd;
    text(out, x, y + 4, 11, "#000000", true, std::to_string(rank));
}

// The rank of every route, in a badge at the top left of its first endpoint.
void draw_ranks(std::string& out, const Plan& plan) {
    open_group(out, "ranks");
    for (int k = 0; k < kPairValues; ++k) {
        const int v = plan.ar[k].color;
        if (v == 0) continue;  // a pair value without route cells has no route to mark
        std::optional<Cell> c = first_endpoint(plan.grids.marked, v);
        if (!c) continue;
        rank_badge(out, edge(c->col + 1) + 9, edge(c->row + 1) + 9, k + 1);
    }
    close_group(out);
}

// The start zone and the eight pick-up instructions, numbered by rank.
void draw_instructions(std::string& out, const Plan& plan) {
    open_group(out, "instructions");
    int y = edge(0) + 24;
    text(out, kTextLeft, y, 16, "#000000", false, stage3::start_zone_line(kUtf8, plan.zone));
    for (int k = 0; k < kPairValues; ++k) {
        y += kLineHeight;
        std::string line = std::to_string(k + 1);
        line += "  ";
        line += stage3::instruction(kUtf8, plan.ar[k]);
        text(out, kTextLeft, y, 16, "#000000", false, line);
    }
    close_group(out);
}

// What the rank circles, the dark corner and the two shades of a colour mean,
// under the instructions.
void draw_legend(std::string& out) {
    open_group(out, "legend");
    const int x = kTextLeft + 2 * kRankRadius + 10;  // the texts
    int y = edge(0) + 24 + kPairValues * kLineHeight + 44;
    rank_badge(out, kTextLeft + kRankRadius, y - 4, 1);
    text(out, x, y, 12, "#000000", false, "圈内数字：抓取顺序 order of pick-up");
    y += 26;
    square(out, kTextLeft, y - 12, 2 * kRankRadius, kStartZoneFill);
    text(out, x, y, 12, "#000000", false, "启动区 start zone");
    y += 26;
    rect(out, kTextLeft, y - 12, kRankRadius, 2 * kRankRadius, shades_of(1).tint);
    rect(out, kTextLeft + kRankRadius, y - 12, kRankRadius, 2 * kRankRadius,
         shades_of(1 + kAnchorRaise).tint);
    text(out, x, y, 12, "#000000", false, "浅色 1-4、深色 5-8：同一颜色的两对");
    y += 16;
    text(out, x, y, 12, "#000000", false, "light 1-4, deep 5-8: the two pairs of a colour");
    close_group(out);
}

}  // namespace

Shades shades_of(int v) {
    return v >= 1 && v <= kPairValues ? kShades[v] : kShades[0];
}

std::string draw(const Plan& plan) {
    std::string out;
    out.reserve(kPictureBytes);
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    out += kLineEnd;
    out += "<svg";
    attribute(out, "xmlns", "http://www.w3.org/2000/svg");
    attribute(out, "width", kWidth);
    attribute(out, "height", kHeight);
    std::string view_box = "0 0 ";
    view_box += std::to_string(kWidth);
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
    rect(out, 0, 0, kWidth, kHeight, "#ffffff");
    draw_ring(out, plan.zone);
    draw_cover(out, plan.grids.cover);
    draw_routes(out, plan.grids.map);
    draw_blocks(out, plan.grids.marked);
    draw_ranks(out, plan);
    draw_instructions(out, plan);
    draw_legend(out);
    out += "</svg>";
    out += kLineEnd;
    return out;
}

StageOutput process(std::string_view input, Language lang) {
    return stage3::plan_output(input, lang, draw);
}

}  // namespace planner::planview
