#include "frontier.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace planner::stage1 {
namespace {

// --- Frontier states ---------------------------------------------------------------
// Nine links, six bits each: link j < 8 runs down into column j of the next cell
// row, link 8 runs right into the next cell. Along the boundary between the
// decided cells and the rest they lie in the order of where they cross it: the
// links down from the cell row being decided up to the last cell decided, then
// the link to its right, then the links down from the row above into the rest
// of the row. A link holds kNone; kOpen or kClose for an end of a chain both of
// whose ends are links, the first or the second along the boundary; or kLoose + w
// for a chain that began at a tip with label w and ends at this link. Chains
// inside the decided cells do not cross, and the decided cells lie on one side
// of the boundary, so two chains with both ends on it nest like brackets: the
// ends name each other without labels, and a state has one form only.
using State = std::uint64_t;
constexpr int kLinkBits = 6;
constexpr int kLinks = kCols + 1;
constexpr int kRightLink = kCols;
constexpr int kNone = 0;
constexpr int kOpen = 1;
constexpr int kClose = 2;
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
    return code == kOpen || code == kClose;
}

// The link at place p (0..8) along the boundary before the cell in column col
// is decided: the links into it from the left and from above are at places col
// and col + 1.
constexpr int link_at(int p, int col) {
    return p < col ? p : p == col ? kRightLink : p - 1;
}

// The other end of the chain whose end at place p, a link into the cell in
// column col, holds code (kOpen or kClose): the bracket that matches it, the
// last one the way it looks when none before it does.
int other_end(State s, int col, int p, int code) {
    const int way = code == kOpen ? 1 : -1;
    int q = p + way;
    for (int depth = 0; q > 0 && q < kLinks - 1; q += way) {
        const int c = link(s, link_at(q, col));
        if (c == code) {
            ++depth;
        } else if (c == kOpen + kClose - code && depth-- == 0) {
            break;
        }
    }
    return link_at(q, col);
}

// --- The layer being built ---------------------------------------------------------
// No state: its every link would hold 63, above any loose end (a tip's label is
// below 32, as every value has an even number of tips).
constexpr State kEmptySlot = ~State{0};

// Empties the set, with room for the successors of the last layer, at most two each.
void start_layer(FrontierLane& lane) {
    const std::size_t most = 2 * (lane.states.size() - lane.layer);
    lane.set.assign(std::bit_ceil(std::max<std::size_t>(512, 2 * most)), kEmptySlot);
}

// Adds s to the new layer, unless it is there already.
void add_next(FrontierLane& lane, State s) {
    const std::size_t mask = lane.set.size() - 1;
    for (std::size_t i = (s * 0x9E3779B97F4A7C15ULL) >> 32 & mask;; i = (i + 1) & mask) {
        if (lane.set[i] == s) return;
        if (lane.set[i] == kEmptySlot) {
            lane.set[i] = s;
            break;
        }
    }
    lane.states.push_back(s);
    lane.parent.push_back(lane.from);
}

// --- One cell ------------------------------------------------------------------------
// What a cell is and where its chain may go on.
struct CellStep {
    int col;
    bool tip, free;    // a tip needs one link, a free cell two, any other none
    int label;         // for a tip, its label
    bool right, down;  // the neighbour to the right, below, may take a link
};

