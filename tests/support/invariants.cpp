#include "invariants.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>
#include <unordered_set>
#include <vector>

#include "board.h"
#include "grid_consistency.h"
#include "int_read.h"
#include "messages.h"

namespace planner::check {
namespace {

// --- Shared helpers ------------------------------------------------------------

constexpr std::string_view kCrLf = "\r\n";

std::string at(int row, int col) {
    return "row " + std::to_string(row + 1) + ", column " + std::to_string(col + 1);
}

// The first n values of input (byte-order mark skipped), fewer when a read failed.
std::vector<int> read_values(std::string_view input, int n) {
    IntReader reader(strip_byte_order_mark(input));
    std::vector<int> values;
    int v = 0;
    while (static_cast<int>(values.size()) < n && reader.read(v) == ReadStatus::ok)
        values.push_back(v);
    return values;
}

Grid grid_of(const std::vector<int>& values, int first) {
    Grid g{};
    for (int i = 0; i < kCells; ++i) g[i / kCols][i % kCols] = values[first + i];
    return g;
}

// Grid text: every value in plain decimal and one space, CR LF after each row.
std::string grid_text(const Grid& g) {
    std::string out;
    for (const auto& row : g) {
        for (int v : row) out += std::to_string(v) + " ";
        out += kCrLf;
    }
    return out;
}

// A message must be one readable line.
std::string check_message(const StageOutput& out) {
    if (!out.bytes.empty()) return "an error came with output bytes";
    for (char c : out.error) {
        auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) return "the message holds a control byte";
    }
    return "";
}

// The outcome the input promises against the one the stage gave.
std::string check_outcome(const std::string& why_bad, const StageOutput& out) {
    if (!why_bad.empty() && out.error.empty()) return "bad input accepted: " + why_bad;
    if (why_bad.empty() && !out.error.empty()) return "good input rejected: " + out.error;
    return out.error.empty() ? "" : check_message(out);
}

// --- Bitboards: bit row * 8 + col --------------------------------------------------

using Bits = std::uint64_t;
constexpr Bits kCol0 = 0x0101010101010101ULL;
constexpr Bits kCol7 = 0x8080808080808080ULL;
constexpr Bits kEven = 0xAA55AA55AA55AA55ULL;  // cells whose row + column is even

Bits bit(int i) {
    return Bits{1} << i;
}

// The cells that have a neighbour in b, one mask per direction.
Bits with_lower(Bits b) {
    return b >> 8;
}
Bits with_upper(Bits b) {
    return b << 8;
}
Bits with_right(Bits b) {
    return (b >> 1) & ~kCol7;
}
Bits with_left(Bits b) {
    return (b << 1) & ~kCol0;
}
Bits neighbours(Bits b) {
    return with_lower(b) | with_upper(b) | with_right(b) | with_left(b);
}

// The cells with at least two neighbours in b.
Bits two_neighbours(Bits b) {
    Bits d = with_lower(b), u = with_upper(b), r = with_right(b), l = with_left(b);
    return (d & u) | (d & r) | (d & l) | (u & r) | (u & l) | (r & l);
}

int even_minus_odd(Bits b) {
    return std::popcount(b & kEven) - std::popcount(b & ~kEven);
}

// The cells of within that are joined to seed through within.
Bits flood(Bits seed, Bits within) {
    Bits reached = seed & within;
    for (;;) {
        Bits next = (reached | neighbours(reached)) & within;
        if (next == reached) return reached;
        reached = next;
    }
}

// --- Stage one's chains --------------------------------------------------------------

enum class Verdict { yes, no, undecided };

// Whether a region splits into chains of adjacent cells that join its endpoints
// two by two, every other cell of the region lying inside exactly one chain.
// A search over (cells left, head of the open chain) with a table of states
// that failed; it gives up as undecided after a fixed number of steps.
class ChainSplit {
  public:
    ChainSplit(Bits region, Bits ends) : region_(region), ends_(ends) {}

    Verdict run() { return extend(region_, -1); }

  private:
    static constexpr std::int64_t kBudget = 2'000'000;

