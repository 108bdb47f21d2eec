#include "exact_search.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace planner::stage1::exact {
namespace {

// --- Cells -----------------------------------------------------------------------
constexpr int kBlocked = -1;  // covered already, not the head
constexpr int kFree = -2;     // uncovered empty cell: a chain runs through it
// Any other kind is a tip (an unjoined endpoint or the head): the index of its
// pair value; a chain ends there.

std::array<int, kCells> kinds_of(const literal::SearchState& s, Cell head, int k, int& count) {
    std::array<int, kCells> kind{};
    std::array<int, kCells> values{};
    count = 0;
    auto index_of = [&](int v) {
        const int at =
            static_cast<int>(std::find(values.begin(), values.begin() + count, v) - values.begin());
        if (at == count) values[count++] = v;
        return at;
    };
    for (int i = 0; i < kCells; ++i) {
        const auto [r, c] = cell_at(i);
        if (Cell{r, c} == head) {
            kind[i] = index_of(k);
        } else if (s.path[r][c] != 0) {
            kind[i] = kBlocked;
        } else {
            kind[i] = s.mp[r][c] == 0 ? kFree : index_of(s.mp[r][c]);
        }
    }
    return kind;
}

// --- The line between cells done and cells to come -----------------------------
// Nine places where a chain may cross it: place c (0..7) is the link down from
// the last cell done in column c, place 8 the link right from the last cell done.
// Each place holds a plug of seven bits: 0 none; 1 + value index for a chain
// whose other end is a tip of that value; kPaired + n for one of the two ends
// of a chain that is open at both, n naming the pair.
using Line = std::uint64_t;
constexpr int kPlaceBits = 7;
constexpr int kLeft = 8;
constexpr int kPaired = 64;        // value indices are below 63
constexpr int kMostValues = 32;    // 64 cells hold at most 32 pairs of tips
constexpr Line kPairedBits = [] {  // the bit that marks a paired plug, in every place
    Line bits = 0;
    for (int place = 0; place <= kLeft; ++place) bits |= Line{kPaired} << (kPlaceBits * place);
    return bits;
}();

int plug(Line line, int place) {
    return static_cast<int>(line >> (kPlaceBits * place)) & 127;
}
Line with_plug(Line line, int place, int p) {
    const int shift = kPlaceBits * place;
    return (line & ~(Line{127} << shift)) | Line(p) << shift;
}
bool paired(int p) {
    return p >= kPaired;
}

// The line with pairs numbered by first appearance, so equal lines compare equal.
Line numbered(Line line) {
    if ((line & kPairedBits) == 0) return line;
    int renumber[128 - kPaired];
    std::fill(std::begin(renumber), std::end(renumber), -1);
    int next = 0;
    for (int place = 0; place <= kLeft; ++place) {
        const int p = plug(line, place);
        if (!paired(p)) continue;
        int& n = renumber[p - kPaired];
        if (n < 0) n = next++;
        line = with_plug(line, place, kPaired + n);
    }
    return line;
}

// The place other than except that holds plug p.
int place_of(Line line, int p) {
    for (int place = 0; place <= kLeft; ++place)
        if (plug(line, place) == p) return place;
    throw std::logic_error("a paired plug without its other end");
}

// Joins plugs a and b, taken off line, inside a cell; false when that closes a
// loop or joins tips of two values.
bool join(Line& line, int a, int b) {
    if (!paired(a) && !paired(b)) return a == b;   // a chain from tip to tip
    if (a == b) return false;                      // the two ends of one chain: a loop
    if (paired(b)) std::swap(a, b);                // a is paired now
    line = with_plug(line, place_of(line, a), b);  // a's other end takes b's place
    return true;
}

// True when no cell is left uncovered.
bool covered(const literal::SearchState& s) {
    for (const auto& row : s.path)
        for (const int v : row)
            if (v == 0) return false;
    return true;
}

}  // namespace