// The states after the cell from one state before it: in are the links into the
// cell (from above and from the left), out the links it starts.
void step(FrontierLane& work, const CellStep& cell, State s) {
    const int up = link(s, cell.col), left = link(s, kRightLink);
    const int up_at = cell.col + 1, left_at = cell.col;  // their places along the boundary
    State rest = with_link(with_link(s, cell.col, kNone), kRightLink, kNone);
    const int in = (up != kNone) + (left != kNone);
    if (!cell.tip && !cell.free) {
        if (in == 0) add_next(work, rest);
        return;
    }
    if (cell.tip) {
        const int loose = kLoose + cell.label;
        if (in == 0) {  // the tip starts a chain
            if (cell.right) add_next(work, with_link(rest, kRightLink, loose));
            if (cell.down) add_next(work, with_link(rest, cell.col, loose));
        } else if (in == 1) {  // a chain ends at the tip
            const int code = up != kNone ? up : left, at = up != kNone ? up_at : left_at;
            if (is_pair(code)) {
                add_next(work, with_link(rest, other_end(rest, cell.col, at, code), loose));
            } else if (code - kLoose == cell.label) {  // a chain of the tip's value
                add_next(work, rest);
            }
        }
        return;
    }
    // The links out of the cell take the places of those into it: down, then right.
    if (in == 0) {  // a new chain passes through: both its ends are links
        if (cell.right && cell.down)
            add_next(work, with_link(with_link(rest, cell.col, kOpen), kRightLink, kClose));
    } else if (in == 1) {  // the chain goes on
        const int code = up != kNone ? up : left;
        if (cell.right) add_next(work, with_link(rest, kRightLink, code));
        if (cell.down) add_next(work, with_link(rest, cell.col, code));
    } else if (!is_pair(up) && !is_pair(left)) {  // two tips joined, when of one value
        if (up == left) add_next(work, rest);
    } else if (!is_pair(up) || !is_pair(left)) {  // the other end of the chain gets the tip
        const bool up_pair = is_pair(up);
        const int end = other_end(rest, cell.col, up_pair ? up_at : left_at, up_pair ? up : left);
        add_next(work, with_link(rest, end, up_pair ? left : up));
    } else if (left == kOpen && up == kOpen) {  // two chains become one: its far ends
        add_next(work, with_link(rest, other_end(rest, cell.col, up_at, up), kOpen));
    } else if (left == kClose && up == kClose) {
        add_next(work, with_link(rest, other_end(rest, cell.col, left_at, left), kClose));
    } else if (left == kClose) {  // and up kOpen: the far ends stay as they are
        add_next(work, rest);
    }  // left kOpen and up kClose are the ends of one chain, which would close on itself
}

// One way to lay the board: cell i goes to the cell laid(i, way), by one of the
// eight symmetries of the square (way bit 0 swaps rows and columns, bit 1
// mirrors the rows, bit 2 the columns), which keep neighbours neighbours and
// so keep every cover a cover.
constexpr int laid(int i, int way) {
    int row = i / kCols, col = i % kCols;
    if ((way & 1) != 0) std::swap(row, col);
    if ((way & 2) != 0) row = kRows - 1 - row;
    if ((way & 4) != 0) col = kCols - 1 - col;
    return row * kCols + col;
}

// Starts the programme over the cells of the board laid one way in lane.
void start(std::uint64_t free, std::uint64_t tips, const int* label, int way, FrontierLane& lane) {
    lane.way = way;
    lane.free = lane.tips = 0;
    for (int i = 0; i < kCells; ++i) {
        const int to = laid(i, way);
        lane.free |= (free >> i & 1) << to;
        lane.tips |= (tips >> i & 1) << to;
        lane.label[to] = (tips >> i & 1) != 0 ? label[i] : 0;
    }
    const std::uint64_t usable = lane.free | lane.tips;
    lane.first_cell = lane.next_cell = usable == 0 ? kCells : std::countr_zero(usable);
    lane.last_cell = usable == 0 ? -1 : 63 - std::countl_zero(usable);
    lane.states.assign(1, State{0});
    lane.parent.assign(1, 0);
    lane.layer = 0;
    lane.pace = 0;
}

// Every cell decided, or no state left. Links only lead into usable cells, so
// once all of them are decided no state left has a link: each is a cover.
bool done(const FrontierLane& lane) {
    return lane.next_cell > lane.last_cell || lane.layer == lane.states.size();
}