    struct State {
        Bits left;
        int head;
        bool operator==(const State&) const = default;
    };
    struct StateHash {
        std::size_t operator()(const State& s) const {
            return std::hash<Bits>()(s.left * 0x9e3779b97f4a7c15ULL + s.head);
        }
    };

    // Cut when some cell can no longer lie on a chain: an inner cell needs two
    // free neighbours (or the head), an endpoint one; every part of what is left
    // needs an endpoint, and exactly one part, next to the head, an odd number
    // of them (the open chain ends there, all others pair up inside their part).
    // A chain alternates even and odd cells: it holds one even cell more than
    // odd ones when both its ends are even, one fewer when both are odd, as many
    // otherwise; so the chains that fill a part fix its even minus odd count.
    bool can_finish(Bits left, int head) const {
        Bits free = left | bit(head);
        if ((left & ~ends_) & ~two_neighbours(free)) return false;
        if ((left & ends_) & ~neighbours(free)) return false;
        int odd_parts = 0;
        for (Bits rest = left; rest != 0;) {
            Bits part = flood(rest & -rest, left);
            rest &= ~part;
            int ends = std::popcount(part & ends_);
            if (ends == 0) return false;
            Bits cells = part, chain_ends = part & ends_;
            if (ends % 2 == 1) {
                if ((neighbours(bit(head)) & part) == 0) return false;
                ++odd_parts;
                cells |= bit(head);
                chain_ends |= bit(head);
            }
            if (2 * even_minus_odd(cells) != even_minus_odd(chain_ends)) return false;
        }
        return odd_parts == 1;
    }

    Verdict extend(Bits left, int head) {
        if (++steps_ > kBudget) return Verdict::undecided;
        if (head < 0) {
            // Open the next chain at the first endpoint left.
            if (left == 0) return Verdict::yes;
            if ((left & ends_) == 0) return Verdict::no;
            head = std::countr_zero(left & ends_);
            left &= ~bit(head);
        }
        if (!can_finish(left, head)) return Verdict::no;
        if (failed_.contains({left, head})) return Verdict::no;
        for (Bits next = neighbours(bit(head)) & left; next != 0; next &= next - 1) {
            int n = std::countr_zero(next);
            Verdict v = extend(left & ~bit(n), (ends_ & bit(n)) ? -1 : n);
            if (v != Verdict::no) return v;
        }
        failed_.insert({left, head});
        return Verdict::no;
    }

