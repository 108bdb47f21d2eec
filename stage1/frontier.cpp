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

// A state in a lane's buffers carries above its links, once the cell after it
// is decided, how many states of the next layer were first met from it: none,
// one or two. The states it leads to come one after another, in the order of
// the states they come from, so these counts say which state each came from.
constexpr State kLinksOnly = (State{1} << kStateBits) - 1;
static_assert(kStateBits + 2 <= 64, "room above the links for a count up to two");
constexpr int successors_kept(State s) {
    return static_cast<int>(s >> kStateBits);
}

// A lane's next layer being built with the set: the new states, written after
// the lane's last layer, where there is room for two successors of each of its states.
struct LayerBuilder {
    std::uint64_t* slots;  // the set's
    std::size_t mask;      // its slots less one, a power of two less one
    std::uint64_t layer;   // the number of the layer being built
    State* states;         // the lane's
    std::size_t size;      // where the next new state goes

    // Adds s to the new layer, unless it is there already.
    void add(State s) {
        const std::uint64_t slot = s | layer << kStateBits;
        for (std::size_t i = (s * 0x9E3779B97F4A7C15ULL) >> 32 & mask;; i = (i + 1) & mask) {
            if (slots[i] == slot) return;
            if (slots[i] >> kStateBits != layer) {
                slots[i] = slot;
                break;
            }
        }
        states[size++] = s;
    }
    // Adds s, which no other state of the new layer can be.
    void add_unmet(State s) { states[size++] = s; }
};

// --- One cell ------------------------------------------------------------------------
// What a cell is and where its chain may go on.
struct CellStep {
    int col;
    bool tip, free;     // a tip needs one link, a free cell two, any other none
    int label;          // for a tip, its label
    bool right, down;   // the neighbour to the right, below, may take a link
    const Bits* joins;  // by label: the labels its tips join
};

// Whether the chains that began at tips of labels v and w may be one.
bool joined(const CellStep& cell, int v, int w) {
    return has(cell.joins[v], w);
}

