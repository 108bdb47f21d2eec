#include "frontier.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <utility>

#include "tuning.h"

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
// A state takes kLinks * kLinkBits = 54 bits; a slot of the set holds it with
// the number of the layer it belongs to above them. A slot of an earlier layer
// is empty for this one, so a new layer needs no clearing of the set.
constexpr int kStateBits = kLinks * kLinkBits;
constexpr std::uint64_t kLayerNumbers = std::uint64_t{1} << (64 - kStateBits);

// Starts a new layer in the set, with room for the successors of the last
// layer of lane, at most two each.
void start_layer(const FrontierLane& lane, LayerSet& set) {
    const std::size_t most = 2 * (lane.states.size() - lane.layer);
    const std::size_t size = std::bit_ceil(std::max(kLeastLayerSlots, 2 * most));
    if (set.slots.size() < size || ++set.layer == kLayerNumbers) {
        set.slots.reserve(kLaneStates);
        set.slots.assign(std::max(size, set.slots.size()), 0);
        set.layer = 1;
    }
}

// A lane building its next layer with the set.
struct LayerBuilder {
    FrontierLane& lane;
    LayerSet& set;
};

// Adds s to the new layer, unless it is there already.
void add_next(LayerBuilder& work, State s) {
    std::vector<std::uint64_t>& slots = work.set.slots;
    const std::size_t mask = slots.size() - 1;
    const std::uint64_t slot = s | work.set.layer << kStateBits;
    for (std::size_t i = (s * 0x9E3779B97F4A7C15ULL) >> 32 & mask;; i = (i + 1) & mask) {
        if (slots[i] == slot) return;
        if (slots[i] >> kStateBits != work.set.layer) {
            slots[i] = slot;
            break;
        }
    }
    work.lane.states.push_back(s);
    work.lane.parent.push_back(work.lane.from);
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
void step(LayerBuilder& work, const CellStep& cell, State s) {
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

// One way to lay the board: cell i goes to the cell laid(i, way), by a symmetry
// of the square (way bit 0 swaps rows and columns, bit 1 mirrors the rows), which
// keeps neighbours neighbours and so keeps every cover a cover. The four ways
// go through the board from each of its four sides: from the top, the left,
// the bottom and the right.
constexpr int laid(int i, int way) {
    int row = i / kCols, col = i % kCols;
    if ((way & 1) != 0) std::swap(row, col);
    if ((way & 2) != 0) row = kRows - 1 - row;
    return row * kCols + col;
}

// Starts the programme over the cells of the board laid one way in lane, the
// labels numbered anew by first appearance in the order the lane goes through
// the cells. The states before a cell depend only on the cells before it (what
// each is, and whether the cells to its right and below it are usable) and on
// the labels of the tips among them. So when the lane last went through a
// board that agrees with this one that far, it goes on from the layer it met
// there.
void start(Bits free, Bits tips, const int* label, int way, FrontierLane& lane) {
    Bits laid_free = 0, laid_tips = 0;
    int given[kCells];  // the label given on each laid tip
    for (int i = 0; i < kCells; ++i) {
        const int to = laid(i, way);
        if (has(free, i)) laid_free |= bit(to);
        if (has(tips, i)) laid_tips |= bit(to);
        given[to] = has(tips, i) ? label[i] : 0;
    }
    // The states before cell c were met where the cells before c + kCols agree.
    const Bits other = (lane.free ^ laid_free) | (lane.tips ^ laid_tips);
    int same_up_to =
        std::min(lane.next_cell, (other == 0 ? kCells : std::countr_zero(other)) - kCols);
    int renamed[kCells], names = 0;
    std::fill(std::begin(renamed), std::end(renamed), -1);
    for (Bits t = laid_tips; t != 0; t &= t - 1) {
        const int i = std::countr_zero(t);
        if (renamed[given[i]] < 0) renamed[given[i]] = names++;
        if (i < same_up_to && lane.label[i] != renamed[given[i]]) same_up_to = i;
        lane.label[i] = renamed[given[i]];
    }
    lane.way = way;
    lane.seen = lane.pace = 0;
    lane.free = laid_free;
    lane.tips = laid_tips;
    const Bits usable = lane.free | lane.tips;
    lane.last_cell = usable == 0 ? -1 : 63 - std::countl_zero(usable);
    if (same_up_to > lane.first_cell) {  // so the first usable cells agree
        const std::size_t end =
            same_up_to < lane.next_cell ? lane.layer_at[same_up_to + 1] : lane.states.size();
        lane.states.resize(end);
        lane.parent.resize(end);
        lane.layer = lane.layer_at[same_up_to];
        lane.next_cell = lane.start_cell = same_up_to;
        return;
    }
    lane.first_cell = lane.next_cell = lane.start_cell =
        usable == 0 ? kCells : std::countr_zero(usable);
    lane.states.reserve(kLaneStates);
    lane.parent.reserve(kLaneStates);
    lane.states.assign(1, State{0});
    lane.parent.assign(1, 0);
    lane.layer = 0;
    lane.layer_at[lane.first_cell] = 0;
}

// Every cell decided, or no state left. Links only lead into usable cells, so
// once all of them are decided no state left has a link: each is a cover.
bool done(const FrontierLane& lane) {
    return lane.next_cell > lane.last_cell || lane.layer == lane.states.size();
}

// Decides the lane's next cell.
void decide_cell(FrontierLane& lane, LayerSet& set) {
    const int i = lane.next_cell++, row = i / kCols, col = i % kCols;
    const Bits usable = lane.free | lane.tips;
    const CellStep cell{col,
                        has(lane.tips, i),
                        has(lane.free, i),
                        lane.label[i],
                        col + 1 < kCols && has(usable, i + 1),
                        row + 1 < kRows && has(usable, i + kCols)};
    const std::size_t begin = lane.layer, end = lane.states.size();
    start_layer(lane, set);
    LayerBuilder builder{lane, set};
    for (std::size_t k = begin; k < end; ++k) {
        lane.from = static_cast<std::uint32_t>(k);
        step(builder, cell, lane.states[k]);
    }
    lane.layer = lane.layer_at[i + 1] = end;
    lane.seen += static_cast<std::int64_t>(end - begin);
    lane.pace += static_cast<std::int64_t>(end - begin);
}

// Whether lane a looks quicker than lane b: what it needs for all its cells,
// judged from what it needed for those it decided (a lane that is done needed
// what it went through), is less.
bool looks_quicker(const FrontierLane& a, const FrontierLane& b) {
    auto decided = [](const FrontierLane& lane) {
        return done(lane) ? 1 : lane.next_cell - lane.start_cell;
    };
    auto cells = [](const FrontierLane& lane) {
        return done(lane) ? 1 : lane.last_cell - lane.start_cell + 1;
    };
    return a.seen * cells(a) * decided(b) < b.seen * cells(b) * decided(a);
}

// Runs the programme (or, with carry_on, goes on with the last run in work) and
// returns the lane whose last layer holds the states of the full covers (none
// when there is none), or nothing once it has gone through budget more states
// (-1: no limit). The way that looked quickest last time goes first (the board
// as given, the first time); past kFirstWayAlone states the other three join it and
// the four take turns, the one that has gone least far going next, each that
// joins counted as far as the first had got. So from then on they go on at one
// pace, and the answer costs at most kAlone and four times what the quickest
// way needs. The next run starts with the way that, from what each went
// through, looks quickest.
const FrontierLane* run(Bits free, Bits tips, const int* label, std::int64_t budget, bool carry_on,
                        FrontierWork& work) {
    if (!carry_on) {
        start(free, tips, label, work.first_way, work.lanes[work.first_way]);
        work.all_running = false;
    }
    const int ways = static_cast<int>(work.lanes.size());
    for (std::int64_t spent = 0; budget < 0 || spent <= budget;) {
        FrontierLane* next = &work.lanes[work.first_way];
        if (work.all_running)
            for (FrontierLane& lane : work.lanes)
                if (lane.pace < next->pace) next = &lane;
        if (done(*next)) {
            const FrontierLane* quickest = next;
            if (work.all_running)
                for (const FrontierLane& lane : work.lanes)
                    if (lane.seen > 0 && looks_quicker(lane, *quickest)) quickest = &lane;
            work.first_way = quickest->way;
            return next;
        }
        const std::int64_t before = next->pace;
        decide_cell(*next, work.set);
        spent += next->pace - before;
        work.states_seen += next->pace - before;
        if (!work.all_running && next->pace > kFirstWayAlone) {
            for (int way = 0; way < ways; ++way)
                if (way != work.first_way) {
                    start(free, tips, label, way, work.lanes[way]);
                    work.lanes[way].pace = next->pace;  // no catching up
                }
            work.all_running = true;
        }
    }
    return nullptr;
}

// The links of the cover a state of the last layer stands for, followed back
// layer by layer: the state after cell i has a link down from i in i's column
// and a link right from i in the last place.
Links links_of(const FrontierLane& lane, std::size_t k) {
    int unlaid[kCells];
    for (int i = 0; i < kCells; ++i) unlaid[laid(i, lane.way)] = i;
    auto add = [&](Links& links, int a, int b) { toggle_link(links, unlaid[a], unlaid[b]); };
    Links links;
    std::size_t layers = 0;
    for (std::size_t j = k; j != 0; j = lane.parent[j]) ++layers;
    for (int i = lane.first_cell + static_cast<int>(layers) - 1; k != 0; --i, k = lane.parent[k]) {
        if (link(lane.states[k], i % kCols) != kNone) add(links, i, i + kCols);
        if (link(lane.states[k], kRightLink) != kNone) add(links, i, i + 1);
    }
    return links;
}

}  // namespace

bool chains_can_cover(const CoverProblem& problem, FrontierWork& work, Links* links) {
    return chains_can_cover_within(problem, -1, false, work, links) == Answer::found;
}

Answer chains_can_cover_within(const CoverProblem& problem, std::int64_t budget, bool carry_on,
                               FrontierWork& work, Links* links) {
    // Values numbered by first appearance; a value with an odd number of tips
    // leaves one of them unjoined.
    int dense[kCells];
    int values[kCells], counts[kCells] = {};
    int distinct = 0;
    for (Bits t = problem.tips; t != 0; t &= t - 1) {
        const int i = std::countr_zero(t);
        int w = 0;
        while (w < distinct && values[w] != problem.value[i]) ++w;
        if (w == distinct) values[distinct++] = problem.value[i];
        dense[i] = w;
        ++counts[w];
    }
    for (int w = 0; w < distinct; ++w)
        if (counts[w] % 2 != 0) return Answer::none;
    // Every value has two tips or more now, and 64 cells hold at most 32 pairs.
    static_assert(kCells / 2 <= kMaxValues);
    assert(distinct <= kCells / 2);

    const FrontierLane* lane = run(problem.free, problem.tips, dense, budget, carry_on, work);
    if (lane == nullptr) return Answer::unknown;
    if (lane->layer == lane->states.size()) return Answer::none;
    if (links != nullptr) *links = links_of(*lane, lane->layer);
    return Answer::found;
}

}  // namespace planner::stage1