    Bits region_, ends_;
    std::int64_t steps_ = 0;
    std::unordered_set<State, StateHash> failed_;
};

// Why the initial grid is bad, or empty when it is good.
std::string initial_grid_fault(std::string_view input, Grid& grid) {
    IntReader reader(strip_byte_order_mark(input));
    grid = Grid{};
    int counts[kColours + 1] = {};
    for (int i = 0; i < kCells; ++i) {
        int v = 0;
        ReadStatus status = reader.read(v);
        if (status == ReadStatus::end_of_input) break;
        if (status == ReadStatus::not_a_number) return "not a number at " + at(i / 8, i % 8);
        if (v > kMaxCode) return "value above 9 at " + at(i / 8, i % 8);
        grid[i / kCols][i % kCols] = v;
        if (v >= 1 && v <= kColours) ++counts[v];
    }
    for (int c = 1; c <= kColours; ++c)
        if (counts[c] < 4) return "colour " + std::to_string(c) + " has fewer than four blocks";
    return "";
}

// The marked grid is the input with every first block and one partner of each colour raised.
std::string check_marked(const Grid& input, const Grid& marked) {
    Grid base = input;
    bool seen[kMaxCode + 1] = {};
    std::vector<Cell> blocks[kColours + 1];
    for (int i = 0; i < kCells; ++i) {
        auto [row, col] = cell_at(i);
        int v = input[row][col];
        if (v <= 0) continue;
        if (!seen[v]) base[row][col] += kAnchorRaise;
        seen[v] = true;
        if (v <= kColours) blocks[v].push_back({row, col});
    }
    Grid raised{};
    for (int c = 1; c <= kColours; ++c) {
        int partners = 0;
        for (std::size_t m = 1; m < blocks[c].size(); ++m) {
            auto [row, col] = blocks[c][m];
            if (m < 4 && marked[row][col] == base[row][col] + kAnchorRaise) {
                raised[row][col] = 1;
                ++partners;
            }
        }
        if (partners != 1)
            return "colour " + std::to_string(c) + " has " + std::to_string(partners) +
                   " partners raised";
    }
    for (int i = 0; i < kCells; ++i) {
        auto [row, col] = cell_at(i);
        if (!raised[row][col] && marked[row][col] != base[row][col])
            return "marked grid differs from the input at " + at(row, col);
    }
    return "";
}

// --- Stage two's routes ----------------------------------------------------------------

// Why the all-connections file is bad, or empty when it is good.
std::string connections_fault(const std::vector<int>& values) {
    if (values.size() < 2 * kCells) return "fewer than 128 values";
    bool seen[kMaxCode + 1] = {};
    for (int i = 0; i < kCells; ++i) {
        int v = values[i];
        if (v > kMaxCode) return "marked value above 9 at " + at(i / 8, i % 8);
        if (v <= 0 || seen[v]) continue;
        seen[v] = true;
        int w = values[kCells + i];
        if (w < 0 || w > kMaxCode)
            return "origin cover value outside 0 to 9 at " + at(i / 8, i % 8);
    }
    return "";
}

// Breadth-first moves from target to every cell of region; -1 where it cannot go.
Grid distances(const Grid& cover, int v, Cell target) {
    Grid dist;
    for (auto& row : dist) row.fill(-1);
    std::vector<Cell> queue{target};
    dist[target.row][target.col] = 0;
    for (std::size_t q = 0; q < queue.size(); ++q) {
        Cell c = queue[q];
        const int steps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
        for (const auto& s : steps) {
            int r = c.row + s[0], k = c.col + s[1];
            if (!on_board(r, k) || cover[r][k] != v || dist[r][k] >= 0) continue;
            dist[r][k] = dist[c.row][c.col] + 1;
            queue.push_back({r, k});
        }
    }
    return dist;
}

// In-model routes: each painted route a shortest chain of its cover region, 0 elsewhere.
std::string check_routes(const Grid& marked, const Grid& cover, const Grid& route) {
    Bits painted_ok = 0;
    for (int v = 1; v <= kPairValues; ++v) {
        std::vector<Cell> ends;
        for (int i = 0; i < kCells; ++i)
            if (marked[i / kCols][i % kCols] == v) ends.push_back(cell_at(i));
        std::vector<Cell> painted;
        for (int i = 0; i < kCells; ++i)
            if (route[i / kCols][i % kCols] == v) painted.push_back(cell_at(i));
        const std::string name = "route of " + std::to_string(v);
        int length = -1;
        Grid dist{};
        if (ends.size() >= 2 && cover[ends.back().row][ends.back().col] == v) {
            dist = distances(cover, v, ends.back());
            length = dist[ends.front().row][ends.front().col];
        }
        if (length < 0) {
            if (!painted.empty()) return name + " painted, but no route exists";
            continue;
        }
        if (static_cast<int>(painted.size()) != length + 1)
            return name + " has " + std::to_string(painted.size()) + " cells, a shortest has " +
                   std::to_string(length + 1);
        // One painted cell at every distance 0..length, so each step is one move nearer.
        std::vector<int> at_distance(length + 1, 0);
        for (Cell c : painted) {
            int d = dist[c.row][c.col];
            if (d < 0) return name + " leaves its cover region at " + at(c.row, c.col);
            ++at_distance[d];
            painted_ok |= bit(c.row * kCols + c.col);
        }
        for (int d = 0; d <= length; ++d)
            if (at_distance[d] != 1) return name + " is no chain from endpoint to endpoint";
    }
    for (int i = 0; i < kCells; ++i)
        if (route[i / kCols][i % kCols] != 0 && !(painted_ok & bit(i)))
            return "cell at " + at(i / 8, i % 8) + " holds " +
                   std::to_string(route[i / kCols][i % kCols]) + " but lies on no route";
    return "";
}

// Stage one's marked and cover grids: positive marked values 1 to 8, each first
// endpoint covered by its own value.
bool in_model(const Grid& marked, const Grid& cover) {
    bool seen[kMaxCode + 1] = {};
    for (int i = 0; i < kCells; ++i) {
        int v = marked[i / kCols][i % kCols];
        if (v <= 0) continue;
        if (v > kPairValues) return false;
        if (!seen[v] && cover[i / kCols][i % kCols] != v) return false;
        seen[v] = true;
    }
    return true;
}

// --- Stage three's report ------------------------------------------------------------------

// The colour names in GBK: empty, blue, red, green, yellow.
const std::string_view kNames[] = {"\xbf\xd5", "\xc0\xb6", "\xba\xec", "\xc2\xcc", "\xbb\xc6"};

std::string_view name_of(int v) {
    if (v < 0 || v > kPairValues) return "";
    return kNames[colour_of(v)];
}

std::string echo_line(const Grid& g, int row) {
    std::string line;
    for (int v : g[row]) line += std::string(name_of(v)) + std::to_string(v) + " ";
    return line;
}

struct Record {
    int color = 0;
    int sum = 0;
};

// The census of the route grid ranked by count, ties in pair-value order.
std::vector<Record> ranking(const Grid& route) {
    std::vector<Record> ranked;
    for (int v = 1; v <= kPairValues; ++v) {
        Record r;
        for (const auto& row : route)
            for (int x : row) r.sum += x == v;
        if (r.sum > 0) r.color = v;
        ranked.push_back(r);
    }
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const Record& a, const Record& b) { return a.sum < b.sum; });
    return ranked;
}

