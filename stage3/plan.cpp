#include "plan.h"

#include <algorithm>
#include <cstdlib>

#include "int_read.h"

namespace planner::stage3 {
namespace {

constexpr int kValues = 3 * kCells;  // values in a shortest-connections file

std::string at_cell(const char* grid, Cell c) {
    return std::string(grid) + ", " + row_and_column(c.row, c.col) + ": ";
}

}  // namespace

std::string read_grids(std::string_view text, Grids& grids) {
    grids = Grids{};
    IntReader reader(strip_byte_order_mark(text));
    struct Section {
        const char* name;
        Grid& grid;
    };
    const Section sections[] = {
        {"marked grid", grids.marked}, {"cover grid", grids.cover}, {"route grid", grids.map}};
    int values_read = 0;
    for (const Section& section : sections) {
        for (int i = 0; i < kCells; ++i, ++values_read) {
            Cell c = cell_at(i);
            switch (reader.read(section.grid[c.row][c.col])) {
                case ReadStatus::ok:
                    break;
                case ReadStatus::end_of_input:
                    return at_cell(section.name, c) + "value missing; the file ends after " +
                           std::to_string(values_read) + " of " + std::to_string(kValues) +
                           " values";
                case ReadStatus::not_a_number:
                    return at_cell(section.name, c) + "expected a number, found " +
                           quoted(reader.last_text());
            }
        }
    }
    return "";
}

Census census(const Grid& map) {
    Census ar{};
    for (const auto& row : map) {
        for (int v : row) {
            if (v < 1 || v > kPairValues) continue;
            ar[v - 1].color = v;
            ++ar[v - 1].sum;
        }
    }
    return ar;
}

bool cmp(const col& a, const col& b) {
    return a.sum < b.sum;
}

void rank(Census& ar) {
    std::stable_sort(ar.begin(), ar.end(), cmp);
}

int ma(int x, int y, int r, int c) {
    return std::abs(x - r) + std::abs(y - c);
}

void adjust_extents(int target, int& x, int& y) {
    switch (target) {
        case 1:
        case 4:
            y = -y;
            break;
        case 2:
            x = 16 - x;
            break;
        case 3:
            y = 16 - y;
            break;
        default:
            break;
    }
}

StartZone start_zone(const Grid& map, int target) {
    StartZone zone;
    int minn = 63;
    int x = 0, y = 0;  // carried over from one corner to the next, never reset
    for (std::size_t k = 0; k < kCorners.size(); ++k) {
        const Corner corner = kCorners[k];
        for (int i = 1; i <= kRows; ++i) {
            for (int j = 1; j <= kCols; ++j) {
                if (map[i - 1][j - 1] != target) continue;
                x = std::max(x, std::abs(i - corner.row));
                y = std::max(y, std::abs(j - corner.col));
            }
        }
        adjust_extents(target, x, y);
        const int d = ma(corner.row, corner.col, x, y);
        zone.distance[k] = d;
        if (d < minn) {
            minn = d;
            zone.sx = corner.row;
            zone.sy = corner.col;
        }
    }
    return zone;
}

Plan make_plan(const Grids& grids) {
    Plan plan{grids, census(grids.map), {}};
    rank(plan.ar);
    plan.zone = start_zone(grids.map, plan.ar[0].color);
    return plan;
}

}  // namespace planner::stage3
