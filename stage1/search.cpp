#include "search.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cstdlib>
#include <utility>

#include "frontier.h"
#include "tuning.h"

namespace planner::stage1 {
namespace {

// --- Search state ------------------------------------------------------------------
// What is left to do is kept as tips: the unjoined endpoints and the last cell of
// the connection being built (its head). A full cover from here joins the tips
// in pairs of one value by chains through all uncovered empty cells, a chain
// from the head to an unjoined endpoint among them. Pair values are numbered
// 0..values-1 in order of first appearance.
struct Search {
    const MarkedGrid& mp;
    const Options& options;
    const Rules rules;  // those of options
    FailedStates& failed;
    bool hard_grid;                      // openings ask the frontier programme alone
    Frontier& frontier;                  // the frontier programme, kept over the board's grids
    int values = 0;                      // distinct pair values on the board
    int value[kCells] = {};              // the pair value of each value index
    std::array<int, kCells> index_of{};  // value index of the tip on each cell
    Bits tips[kCells] = {};              // tips of each value index
    Bits free = 0;                       // uncovered empty cells
    Bits open = 0;                       // all tips
    int path[kCells] = {};               // the cover grid being built, 0 uncovered
    Links built{};                       // the links of the connections built so far
    Links cover{};                       // a full cover of the board the search in any order found
    std::int64_t nodes = 0;              // cells entered
    std::int64_t any_order_nodes = 0;    // states tried by the search in any order
};

// The tip on cell from moves to the empty cell to; the same call again undoes it.
void move_tip(Search& s, int vi, int from, int to) {
    s.tips[vi] ^= bit(from) | bit(to);
    s.open ^= bit(from) | bit(to);
    s.free ^= bit(to);
    s.index_of[to] = vi;
}

// The tips on cells a and b, of value index vi, are joined; the same call again
// parts them.
void join_tips(Search& s, int vi, int a, int b) {
    s.tips[vi] ^= bit(a) | bit(b);
    s.open ^= bit(a) | bit(b);
}

// A region: a connected set of uncovered empty cells, with the cells around it.
struct Region {
    Bits cells;
    Bits border;
};
constexpr int kMaxRegions = kCells / 2 + 1;  // regions are apart, so at most 32 of them

// The regions of the uncovered empty cells; returns their number.
int find_regions(const Search& s, Region* regions) {
    int count = 0;
    for (Bits rest = s.free; rest != 0;) {
        Bits r = rest & -rest, grown = r;
        do {
            r = grown;
            grown = (r | neighbours(r)) & s.free;
        } while (grown != r);
        regions[count++] = {r, neighbours(r) & ~r};
        rest &= ~r;
    }
    return count;
}

// --- Rules that cut a branch: each true only when no full cover can be reached -------
// A full cover from here splits what is left (tips and uncovered empty cells)
// into chains, each joining two tips of one value through empty cells.

// Each chain takes two tips of one value: a value with an odd number of tips
// leaves one unjoined. Finishing a connection takes two tips of a value, so
// checking this when the first connection opens suffices.
bool odd_tip_count(const Search& s) {
    for (int w = 0; w < s.values; ++w)
        if (cells_in(s.tips[w]) % 2 != 0) return true;
    return false;
}

// The cells of a chain alternate between even and odd squares, so a chain has one
// even square more than odd ones when both its tips are even, one fewer when both
// are odd, as many otherwise: over all chains, the even minus the odd squares left
// equal the even tips minus the number of chains, whatever the pairing. Every
// chain keeps this balance, so checking it when the first connection opens suffices.
bool colour_parity_broken(const Search& s) {
    const Bits left = s.free | s.open;
    const int even = cells_in(left & kEvenSquares), odd = cells_in(left & ~kEvenSquares);
    const int even_tips = cells_in(s.open & kEvenSquares);
    return even - odd != even_tips - cells_in(s.open) / 2;
}

// The cells with at least two neighbours in b, and those with at least three.
Bits two_neighbours_in(Bits b) {
    const Bits l = from_left(b), r = from_right(b), a = from_above(b), u = from_below(b);
    return (l & r) | (l & a) | (l & u) | (r & a) | (r & u) | (a & u);
}
Bits three_neighbours_in(Bits b) {
    const Bits l = from_left(b), r = from_right(b), a = from_above(b), u = from_below(b);
    return (l & r & (a | u)) | (a & u & (l | r));
}

// The uncovered empty cells with exactly two usable neighbours (uncovered empty
// cells or tips): the chain through such a cell must run through both.
Bits pinned_cells(const Search& s) {
    const Bits usable = s.free | s.open;
    return s.free & two_neighbours_in(usable) & ~three_neighbours_in(usable);
}

// An uncovered empty cell lies inside a chain, so it needs two usable neighbours.
// A tip gains one more neighbour in its chain: it goes on to an uncovered empty
// cell or is joined to a neighbouring tip of its value, and it cannot serve two
// pinned cells. A pinned cell between two tips joins them, so they share a value.
bool dead_end(const Search& s) {
    if ((s.free & ~two_neighbours_in(s.free | s.open)) != 0) return true;
    for (Bits t = s.open & ~neighbours(s.free); t != 0; t &= t - 1) {
        const int tip = std::countr_zero(t);
        if ((kNeighbours[tip] & s.tips[s.index_of[tip]]) == 0) return true;
    }
    const Bits pinned = pinned_cells(s);
    if ((s.open & two_neighbours_in(pinned)) != 0) return true;
    for (Bits p = pinned & two_neighbours_in(s.open); p != 0; p &= p - 1) {
        const Bits ends = kNeighbours[std::countr_zero(p)] & s.open;  // two tips
        const int first = std::countr_zero(ends) & 63, second = 63 - std::countl_zero(ends);
        if (s.index_of[first] != s.index_of[second]) return true;
    }
    return false;
}

// The empty cells of a chain are connected, so they lie in one region, and the
// chain's two tips border it: a region needs a chain of its own between two tips
// of one value on its border. The cells of a chain inside a region alternate
// between even and odd squares, starting and ending beside its tips: one odd
// square more when both tips are even, one even square more when both are odd.
// So a region with d more even squares than odd needs d chains between odd tips
// (-d between even tips when d is negative). A value with c tips has c / 2
// chains, and the regions must get distinct chains: a matching.
bool stranded_region(const Search& s, const Region* regions, int count) {
    if (count == 0) return false;
    // The chains still to be built, by value index.
    int slot_value[kMaxRegions];
    int slots = 0;
    for (int w = 0; w < s.values; ++w)
        for (int c = cells_in(s.tips[w]) / 2; c > 0; --c) slot_value[slots++] = w;
    assert(slots <= kCells / 2);  // a chain takes two of the 64 cells
    // What each region needs: chains with both tips on these squares.
    int needs = 0;
    Bits fits[kMaxRegions];  // for each need, the slots that meet it
    for (int i = 0; i < count; ++i) {
        const Bits cells = regions[i].cells, border = regions[i].border;
        const int d = cells_in(cells & kEvenSquares) - cells_in(cells & ~kEvenSquares);
        const Bits squares = d > 0 ? ~kEvenSquares : d < 0 ? kEvenSquares : ~Bits{0};
        const int copies = std::max(1, std::abs(d));
        if (needs + copies > slots) return true;
        Bits fit = 0;
        for (int j = 0; j < slots; ++j) {
            const Bits ends = border & squares & s.tips[slot_value[j]];
            if ((ends & (ends - 1)) != 0) fit |= bit(j);  // two or more
        }
        if (fit == 0) return true;
        for (int c = 0; c < copies; ++c) fits[needs++] = fit;
    }
    // Kuhn's augmenting paths over the needs.
    int owner[kMaxRegions];
    for (int j = 0; j < slots; ++j) owner[j] = -1;
    for (int i = 0; i < needs; ++i) {
        Bits seen = 0;
        auto augment = [&](auto& self, int need) -> bool {
            for (Bits f = fits[need] & ~seen; f != 0; f &= f - 1) {
                const int j = std::countr_zero(f);
                seen |= bit(j);
                if (owner[j] < 0 || self(self, owner[j])) {
                    owner[j] = need;
                    return true;
                }
            }
            return false;
        };
        if (!augment(augment, i)) return true;
    }
    return false;
}

// A tip is joined to another tip of its value, either its neighbour or across a
// region that both border.
bool lost_partner(const Search& s, const Region* regions, int count) {
    Bits served = 0;
    for (int w = 0; w < s.values; ++w) served |= neighbours(s.tips[w]) & s.tips[w];
    for (int i = 0; i < count; ++i)
        for (int w = 0; w < s.values; ++w) {
            const Bits b = regions[i].border & s.tips[w];
            if ((b & (b - 1)) != 0) served |= b;
        }
    return (s.open & ~served) != 0;
}

// The rules that look at the regions: the one that cuts, if any.
std::optional<Rule> region_rules_cut(const Search& s) {
    if (!s.rules.has(Rule::stranded_region) && !s.rules.has(Rule::lost_partner))
        return std::nullopt;
    Region regions[kMaxRegions];
    const int count = find_regions(s, regions);
    if (s.rules.has(Rule::stranded_region) && stranded_region(s, regions, count))
        return Rule::stranded_region;
    if (s.rules.has(Rule::lost_partner) && lost_partner(s, regions, count))
        return Rule::lost_partner;
    return std::nullopt;
}

// The rules that look at the state alone: the one that cuts, if any.
std::optional<Rule> local_rules_cut(const Search& s) {
    if (s.rules.has(Rule::dead_end) && dead_end(s)) return Rule::dead_end;
    return region_rules_cut(s);
}

// Among the tips with the given number of moves (none beside a pinned cell),
// the one whose choice is decided soonest: a tip beside a partner can often
// close either way, so tips without one come first, then the tip whose moves
// lead into the fewest uncovered cells.
void closest_choice(const Search& s, int moves_wanted, int& best, Bits& best_to) {
    int best_score = 1 << 30;
    for (Bits t = s.open; t != 0; t &= t - 1) {
        const int tip = std::countr_zero(t);
        const Bits moves = kNeighbours[tip] & (s.free | s.tips[s.index_of[tip]]);
        if (few_cells_in(moves) != moves_wanted) continue;
        int score = (moves & s.open) != 0 ? 100 : 0;
        for (Bits m = moves & s.free; m != 0; m &= m - 1)
            score += few_cells_in(kNeighbours[std::countr_zero(m)] & s.free);
        if (score < best_score) best = tip, best_to = moves, best_score = score;
    }
}

// Whether the chains can be built in any order: growing the tip with the fewest
// moves first finds a cover, or shows there is none, far sooner than the trial
// order. On found, s.cover gains the links of the chains it built; states
// shown to fail are remembered for every grid.
Answer cover_in_any_order(Search& s, int& budget) {
    if (s.open == 0) return s.free == 0 ? Answer::found : Answer::none;
    const std::optional<StateKey> key =
        s.rules.has(Rule::failed_state) ? any_order_key(s.free, s.open, s.index_of) : std::nullopt;
    if (key && s.failed.contains(*key)) return Answer::none;
    if (--budget < 0) return Answer::unknown;
    if (s.rules.has(Rule::dead_end) && dead_end(s)) return Answer::none;
    // The tip with the fewest moves. A tip beside a pinned cell must enter it, as
    // the chain through that cell runs through both its usable neighbours, so a
    // pinned neighbour is its only move, with or without the dead-end rule. A tip
    // beside two pinned cells has no cover: the dead-end rule cuts it above;
    // without that rule both moves are tried and fail.
    const Bits pinned = pinned_cells(s);
    int best = -1, best_moves = 5;
    Bits best_to = 0;
    for (Bits t = s.open; t != 0; t &= t - 1) {
        const int tip = std::countr_zero(t);
        Bits moves = kNeighbours[tip] & pinned;
        if (moves == 0) moves = kNeighbours[tip] & (s.free | s.tips[s.index_of[tip]]);
        const int count = few_cells_in(moves);
        if (count < best_moves) best = tip, best_moves = count, best_to = moves;
        if (count <= 1) break;
    }
    if (best_moves > 1) closest_choice(s, best_moves, best, best_to);
    // A forced move is made at once; the costlier rules wait for a choice.
    if (best_moves > 1 && region_rules_cut(s)) return Answer::none;
    const int vi = s.index_of[best];
    for (Bits m = best_to; m != 0; m &= m - 1) {
        const int to = std::countr_zero(m);
        const bool join = (s.free & bit(to)) == 0;
        if (join) {
            join_tips(s, vi, best, to);
        } else {
            move_tip(s, vi, best, to);
        }
        const Answer answer = cover_in_any_order(s, budget);
        if (join) {
            join_tips(s, vi, best, to);
        } else {
            move_tip(s, vi, best, to);
        }
        if (answer == Answer::found) toggle_link(s.cover, best, to);  // keep the cover's links
        if (answer != Answer::none) return answer;
    }
    if (key) s.failed.add_for_every_grid(*key);
    return Answer::none;
}

// A full cover in trial order is a full cover in some order: when no order
// gives one, there is none. On found, s.cover holds the cover with the
// connections built so far: a full cover of the board. Unknown when the
// budget of the call or of the grid runs out first.
Answer cover_in_any_order_within(Search& s, int call_budget) {
    const int allowed =
        static_cast<int>(std::min<std::int64_t>(call_budget, kAnyOrderPerGrid - s.any_order_nodes));
    if (allowed <= 0) return Answer::unknown;
    int budget = allowed;
    const Links before = s.cover;
    s.cover = s.built;
    const Answer answer = cover_in_any_order(s, budget);
    s.any_order_nodes += allowed - std::max(budget, 0);
    if (answer != Answer::found) s.cover = before;
    return answer;
}

// What the frontier programme is asked about a state: whether its tips can be
// joined at all. A full cover in trial order joins them so, whatever the order.
CoverProblem frontier_problem(const Search& s) {
    CoverProblem problem{s.free, s.open, {}};
    for (Bits t = s.open; t != 0; t &= t - 1) {
        const int tip = std::countr_zero(t);
        problem.value[tip] = s.index_of[tip];
    }
    return problem;
}

// --- The search in trial order ---------------------------------------------------------
// Shows a cut to the checking hook.
void report_cut(const Search& s, int head, int vi, Rule rule) {
    if (!s.options.check_cut) return;
    CoverGrid path{};
    for (int i = 0; i < kCells; ++i) path[cell_at(i)] = s.path[i];
    s.options.check_cut({s.mp, path, cell_at(head), s.value[vi], rule});
}

// How the head got where it is.
enum class Arrival {
    first_opening,  // the first connection opens here
    opening,        // a later connection opens here
    extension,      // the connection entered an empty cell
};

// What the rules say about a state before the search goes on from it: found
// when the search in any order or the frontier programme found a full cover
// from it (now in s.cover), none when a rule shows there is none, unknown when
// nothing is shown either way.
struct Verdict {
    Answer answer = Answer::unknown;
    Rule rule{};  // the rule that cut, when none
};

Verdict ask_rules(Search& s, int head, int vi, Arrival arrival) {
    const bool first = arrival == Arrival::first_opening;
    const Rules rules = s.rules;
    auto cut_by = [](Rule rule) { return Verdict{Answer::none, rule}; };
    if (first && rules.has(Rule::endpoint_counts) && odd_tip_count(s))
        return cut_by(Rule::endpoint_counts);
    if (first && rules.has(Rule::colour_parity) && colour_parity_broken(s))
        return cut_by(Rule::colour_parity);
    if (rules.has(Rule::failed_state) && s.failed.contains(trial_key(s.free, s.open, head, vi)))
        return cut_by(Rule::failed_state);
    if (const std::optional<Rule> rule = local_rules_cut(s)) return cut_by(*rule);
    // The search in any order and the frontier programme take turns, each
    // with twice the budget of its last turn, until one of them has an answer:
    // together they cost at most a few times what the quicker one needs. On a
    // hard grid the programme alone decides where a connection opens.
    const bool any_order = rules.has(Rule::any_order), frontier = rules.has(Rule::frontier);
    if (!any_order && !frontier) return {};
    int budget = arrival == Arrival::extension ? kAnyOrderAtStep : kAnyOrderAtOpening;
    for (bool first_turn = true;;
         first_turn = false, budget = std::min(2 * budget, kAnyOrderPerGrid)) {
        if (any_order && !(s.hard_grid && arrival != Arrival::extension)) {
            const Answer answer = cover_in_any_order_within(s, budget);
            if (answer == Answer::none) return cut_by(Rule::any_order);
            if (answer == Answer::found || !frontier) return {answer};
        }
        const std::int64_t turn = kFrontierTurn * std::int64_t{budget};
        const Answer answer =
            first_turn ? s.frontier.start(frontier_problem(s), turn) : s.frontier.resume(turn);
        if (answer == Answer::none) return cut_by(Rule::frontier);
        if (answer == Answer::found) {
            s.cover = s.built | s.frontier.cover();  // the chains with the connections built
            return {answer};
        }
    }
}

bool grow(Search& s, int head, int vi, bool covered);

// Goes on from head unless a rule cuts, which the checking hook is shown; a
// failure is remembered. A state on the cover in s.cover (covered) has a full
// cover, so the search from it succeeds and no rule is asked.
bool go_on(Search& s, int head, int vi, Arrival arrival, bool covered) {
    const Verdict verdict = covered ? Verdict{Answer::found} : ask_rules(s, head, vi, arrival);
    if (verdict.answer == Answer::none) {
        report_cut(s, head, vi, verdict.rule);
    } else if (grow(s, head, vi, verdict.answer == Answer::found)) {
        return true;
    }
    if (s.rules.has(Rule::failed_state)) s.failed.add(trial_key(s.free, s.open, head, vi));
    return false;
}

// The last connection is finished: opens the next one at the first unjoined
// endpoint in reading order, or, when none is left, succeeds if nothing is uncovered.
bool open_next(Search& s, Arrival arrival, bool covered) {
    if (s.open == 0) return s.free == 0;
    const int e = std::countr_zero(s.open), vi = s.index_of[e];
    s.path[e] = s.value[vi];
    if (go_on(s, e, vi, arrival, covered)) return true;
    s.path[e] = 0;
    return false;
}

// The connection of value index vi, whose last cell is head, tries its four
// neighbours in order: an uncovered empty cell extends it, an unjoined endpoint of
// its value finishes it. A step along the cover in s.cover keeps the state on it.
bool grow(Search& s, int head, int vi, bool covered) {
    for (int t = 0; t < 4; ++t) {
        const int n = kSteps[head][t];
        if (n < 0) continue;
        const bool on_cover = covered && has_link(s.cover, head, n);
        if ((s.free & bit(n)) != 0) {
            ++s.nodes;
            move_tip(s, vi, head, n);
            toggle_link(s.built, head, n);
            s.path[n] = s.value[vi];
            if (go_on(s, n, vi, Arrival::extension, on_cover)) return true;
            move_tip(s, vi, head, n);
            toggle_link(s.built, head, n);
            s.path[n] = 0;
        } else if ((s.tips[vi] & bit(n)) != 0) {
            ++s.nodes;
            join_tips(s, vi, head, n);
            toggle_link(s.built, head, n);
            s.path[n] = s.value[vi];
            if (open_next(s, Arrival::opening, on_cover)) return true;
            join_tips(s, vi, head, n);
            toggle_link(s.built, head, n);
            s.path[n] = 0;
        }
    }
    return false;
}

}  // namespace

// --- Failed-state table -------------------------------------------------------------
StateKey trial_key(Bits free, Bits tips, int head, int value_index) {
    return {free, tips, static_cast<std::uint64_t>(head | value_index << 8)};
}

std::optional<StateKey> any_order_key(Bits free, Bits tips,
                                      const std::array<int, kCells>& value_index) {
    if (cells_in(tips) > kAnyOrderKeyTips) return std::nullopt;
    StateKey key{free, tips, kAnyOrderTag};
    Bits labelled = 0;  // the value indices labelled so far
    int label[kCells];  // read only where labelled
    int labels = 0, shift = 0;
    for (Bits t = tips; t != 0; t &= t - 1, shift += 4) {
        const int vi = value_index[std::countr_zero(t)];
        if ((labelled & bit(vi)) == 0) labelled |= bit(vi), label[vi] = labels++;
        key.c |= static_cast<std::uint64_t>(label[vi]) << shift;
    }
    return key;
}

void FailedStates::next_grid() {
    ++grid_;
    assert(grid_ != kEveryGrid);
}

std::size_t FailedStates::slot_of(const StateKey& key) const {
    std::uint64_t h = key.a * 0x9E3779B97F4A7C15ULL;
    h = (h ^ key.b ^ (h >> 29)) * 0xBF58476D1CE4E5B9ULL;
    h = (h ^ key.c ^ (h >> 32)) * 0x94D049BB133111EBULL;
    return static_cast<std::size_t>(h >> (64 - kLastSlotBits));
}

// A table of fewer slots keeps a key in the first bits of its slot in the full
// table, so keys that share a slot there share one at every size.
std::size_t FailedStates::index_of(const StateKey& key) const {
    return slot_of(key) >> (kLastSlotBits - slot_bits_);
}

bool FailedStates::contains(const StateKey& key) const {
    if (slots_.empty()) return false;
    const Slot& slot = slots_[index_of(key)];
    return live(slot) && slot.key == key;
}

void FailedStates::add(const StateKey& key) {
    record(key, grid_);
}

void FailedStates::add_for_every_grid(const StateKey& key) {
    record(key, kEveryGrid);
}

// The table doubles when half its slots were written, until it has its full size.
void FailedStates::record(const StateKey& key, std::uint32_t grid) {
    if (slot_bits_ < kLastSlotBits && 2 * used_ >= slots_.size()) grow();
    Slot& slot = slots_[index_of(key)];
    if (slot.grid == 0) ++used_;
    slot = {key, grid};
}

// Twice the slots (the first ones, when there are none), the live states moved over.
void FailedStates::grow() {
    const std::vector<Slot> old = std::move(slots_);
    slot_bits_ = old.empty() ? kFirstSlotBits : slot_bits_ + 1;
    slots_.assign(std::size_t{1} << slot_bits_, Slot{});
    used_ = 0;
    for (const Slot& slot : old)
        if (live(slot)) {
            Slot& to = slots_[index_of(slot.key)];
            if (to.grid == 0) ++used_;
            to = slot;
        }
}

// --- Search --------------------------------------------------------------------------
Cover first_cover(const MarkedGrid& mp, const Options& options, FailedStates& failed,
                  Frontier& frontier, const GridHints& hints) {
    failed.next_grid();
    const std::int64_t states_before = frontier.states_used();
    const bool hard_grid = hints.hard && options.rules.has(Rule::frontier);
    Search s{mp, options, options.rules, failed, hard_grid, frontier};
    for (int i = 0; i < kCells; ++i) {
        const int v = mp[cell_at(i)];
        if (v == 0) {
            s.free |= bit(i);
            continue;
        }
        int w = 0;
        while (w < s.values && s.value[w] != v) ++w;
        if (w == s.values) s.value[s.values++] = v;
        s.index_of[i] = w;
        s.tips[w] |= bit(i);
        s.open |= bit(i);
    }
    Cover cover;
    if (hints.cover != nullptr) s.cover = *hints.cover;
    cover.found = open_next(s, Arrival::first_opening, hints.cover != nullptr);
    cover.nodes = s.nodes;
    cover.any_order_nodes = s.any_order_nodes;
    cover.frontier_states = frontier.states_used() - states_before;
    if (cover.found)
        for (int i = 0; i < kCells; ++i) cover.path[cell_at(i)] = s.path[i];
    return cover;
}

}  // namespace planner::stage1