std::vector<std::string_view> split_lines(std::string_view text, std::string& fault) {
    std::vector<std::string_view> lines;
    for (;;) {
        std::size_t end = text.find(kCrLf);
        std::string_view line = text.substr(0, end);
        if (line.find_first_of("\r\n") != std::string_view::npos) fault = "a bare CR or LF";
        lines.push_back(line);
        if (end == std::string_view::npos) return lines;
        text.remove_prefix(end + kCrLf.size());
    }
}

// A quoted text is valid UTF-8 that a console shows as it is: no control
// character (C0, DEL, C1), so no byte that could start a terminal command.
std::string quoted_text(std::string_view q) {
    std::u32string decoded;
    for (std::size_t i = 0; i < q.size();) {
        auto b = static_cast<unsigned char>(q[i]);
        std::size_t n = b < 0x80 ? 1 : b >= 0xf0 ? 4 : b >= 0xe0 ? 3 : b >= 0xc2 ? 2 : 0;
        if (n == 0 || i + n > q.size()) return "quoted text is not UTF-8";
        char32_t cp = n == 1 ? b : b & (0x7f >> n);
        for (std::size_t k = 1; k < n; ++k) {
            auto c = static_cast<unsigned char>(q[i + k]);
            if ((c & 0xc0) != 0x80) return "quoted text is not UTF-8";
            cp = (cp << 6) | (c & 0x3f);
        }
        if (cp < 0x20 || (cp >= 0x7f && cp < 0xa0)) return "quoted text holds a control character";
        i += n;
    }
    return "";
}

}  // namespace

// --- Integer read ------------------------------------------------------------------------