// The states after the cell from one state before it: in are the links into the
// cell (from above and from the left), out the links it starts. The states
// after a cell that no link enters are unmet by any other: they differ from one
// another as the states before it do, and they alone have both links out of a
// free cell, one out of a tip, or come from a cell that takes none.
void step(LayerBuilder& work, const CellStep& cell, State s) {
    const int up = link(s, cell.col), left = link(s, kRightLink);
    const int up_at = cell.col + 1, left_at = cell.col;  // their places along the boundary
    State rest = with_link(with_link(s, cell.col, kNone), kRightLink, kNone);
    const int in = (up != kNone) + (left != kNone);
    if (!cell.tip && !cell.free) {  // links lead into usable cells only
        assert(in == 0);
        work.add_unmet(rest);
        return;
    }
    if (cell.tip) {
        const int loose = kLoose + cell.label;
        if (in == 0) {  // the tip starts a chain
            if (cell.right) work.add_unmet(with_link(rest, kRightLink, loose));
            if (cell.down) work.add_unmet(with_link(rest, cell.col, loose));
        } else if (in == 1) {  // a chain ends at the tip
            const int code = up != kNone ? up : left, at = up != kNone ? up_at : left_at;
            if (is_pair(code)) {
                work.add(with_link(rest, other_end(rest, cell.col, at, code), loose));
            } else if (joined(cell, code - kLoose, cell.label)) {  // a chain the tip joins
                work.add(rest);
            }
        }
        return;
    }
    // The links out of the cell take the places of those into it: down, then right.
    if (in == 0) {  // a new chain passes through: both its ends are links
        if (cell.right && cell.down)
            work.add_unmet(with_link(with_link(rest, cell.col, kOpen), kRightLink, kClose));
    } else if (in == 1) {  // the chain goes on
        const int code = up != kNone ? up : left;
        if (cell.right) work.add(with_link(rest, kRightLink, code));
        if (cell.down) work.add(with_link(rest, cell.col, code));
    } else if (!is_pair(up) && !is_pair(left)) {  // two tips joined, when they join
        if (joined(cell, up - kLoose, left - kLoose)) work.add(rest);
    } else if (!is_pair(up) || !is_pair(left)) {  // the other end of the chain gets the tip
        const bool up_pair = is_pair(up);
        const int end = other_end(rest, cell.col, up_pair ? up_at : left_at, up_pair ? up : left);
        work.add(with_link(rest, end, up_pair ? left : up));
    } else if (left == kOpen && up == kOpen) {  // two chains become one: its far ends
        work.add(with_link(rest, other_end(rest, cell.col, up_at, up), kOpen));
    } else if (left == kClose && up == kClose) {
        work.add(with_link(rest, other_end(rest, cell.col, left_at, left), kClose));
    } else if (left == kClose) {  // and up kOpen: the far ends stay as they are
        work.add(rest);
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

}  // namespace

// --- The layer set ---------------------------------------------------------------------
void Frontier::LayerSet::start_layer(std::size_t states) {
    const std::size_t most = 2 * states;  // at most two successors each
    const std::size_t size = std::bit_ceil(std::max(kLeastLayerSlots, 2 * most));
    if (++layer == kLayerNumbers) {  // every slot emptied for the numbers to start again
        std::fill(slots.begin(), slots.end(), 0);
        layer = 1;
    }
    if (slots.size() < size) {  // new slots are empty: 0 is no layer's number
        slots.reserve(kLaneStates);
        slots.resize(size, 0);
    }
}

// --- One lane --------------------------------------------------------------------------
// The labels are numbered anew by first appearance in the order the lane goes
// through the cells. The states before a cell depend only on the cells before
// it (what each is, and whether the cells to its right and below it are
// usable), on the labels of the tips among them and on which of those labels
// join. So when the lane last went through a board that agrees with this one
// that far, it goes on from the layer it met there.
void Frontier::Lane::lay(Bits new_free, Bits new_tips, const int* new_label, const Bits* new_joins,
                         int new_way) {
    Bits laid_free = 0, laid_tips = 0;
    int given[kCells];  // the label given on each laid tip
    for (int i = 0; i < kCells; ++i) {
        const int to = laid(i, new_way);
        if (has(new_free, i)) laid_free |= bit(to);
        if (has(new_tips, i)) laid_tips |= bit(to);
        given[to] = has(new_tips, i) ? new_label[i] : 0;
    }
    // The states before cell c were met where the cells before c + kCols agree.
    const Bits other = (free ^ laid_free) | (tips ^ laid_tips);
    int same_up_to = std::min(next_cell, (other == 0 ? kCells : std::countr_zero(other)) - kCols);
    int renamed[kCells], names = 0;
    std::fill(std::begin(renamed), std::end(renamed), -1);
    for (Bits t = laid_tips; t != 0; t &= t - 1) {
        const int given_label = given[std::countr_zero(t)];
        if (renamed[given_label] < 0) renamed[given_label] = names++;
    }
    Bits laid_joins[kCells] = {};
    for (int v = 0; v < kCells; ++v)
        if (renamed[v] >= 0)
            for (Bits w = new_joins[v]; w != 0; w &= w - 1)
                laid_joins[renamed[v]] |= bit(renamed[std::countr_zero(w)]);
    // Which labels up to its own the tip on cell i joins: what the states up to
    // it depend on.
    auto joins_so_far = [](const Bits* by_label, int v) {
        return by_label[v] & (bit(v) | (bit(v) - 1));
    };
    for (Bits t = laid_tips; t != 0; t &= t - 1) {
        const int i = std::countr_zero(t), v = renamed[given[i]];
        if (i < same_up_to &&
            (label[i] != v || joins_so_far(joins.data(), v) != joins_so_far(laid_joins, v)))
            same_up_to = i;
        label[i] = v;
    }
    std::copy(std::begin(laid_joins), std::end(laid_joins), joins.begin());
    way = new_way;
    seen = pace = 0;
    free = laid_free;
    tips = laid_tips;
    const Bits usable = free | tips;
    last_cell = usable == 0 ? -1 : 63 - std::countl_zero(usable);
    if (same_up_to > first_cell) {  // so the first usable cells agree
        stored = same_up_to < next_cell ? layer_at[same_up_to + 1] : stored;
        layer = layer_at[same_up_to];
        next_cell = start_cell = same_up_to;
        return;
    }
    first_cell = next_cell = start_cell = usable == 0 ? kCells : std::countr_zero(usable);
    states.make(kLaneStates, 0);
    states[0] = State{0};
    stored = 1;
    layer = 0;
    layer_at[first_cell] = 0;
}

// Links only lead into usable cells, so once all of them are decided no state
// left has a link: each is a cover.
bool Frontier::Lane::done() const {
    return next_cell > last_cell || layer == stored;
}

void Frontier::Lane::decide_cell(LayerSet& set) {
    const int i = next_cell++, row = i / kCols, col = i % kCols;
    const Bits usable = free | tips;
    const CellStep cell{col,
                        has(tips, i),
                        has(free, i),
                        label[i],
                        col + 1 < kCols && has(usable, i + 1),
                        row + 1 < kRows && has(usable, i + kCols),
                        joins.data()};
    const std::size_t begin = layer, end = stored;
    set.start_layer(end - begin);
    states.make(end + 2 * (end - begin), end);  // two successors each at most
    LayerBuilder builder{set.slots.data(), set.slots.size() - 1, set.layer, states.data(), end};
    for (std::size_t k = begin; k < end; ++k) {
        const std::size_t before = builder.size;
        const State s = states[k] & kLinksOnly;
        step(builder, cell, s);
        states[k] = s | State(builder.size - before) << kStateBits;
    }
    stored = builder.size;
    layer = layer_at[i + 1] = end;
    seen += static_cast<std::int64_t>(end - begin);
    pace += static_cast<std::int64_t>(end - begin);
}

// What a lane needs for all its cells is judged from what it needed for those it
// decided (a lane that is done needed what it went through).
bool Frontier::Lane::looks_quicker_than(const Lane& other) const {
    auto decided = [](const Lane& lane) {
        return lane.done() ? 1 : lane.next_cell - lane.start_cell;
    };
    auto cells = [](const Lane& lane) {
        return lane.done() ? 1 : lane.last_cell - lane.start_cell + 1;
    };
    return seen * cells(*this) * decided(other) < other.seen * cells(other) * decided(*this);
}

// State k of the layer after cell i came from the state of the layer before it
// where the counts of the successors kept, added up, pass k.
std::size_t Frontier::Lane::came_from(std::size_t k, int i) const {
    std::size_t from = layer_at[i];
    for (std::size_t met = layer_at[i + 1]; met + successors_kept(states[from]) <= k; ++from)
        met += successors_kept(states[from]);
    return from;
}

// Followed back layer by layer: the state after cell i has a link down from i in
// i's column and a link right from i in the last place.
Links Frontier::Lane::links_of(std::size_t k) const {
    int unlaid[kCells];
    for (int i = 0; i < kCells; ++i) unlaid[laid(i, way)] = i;
    Links links;
    for (int i = next_cell - 1; i >= first_cell; k = came_from(k, i--)) {
        if (link(states[k], i % kCols) != kNone) toggle_link(links, unlaid[i], unlaid[i + kCols]);
        if (link(states[k], kRightLink) != kNone) toggle_link(links, unlaid[i], unlaid[i + 1]);
    }
    return links;
}

// --- The search ------------------------------------------------------------------------
namespace {

// Whether the labels 0 to labels - 1, with counts[v] tips of label v, fall in
// sets that join only among themselves (as joins says) one of which has an odd
// number of tips.
bool has_odd_joining_set(const Bits* joins, const int* counts, int labels) {
    Bits left = labels == 0 ? 0 : ~Bits{0} >> (kCells - labels);
    while (left != 0) {
        Bits set = left & -left, grown = 0;
        while (grown != set) {
            grown = set;
            for (Bits v = set; v != 0; v &= v - 1) set |= joins[std::countr_zero(v)];
        }
        int tips = 0;
        for (Bits v = set; v != 0; v &= v - 1) tips += counts[std::countr_zero(v)];
        if (tips % 2 != 0) return true;
        left &= ~set;
    }
    return false;
}

}  // namespace

Answer Frontier::start(const CoverProblem& problem, Budget budget) {
    // Values numbered by first appearance.
    int values[kCells], counts[kCells] = {};
    int distinct = 0;
    auto label_of = [&](int value) {
        int label = 0;
        while (label < distinct && values[label] != value) ++label;
        return label;
    };
    for (Bits t = problem.tips; t != 0; t &= t - 1) {
        const int i = std::countr_zero(t);
        const int label = label_of(problem.value[i]);
        if (label == distinct) values[distinct++] = problem.value[i];
        label_[i] = label;
        ++counts[label];
    }
    for (int label = 0; label < distinct; ++label) joins_[label] = bit(label);
    // A value joined that no tip has joins nothing.
    for (int k = 0; k < problem.joined_count; ++k) {
        const int v = label_of(problem.joined[k].first), w = label_of(problem.joined[k].second);
        if (v == distinct || w == distinct) continue;
        joins_[v] |= bit(w);
        joins_[w] |= bit(v);
    }
    // A chain joins two tips whose labels join, so a set of labels that join
    // none outside it with an odd number of tips leaves one of them unjoined.
    answer_ = Answer::none;
    if (has_odd_joining_set(joins_, counts, distinct)) return answer_;
    // A value with one tip joins another now, so at most the 2 * kMostJoined
    // values of the pairs joined have one tip, the others two or more: at most
    // (64 + 2 * kMostJoined) / 2 values.
    static_assert((kCells + 2 * CoverProblem::kMostJoined) / 2 <= kMaxValues);
    assert(2 * distinct <= kCells + 2 * problem.joined_count);
    free_ = problem.free;
    tips_ = problem.tips;
    answer_ = Answer::unknown;
    lanes_[first_way_].lay(free_, tips_, label_, joins_, first_way_);
    all_running_ = false;
    return run(budget);
}

Answer Frontier::resume(Budget budget) {
    return answer_ == Answer::unknown ? run(budget) : answer_;
}

// The way that looked quickest last time goes first (the board as given, the
// first time); past kFirstWayAlone states the other three join it and the four
// take turns, the one that has gone least far going next, each that joins
// counted as far as the first had got. So from then on they go on at one pace,
// and the answer costs at most kFirstWayAlone and four times what the quickest
// way needs. The first lane done has the answer: its last layer holds the
// states of the full covers, none when there is none. The next problem starts
// with the way that, from what each went through, looks quickest.
Answer Frontier::run(Budget budget) {
    for (Work spent = 0; budget.allows(spent);) {
        Lane* next = &lanes_[first_way_];
        if (all_running_)
            for (Lane& lane : lanes_)
                if (lane.pace < next->pace) next = &lane;
        if (next->done()) {
            const Lane* quickest = next;
            if (all_running_)
                for (const Lane& lane : lanes_)
                    if (lane.seen > 0 && lane.looks_quicker_than(*quickest)) quickest = &lane;
            first_way_ = quickest->way;
            answer_ = next->layer == next->stored ? Answer::none : Answer::found;
            if (answer_ == Answer::found) chains_ = next->links_of(next->layer);
            return answer_;
        }
        const Work before = next->pace;
        next->decide_cell(*set_);
        spent += next->pace - before;
        states_used_ += next->pace - before;
        if (!all_running_ && next->pace > kFirstWayAlone) {
            for (int way = 0; way < static_cast<int>(lanes_.size()); ++way)
                if (way != first_way_) {
                    lanes_[way].lay(free_, tips_, label_, joins_, way);
                    lanes_[way].pace = next->pace;  // no catching up
                }
            all_running_ = true;
        }
    }
    return Answer::unknown;
}

}  // namespace planner::stage1