// Decides the lane's next cell.
void decide_cell(FrontierLane& lane) {
    const int i = lane.next_cell++, row = i / kCols, col = i % kCols;
    const std::uint64_t usable = lane.free | lane.tips;
    const bool tip = (lane.tips >> i & 1) != 0;
    const CellStep cell{col,
                        tip,
                        (lane.free >> i & 1) != 0,
                        lane.label[i],
                        col + 1 < kCols && (usable >> (i + 1) & 1) != 0,
                        row + 1 < kRows && (usable >> (i + kCols) & 1) != 0};
    const std::size_t begin = lane.layer, end = lane.states.size();
    start_layer(lane);
    for (std::size_t k = begin; k < end; ++k) {
        lane.from = static_cast<std::uint32_t>(k);
        step(lane, cell, lane.states[k]);
    }
    lane.layer = end;
    lane.pace += static_cast<std::int64_t>(end - begin);
}

// States the first way may go through before the other seven join in.
constexpr std::int64_t kAlone = 32768;

// Runs the programme (or, with carry_on, goes on with the last run in work) and
// returns the lane whose last layer holds the states of the full covers (none
// when there is none), or nothing once it has gone through budget more states
// (-1: no limit). The way that got through first last time goes first (the
// board as given, the first time); past kAlone states the other seven join it
// and the eight take turns, the one that has gone least far going next, each
// that joins counted as far as the first had got. So from then on they go on
// at one pace, and the answer costs at most kAlone and eight times what the
// quickest way needs.
const FrontierLane* run(std::uint64_t free, std::uint64_t tips, const int* label,
                        std::int64_t budget, bool carry_on, FrontierWork& work) {
    if (!carry_on) {
        start(free, tips, label, work.first_way, work.lanes[0]);
        work.running = 1;
    }
    for (std::int64_t spent = 0; budget < 0 || spent <= budget;) {
        FrontierLane* next = &work.lanes[0];
        for (int o = 1; o < work.running; ++o)
            if (work.lanes[o].pace < next->pace) next = &work.lanes[o];
        if (done(*next)) {
            work.first_way = next->way;
            return next;
        }
        const std::int64_t before = next->pace;
        decide_cell(*next);
        spent += next->pace - before;
        work.states_seen += next->pace - before;
        if (work.running == 1 && work.lanes[0].pace > kAlone) {
            for (int lane = 1, way = 0; lane < static_cast<int>(work.lanes.size()); ++way)
                if (way != work.lanes[0].way) {
                    start(free, tips, label, way, work.lanes[lane]);
                    work.lanes[lane++].pace = work.lanes[0].pace;  // no catching up
                }
            work.running = static_cast<int>(work.lanes.size());
        }
    }
    return nullptr;
}

// The links of the cover a state of the last layer stands for, followed back
// layer by layer: the state after cell i has a link down from i in i's column
// and a link right from i in the last place.
CoverLinks links_of(const FrontierLane& lane, std::size_t k) {
    int unlaid[kCells];
    for (int i = 0; i < kCells; ++i) unlaid[laid(i, lane.way)] = i;
    auto add = [&](CoverLinks& links, int a, int b) {
        a = unlaid[a], b = unlaid[b];
        if (a > b) std::swap(a, b);
        (b - a == 1 ? links.across : links.down) |= std::uint64_t{1} << a;
    };
    CoverLinks links;
    std::size_t layers = 0;
    for (std::size_t j = k; j != 0; j = lane.parent[j]) ++layers;
    for (int i = lane.first_cell + static_cast<int>(layers) - 1; k != 0; --i, k = lane.parent[k]) {
        if (link(lane.states[k], i % kCols) != kNone) add(links, i, i + kCols);
        if (link(lane.states[k], kRightLink) != kNone) add(links, i, i + 1);
    }
    return links;
}

}  // namespace

bool chains_can_cover(const CoverProblem& problem, FrontierWork& work, CoverLinks* links) {
    return *chains_can_cover_within(problem, -1, false, work, links);
}

std::optional<bool> chains_can_cover_within(const CoverProblem& problem, std::int64_t budget,
                                            bool carry_on, FrontierWork& work, CoverLinks* links) {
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

    const FrontierLane* lane = run(problem.free, problem.tips, dense, budget, carry_on, work);
    if (lane == nullptr) return std::nullopt;
    if (lane->layer == lane->states.size()) return false;
    if (links != nullptr) *links = links_of(*lane, lane->layer);
    return true;
}

}  // namespace planner::stage1