std::string int_reads(std::string_view bytes) {
    std::string_view stripped = strip_byte_order_mark(bytes);
    if (bytes.starts_with("\xef\xbb\xbf") ? stripped != bytes.substr(3) : stripped != bytes)
        return "strip_byte_order_mark removed the wrong bytes";
    for (Language lang : {Language::en, Language::zh}) {
        if (std::string fault = quoted_text(quoted(bytes.substr(0, 80), lang)); !fault.empty())
            return fault;
    }

    auto space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    std::string_view model = bytes.substr(0, bytes.find('\x1a'));
    std::size_t pos = 0;
    IntReader reader(bytes);
    for (;;) {
        const std::size_t before = pos;
        while (pos < model.size() && space(model[pos])) ++pos;
        const std::size_t start = pos;
        ReadStatus want = ReadStatus::ok;
        std::int64_t magnitude = 0;
        bool negative = false;
        if (pos == model.size()) {
            want = ReadStatus::end_of_input;
        } else {
            if (model[pos] == '+' || model[pos] == '-') negative = model[pos++] == '-';
            if (pos == model.size() || !digit(model[pos])) want = ReadStatus::not_a_number;
            for (; pos < model.size() && digit(model[pos]); ++pos)
                magnitude = std::min<std::int64_t>(magnitude * 10 + (model[pos] - '0'), 1LL << 40);
        }
        constexpr int kUntouched = 123456789;
        int value = kUntouched;
        ReadStatus got = reader.read(value);
        const std::string where = " at byte " + std::to_string(start);
        if (got != want) return "read status differs from the model" + where;
        if (reader.rest() != model.substr(pos)) return "unread rest differs from the model" + where;
        std::string_view text = reader.last_text();
        if (!model.substr(start).starts_with(text) || text.size() > 80)
            return "last_text is not the text at the read" + where;
        if (got != ReadStatus::ok) {
            if (value != kUntouched) return "a failed read stored a value" + where;
            if (got == ReadStatus::end_of_input || pos == before) return "";
            continue;
        }
        std::int64_t expect = negative ? -magnitude : magnitude;
        expect = std::clamp<std::int64_t>(expect, std::numeric_limits<int>::min(),
                                          std::numeric_limits<int>::max());
        if (value != expect) return "value differs from the model" + where;
    }
}

// --- Stage one ---------------------------------------------------------------------------

std::string cover_chains(const MarkedGrid& marked, const CoverGrid& cover) {
    // Every cell lies on a chain of some block's value, every block on its own.
    std::vector<int> values;
    for (int i = 0; i < kCells; ++i) {
        auto [row, col] = cell_at(i);
        int v = marked[row][col];
        if (v != 0 && cover[row][col] != v)
            return "block at " + at(row, col) + " not on its own chain";
        if (v != 0 && std::find(values.begin(), values.end(), v) == values.end())
            values.push_back(v);
    }
    for (int i = 0; i < kCells; ++i) {
        auto [row, col] = cell_at(i);
        if (std::find(values.begin(), values.end(), cover[row][col]) == values.end())
            return "cell at " + at(row, col) + " lies on no chain";
    }
    for (int v : values) {
        Bits region = 0, ends = 0;
        for (int i = 0; i < kCells; ++i) {
            auto [row, col] = cell_at(i);
            if (cover[row][col] == v) region |= bit(i);
            if (marked[row][col] == v) ends |= bit(i);
        }
        Verdict verdict = ChainSplit(region, ends).run();
        if (verdict == Verdict::no)
            return "the cells of " + std::to_string(v) + " are no set of chains between its blocks";
        if (verdict == Verdict::undecided)
            return "the cells of " + std::to_string(v) + " could not be split in time";
    }
    return "";
}

std::string stage1_output(std::string_view input, const StageOutput& out) {
    Grid grid;
    if (std::string outcome = check_outcome(initial_grid_fault(input, grid), out); !outcome.empty())
        return outcome;
    if (!out.error.empty()) return "";
    if (out.bytes == "No solution.\r\n") return "";
    std::vector<int> values = read_values(out.bytes, 2 * kCells);
    if (values.size() < 2 * kCells) return "output is neither a cover nor \"No solution.\"";
    Grid marked = grid_of(values, 0), cover = grid_of(values, kCells);
    std::string text =
        grid_text(marked) + std::string(kCrLf) + grid_text(cover) + std::string(kCrLf);
    if (out.bytes != text) return "output is not two grids in grid text, each and an empty line";
    if (std::string fault = check_marked(grid, marked); !fault.empty()) return fault;
    return cover_chains(MarkedGrid{marked}, CoverGrid{cover});
}

// --- Stage two ---------------------------------------------------------------------------

