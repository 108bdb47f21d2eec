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
constexpr std::array<Shades, kPairValues + 1> kShades{{
    {"#e0e0e0", "#616161"},  // no colour
    {"#c6dbef", "#2171b5"},  // 1 blue, second pair
    {"#fcbba1", "#cb181d"},  // 2 red, second pair
    {"#c7e9c0", "#238b45"},  // 3 green, second pair
    {"#fff3b0", "#b8860b"},  // 4 yellow, second pair
    {"#6baed6", "#08306b"},  // 5 blue, anchor pair
    {"#fb6a4a", "#67000d"},  // 6 red, anchor pair
    {"#74c476", "#00441b"},  // 7 green, anchor pair
    {"#ffd54f", "#7a5c00"},  // 8 yellow, anchor pair
}};

constexpr int kBlockInset = 6;   // a block inside its cell
constexpr int kCornerInset = 4;  // a ring corner inside its position
constexpr int kRouteWidth = 8;   // the line of a route
constexpr int kLineHeight = 32;  // between the lines of text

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

// The ring, its four corners and the row and column numbers along it.
void draw_ring(std::string& out, const stage3::StartZone& zone) {
    open_group(out, "ring");
    square(out, edge(0), edge(0), kBoardSide, kRingFill);
    for (const auto& corner : kCorners) {
        bool start = corner.row == zone.sx && corner.col == zone.sy;
        square(out, edge(corner.col) + kCornerInset, edge(corner.row) + kCornerInset,
               kCellSize - 2 * kCornerInset, start ? kStartZoneFill : kCornerFill);
    }
    for (int n = 1; n <= kRows; ++n) {
        text(out, centre(0), centre(n) + 4, 12, "#888888", true, std::to_string(n));
        text(out, centre(n), centre(0) + 4, 12, "#888888", true, std::to_string(n));
    }
    close_group(out);
}

// Every cell tinted by its connection in the cover grid.
void draw_cover(std::string& out, const Grid& cover) {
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
void draw_routes(std::string& out, const Grid& map) {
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
void draw_blocks(std::string& out, const Grid& marked) {
    open_group(out, "blocks");
    for (int i = 0; i < kCells; ++i) {
        auto [row, column] = cell_at(i);
        const int v = marked[row][column];
        if (v == kEmpty) continue;
        square(out, edge(column + 1) + kBlockInset, edge(row + 1) + kBlockInset,
               kCellSize - 2 * kBlockInset, shades_of(v).ink, 5);
        text(out, centre(column + 1), centre(row + 1) + 5, 14, "#ffffff", true, std::to_string(v));
    }
    close_group(out);
}

// The first endpoint of pair value v: its first cell in the marked grid, if any.
std::optional<Cell> first_endpoint(const Grid& marked, int v) {
    for (int i = 0; i < kCells; ++i) {
        Cell c = cell_at(i);
        if (marked[c.row][c.col] == v) return c;
    }
    return std::nullopt;
}

// The rank of every route, in a badge at the top left of its first endpoint.
void draw_ranks(std::string& out, const Plan& plan) {
    open_group(out, "ranks");
    for (int k = 0; k < kPairValues; ++k) {
        const int v = plan.ar[k].color;
        if (v == 0) continue;  // a pair value without route cells has no route to mark
        std::optional<Cell> c = first_endpoint(plan.grids.marked, v);
        if (!c) continue;
        const int x = edge(c->col + 1) + 9, y = edge(c->row + 1) + 9;
        out += "<circle";
        attribute(out, "cx", x);
        attribute(out, "cy", y);
        attribute(out, "r", 8);
        attribute(out, "fill", "#ffffff");
        attribute(out, "stroke", "#000000");
        out += "/>";
        out += kLineEnd;
        text(out, x, y + 4, 11, "#000000", true, std::to_string(k + 1));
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

}  // namespace

Shades shades_of(int v) {
    return v >= 1 && v <= kPairValues ? kShades[v] : kShades[0];
}

std::string draw(const Plan& plan) {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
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
    attribute(out, "font-family",
              "Noto Sans CJK SC, WenQuanYi Zen Hei, Microsoft YaHei, sans-serif");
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
    out += "</svg>";
    out += kLineEnd;
    return out;
}

StageOutput process(std::string_view input, Language lang) {
    return stage3::plan_output(input, lang, draw);
}

}  // namespace planner::planview
