#include "frontier.h"

#include <algorithm>
#include <bit>

namespace planner::stage1 {
namespace {

// --- Frontier states ---------------------------------------------------------------
// Nine links, six bits each: link j < 8 runs down into column j of the next cell
// row, link 8 runs right into the next cell. A link holds kNone, the label of a
// chain both of whose ends are links (1..kLastPair, the two links share it), or
// kLoose + w for a chain that began at a tip of value w and ends at this link.
using State = std::uint64_t;
constexpr int kLinkBits = 6;
constexpr int kLinks = kCols + 1;
constexpr int kRightLink = kCols;
constexpr int kNone = 0;
constexpr int kLastPair = 15;
constexpr int kLoose = 16;
constexpr int kMaxValues = (1 << kLinkBits) - kLoose;

constexpr int link(State s, int j) {
    return static_cast<int>(s >> (j * kLinkBits)) & ((1 << kLinkBits) - 1);
}
constexpr State with_link(State s, int j, int code) {
    const int shift = j * kLinkBits;
    return (s & ~(State{(1 << kLinkBits) - 1} << shift)) | State(code) << shift;
}
constexpr bool is_pair(int code) {
    return code != kNone && code < kLoose;
}

// The link other than the two being replaced that holds code.
int other_end(State s, int code) {
    for (int j = 0; j < kLinks; ++j)
        if (link(s, j) == code) return j;
    return -1;
}

// The state with its chain labels renumbered 1, 2, ... in link order, so that
// states alike but for labels are one.
State normalised(State s) {
    int renamed[kLastPair + 1] = {};
    int labels = 0;
    for (int j = 0; j < kLinks; ++j) {
        const int code = link(s, j);
        if (!is_pair(code)) continue;
        if (renamed[code] == 0) renamed[code] = ++labels;
        s = with_link(s, j, renamed[code]);
    }
    return s;
}

// --- The set of next states ----------------------------------------------------------
void start_step(FrontierWork& work) {
    work.next.clear();
    if (++work.stamp == 0) {  // the stamps ran out: forget every slot
        std::fill(work.stamps.begin(), work.stamps.end(), 0);
        work.stamp = 1;
    }
}

void add_next(FrontierWork& work, State s);

// Doubles the set's slots, keeping the states in it.
void grow_set(FrontierWork& work) {
    const std::size_t size = std::max<std::size_t>(1024, work.keys.size() * 2);
    work.keys.assign(size, 0);
    work.stamps.assign(size, 0);
    work.stamp = 1;
    std::vector<State> kept;
    kept.swap(work.next);
    for (State s : kept) add_next(work, s);
}

void add_next(FrontierWork& work, State s) {
    s = normalised(s);
    if ((work.next.size() + 1) * 2 > work.keys.size()) grow_set(work);
    const std::size_t mask = work.keys.size() - 1;
    for (std::size_t i = (s * 0x9E3779B97F4A7C15ULL) >> 32 & mask;; i = (i + 1) & mask) {
        if (work.stamps[i] != work.stamp) {
            work.stamps[i] = work.stamp;
            work.keys[i] = s;
            work.next.push_back(s);
            return;
        }
        if (work.keys[i] == s) return;
    }
}

// --- One cell ------------------------------------------------------------------------
// What a cell is and where its chain may go on.
struct CellStep {
    int col;
    bool tip, free;    // a tip needs one link, a free cell two, any other none
    int loose;         // for a tip, kLoose + its value
    bool right, down;  // the neighbour to the right, below, may take a link
};

// The states after the cell from one state before it: in are the links into the
// cell (from above and from the left), out the links it starts.
void step(FrontierWork& work, const CellStep& cell, State s) {
    const int up = link(s, cell.col), left = link(s, kRightLink);
    const State rest = with_link(with_link(s, cell.col, kNone), kRightLink, kNone);
    const int in = (up != kNone) + (left != kNone);
    if (!cell.tip && !cell.free) {
        if (in == 0) add_next(work, rest);
        return;
    }
    if (cell.tip) {
        if (in == 0) {  // the tip starts a chain
            if (cell.right) add_next(work, with_link(rest, kRightLink, cell.loose));
            if (cell.down) add_next(work, with_link(rest, cell.col, cell.loose));
        } else if (in == 1) {  // a chain ends at the tip
            const int code = up != kNone ? up : left;
            if (code == cell.loose) add_next(work, rest);  // joins a tip of its value
            if (is_pair(code)) add_next(work, with_link(rest, other_end(rest, code), cell.loose));
        }
        return;
    }
    if (in == 0) {  // a new chain passes through: both its ends are links
        if (cell.right && cell.down)
            add_next(work, with_link(with_link(rest, kRightLink, kLastPair), cell.col, kLastPair));
    } else if (in == 1) {  // the chain goes on
        const int code = up != kNone ? up : left;
        if (cell.right) add_next(work, with_link(rest, kRightLink, code));
        if (cell.down) add_next(work, with_link(rest, cell.col, code));
    } else if (!is_pair(up) && !is_pair(left)) {  // two tips joined: same value only
        if (up == left) add_next(work, rest);
    } else if (!is_pair(up) || !is_pair(left)) {  // the other end of the chain gets the tip
        const int pair = is_pair(up) ? up : left, loose = is_pair(up) ? left : up;
        add_next(work, with_link(rest, other_end(rest, pair), loose));
    } else if (up != left) {  // two chains become one; the same one would close on itself
        add_next(work, with_link(rest, other_end(rest, left), up));
    }
}

}  // namespace

bool chains_can_cover(const CoverProblem& problem, FrontierWork& work) {
    const std::uint64_t usable = problem.free | problem.tips;
    if (usable == 0) return true;
    // Values numbered by first appearance; a value with an odd number of tips
    // leaves one of them unjoined.
    int dense[kCells];
    int values[kCells], counts[kCells] = {};
    int distinct = 0;
    for (std::uint64_t t = problem.tips; t != 0; t &= t - 1) {
        const int i = std::countr_zero(t);
        int w = 0;
        while (w < distinct && values[w] != problem.value[i]) ++w;
        if (w == distinct) values[distinct++] = problem.value[i];
        dense[i] = w;
        ++counts[w];
    }
    for (int w = 0; w < distinct; ++w)
        if (counts[w] % 2 != 0) return false;
    if (distinct > kMaxValues) return false;  // unreachable: 64 cells hold at most 32 pairs

    work.states.assign(1, State{0});
    const int first = std::countr_zero(usable), last = 63 - std::countl_zero(usable);
    for (int i = first; i <= last; ++i) {
        const int row = i / kCols, col = i % kCols;
        const bool tip = (problem.tips >> i & 1) != 0;
        const CellStep cell{col,
                            tip,
                            (problem.free >> i & 1) != 0,
                            tip ? kLoose + dense[i] : kNone,
                            col + 1 < kCols && (usable >> (i + 1) & 1) != 0,
                            row + 1 < kRows && (usable >> (i + kCols) & 1) != 0};
        start_step(work);
        for (State s : work.states) step(work, cell, s);
        work.states_seen += static_cast<std::int64_t>(work.states.size());
        work.states.swap(work.next);
        if (work.states.empty()) return false;
    }
    // Links only lead into usable cells, and all of them are decided: every state
    // left has none, so each is a full cover.
    return true;
}

}  // namespace planner::stage1