std::string stage2_output(std::string_view input, const StageOutput& out) {
    std::vector<int> values = read_values(input, 2 * kCells);
    if (std::string outcome = check_outcome(connections_fault(values), out); !outcome.empty())
        return outcome;
    if (!out.error.empty()) return "";
    Grid marked = grid_of(values, 0), cover = grid_of(values, kCells);
    std::string echo =
        grid_text(marked) + std::string(kCrLf) + grid_text(cover) + std::string(kCrLf);
    if (!out.bytes.starts_with(echo)) return "the two grids are not echoed as read";
    std::string_view rest = std::string_view(out.bytes).substr(echo.size());
    std::vector<int> route_values = read_values(rest, kCells);
    if (route_values.size() < kCells) return "the route grid is incomplete";
    Grid route = grid_of(route_values, 0);
    if (rest != grid_text(route)) return "the route grid is not in grid text";
    for (const auto& row : route)
        for (int v : row)
            if (v < 0 || v > kMaxCode) return "route grid value " + std::to_string(v);
    return in_model(marked, cover) ? check_routes(marked, cover, route) : "";
}

// --- Stage three -------------------------------------------------------------------------

std::string stage3_output(std::string_view input, const StageOutput& out) {
    std::vector<int> values = read_values(input, 3 * kCells);
    std::string why_bad = values.size() < 3 * kCells ? "fewer than 192 values" : "";
    if (why_bad.empty() && routes_verdict(grid_of(values, 0), grid_of(values, kCells),
                                          grid_of(values, 2 * kCells)) == InputVerdict::refused)
        why_bad = "a route outside its connection";
    if (std::string outcome = check_outcome(why_bad, out); !outcome.empty()) return outcome;
    if (!out.error.empty()) return "";

    std::string fault;
    std::vector<std::string_view> lines = split_lines(out.bytes, fault);
    if (!fault.empty()) return "report holds " + fault;
    if (lines.size() != 42) return "report has " + std::to_string(lines.size()) + " lines, not 42";

    const std::string_view headings[3] = {
        "\xd4\xad\xca\xbc\xcd\xbc\xa3\xba", "\xc6\xcc\xc2\xfa\xd7\xb4\xcc\xac\xa3\xba",
        "\xd7\xee\xb6\xcc\xc1\xac\xbd\xd3\xb7\xbd\xca\xbd\xa3\xba"};
    for (int g = 0; g < 3; ++g) {
        Grid grid = grid_of(values, g * kCells);
        if (lines[10 * g] != headings[g]) return "line " + std::to_string(10 * g + 1) + " heading";
        for (int row = 0; row < kRows; ++row)
            if (lines[10 * g + 1 + row] != echo_line(grid, row))
                return "line " + std::to_string(10 * g + 2 + row) + " echo";
        if (!lines[10 * g + 9].empty()) return "line " + std::to_string(10 * g + 10) + " not empty";
    }

    std::vector<Record> ranked = ranking(grid_of(values, 2 * kCells));
    std::string rank_line, instructions;
    for (const Record& r : ranked)
        rank_line += "color" + std::string(name_of(r.color)) + std::to_string(r.color) + ":" +
                     std::to_string(r.sum) + " ";
    if (lines[30] != "\xc5\xc5\xd0\xf2\xbd\xe1\xb9\xfb") return "line 31 heading";
    if (lines[31] != rank_line) return "line 32 is not the ranking sorted by count";

    const std::string_view corners[4] = {"(0,0)", "(0,9)", "(9,9)", "(9,0)"};
    const std::string_view zone = "\xc6\xf4\xb6\xaf\xc7\xf8";
    bool corner = false;
    for (std::string_view c : corners) corner |= lines[32] == std::string(zone) + std::string(c);
    if (!corner) return "line 33 names no corner";
    if (!lines[33].empty()) return "line 34 not empty";

    for (int k = 0; k < kPairValues; ++k) {
        const Record& r = ranked[k];
        std::string name(name_of(r.color));
        std::string line = "\xd7\xa5\xc8\xa1\xd1\xd5\xc9\xab\xce\xaa" + name + "\xb5\xc4" +
                           std::to_string(r.sum - 2) + "\xb8\xf6" + "\xc8\xa5" + name +
                           std::to_string(r.color);
        if (lines[34 + k] != line)
            return "line " + std::to_string(35 + k) + " is not the instruction of rank " +
                   std::to_string(k + 1);
    }
    return "";
}

}  // namespace planner::check