bool completable(const literal::SearchState& s, Cell head, int k) {
    int values = 0;
    const std::array<int, kCells> kind = kinds_of(s, head, k, values);
    if (values > kMostValues) return false;      // some value has a single tip
    thread_local std::vector<Line> lines, next;  // kept to save allocations
    lines.assign(1, 0);
    // Covered cells before the first uncovered one and after the last pass the
    // empty line on unchanged and end every other.
    int first = 0, last = kCells - 1;
    while (first <= last && kind[first] == kBlocked) ++first;
    while (last >= first && kind[last] == kBlocked) --last;
    for (int i = first; i <= last; ++i) {
        const int col = i % kCols;
        const bool down = i / kCols < kRows - 1, right = col < kCols - 1;
        next.clear();
        for (const Line line : lines) {
            const int up = plug(line, col), left = plug(line, kLeft);
            Line rest = with_plug(with_plug(line, col, 0), kLeft, 0);
            auto out = [&](int below, int beside) {
                if ((below != 0 && !down) || (beside != 0 && !right)) return;
                next.push_back(numbered(with_plug(with_plug(rest, col, below), kLeft, beside)));
            };
            if (kind[i] == kBlocked) {
                if (up == 0 && left == 0) out(0, 0);
            } else if (kind[i] == kFree) {  // two links
                if (up != 0 && left != 0) {
                    if (join(rest, up, left)) out(0, 0);
                } else if (up != 0 || left != 0) {
                    out(up | left, 0);
                    out(0, up | left);
                } else {
                    const int fresh = kPaired + kLeft + 1;  // above any pair in use
                    out(fresh, fresh);
                }
            } else {  // a tip: one link
                const int own = 1 + kind[i];
                if (up != 0 && left != 0) continue;
                if (up != 0 || left != 0) {
                    if (join(rest, up | left, own)) out(0, 0);
                } else {
                    out(own, 0);
                    out(0, own);
                }
            }
        }
        std::sort(next.begin(), next.end());
        next.erase(std::unique(next.begin(), next.end()), next.end());
        lines.swap(next);
        if (lines.empty()) return false;
    }
    return std::find(lines.begin(), lines.end(), Line{0}) != lines.end();
}

std::optional<CoverGrid> resume(const literal::SearchState& from, Cell head, int k) {
    if (!completable(from, head, k)) return std::nullopt;
    literal::SearchState s = from;
    for (;;) {
        bool moved = false;
        for (int t = 0; t < 4 && !moved; ++t) {
            const int x = head.row + literal::dx[t], y = head.col + literal::dy[t];
            if (!literal::valid(s, x, y, k)) continue;
            literal::SearchState child = s;
            child.path[x][y] = k;
            Cell next_head{x, y};
            int next_k = k;
            if (child.mp[x][y] == k) {  // the far endpoint: open the next connection
                child.vis[x][y] = true;
                int e = 0;
                while (e < kCells &&
                       (child.mp[e / kCols][e % kCols] == 0 || child.vis[e / kCols][e % kCols]))
                    ++e;
                if (e == kCells) {  // nothing left to join: a cover when nothing is uncovered
                    if (covered(child)) return child.path;
                    continue;
                }
                next_head = cell_at(e);
                next_k = child.mp[next_head.row][next_head.col];
                child.vis[next_head.row][next_head.col] = true;
                child.path[next_head.row][next_head.col] = next_k;
            }
            if (completable(child, next_head, next_k)) {
                s = child, head = next_head, k = next_k;
                moved = true;
            }
        }
        if (!moved) throw std::logic_error("a completable state without a completable child");
    }
}

std::optional<CoverGrid> first_cover(const MarkedGrid& mp) {
    for (int i = 0; i < kCells; ++i) {
        const auto [r, c] = cell_at(i);
        if (mp[r][c] == 0) continue;
        literal::SearchState s;
        s.mp = mp;
        s.vis[r][c] = true;
        s.path[r][c] = mp[r][c];
        return exact::resume(s, {r, c}, mp[r][c]);
    }
    return std::nullopt;  // no endpoint at all: nothing can be joined
}

Result solve(const MarkedBoard& board) {
    Result result;
    for (int attempt = 0; attempt < 81; ++attempt) {
        const MarkedGrid mp = marked_grid(board, PartnerChoice(attempt));
        if (std::optional<CoverGrid> cover = first_cover(mp)) {
            result.found = true;
            result.attempt = attempt;
            result.marked = mp;
            result.cover = *cover;
            break;
        }
    }
    return result;
}

}  // namespace planner::stage1::exact
