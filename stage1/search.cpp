#include "search.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cstdlib>
#include <optional>

namespace planner::stage1 {
namespace {

// --- Search state ------------------------------------------------------------------
// What is left to do is kept as tips: the unjoined endpoints and the last cell of
// the connection being built (its head). A cover from here joins the tips in
// pairs of one value by chains through all free cells (empty cells no
// connection runs through yet), a chain from the head to an unjoined endpoint
// among them. Pair values are numbered by value indices 0..values-1 in order of
// first appearance.
struct Search {
    const MarkedGrid& mp;
    const Options& options;
    const Rules rules;  // those of options
    FailedStates& failed;
    bool hard_board;                     // the frontier-based search was needed: it alone is asked
    Frontier& frontier;                  // the frontier-based search, kept over the board's grids
    int values = 0;                      // distinct pair values on the board
    int value[kCells] = {};              // the pair value of each value index
    std::array<int, kCells> index_of{};  // value index of the tip on each cell, 0 on free cells
    Bits tips[kCells] = {};              // tips of each value index
    Bits free = 0;                       // free cells
    Bits open = 0;                       // all tips
    int path[kCells] = {};               // the cover grid being built, 0 where nothing runs yet
    Links built{};                       // the links of the connections built so far
    Links guide{};                       // a cover found by asking, which the search follows
    std::int64_t nodes = 0;              // cells entered
    Work any_order_spent = 0;            // the work of the search in any order on this grid
    Work any_order_turn_spent = 0;       // the same in its current turn
    Budget any_order_turn{0};            // what its current turn may spend
};

// --- The trail -------------------------------------------------------------------------
// Both searches change the state only by steps, and take a step back by taking
// it again: each change below is an exclusive or, its own exact inverse, so a
// step taken twice leaves the state as it was, bit for bit.

// A step of a chain: its tip on from, of value index value_index, goes to the
// neighbouring cell to, a free cell it enters or a tip of its value it joins.
struct Step {
    int value_index;
    int from, to;
    bool joins;
};

// Takes the step on the tips, or takes it back.
void toggle_tips(Search& s, const Step& step) {
    const Bits ends = bit(step.from) | bit(step.to);
    s.tips[step.value_index] ^= ends;  // from is a tip no more; to becomes one, or stops being one
    s.open ^= ends;                    // the same over all values
    if (!step.joins) {
        s.free ^= bit(step.to);                   // to is free no more
        s.index_of[step.to] ^= step.value_index;  // its value index, from 0 as every free cell's
    }
}

// Takes a step of the connection being built, or takes it back: the tips, the
// links built and the cover grid.
void toggle_connection(Search& s, const Step& step) {
    toggle_tips(s, step);
    toggle_link(s.built, step.from, step.to);
    s.path[step.to] ^= s.value[step.value_index];  // from 0, as no connection reached to yet
}

// A region: a connected set of free cells, with the cells around it.
struct Region {
    Bits cells;
    Bits border;
};
constexpr int kMaxRegions = kCells / 2 + 1;  // regions are apart, so at most 32 of them

// The regions of the free cells; returns their number.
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

// --- Rules that cut a branch: each true only when no cover can be reached ------------
// A cover from here splits what is left (tips and free cells)
// into chains, each joining two tips of one value through empty cells.

// Each chain takes two tips of one value: a value with an odd number of tips
// leaves one unjoined. Finishing a connection takes two tips of a value, so
// checking this when the first connection opens suffices.
bool odd_tip_count(const Search& s) {
    for (int value_index = 0; value_index < s.values; ++value_index)
        if (cells_in(s.tips[value_index]) % 2 != 0) return true;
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

// The free cells with exactly two usable neighbours (free cells or tips): the
// chain through such a cell must run through both.
Bits pinned_cells(const Search& s) {
    const Bits usable = s.free | s.open;
    return s.free & two_neighbours_in(usable) & ~three_neighbours_in(usable);
}

// A free cell lies inside a chain, so it needs two usable neighbours. A tip
// gains one more neighbour in its chain: it goes on to a free cell or is
// joined to a neighbouring tip of its value, and it cannot serve two pinned
// cells. A pinned cell between two tips joins them, so they share a value.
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
    for (int value_index = 0; value_index < s.values; ++value_index)
        for (int c = cells_in(s.tips[value_index]) / 2; c > 0; --c)
            slot_value[slots++] = value_index;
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
    for (int value_index = 0; value_index < s.values; ++value_index)
        served |= neighbours(s.tips[value_index]) & s.tips[value_index];
    for (int i = 0; i < count; ++i)
        for (int value_index = 0; value_index < s.values; ++value_index) {
            const Bits b = regions[i].border & s.tips[value_index];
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
// lead into the fewest free cells.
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
// order. On found, s.guide gains the links of the chains it built; states
// shown to fail are remembered for every grid. Unknown when its turn has
// spent its budget.
Answer cover_in_any_order(Search& s) {
    if (s.open == 0) return s.free == 0 ? Answer::found : Answer::none;
    const std::optional<StateKey> key =
        s.rules.has(Rule::failed_state) ? any_order_key(s.free, s.open, s.index_of) : std::nullopt;
    if (key && s.failed.contains(*key)) return Answer::none;
    if (!s.any_order_turn.allows(s.any_order_turn_spent + kAnyOrderStateCost))
        return Answer::unknown;
    s.any_order_turn_spent += kAnyOrderStateCost;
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
    const int value_index = s.index_of[best];
    for (Bits m = best_to; m != 0; m &= m - 1) {
        const int to = std::countr_zero(m);
        const Step step{value_index, best, to, !has(s.free, to)};
        toggle_tips(s, step);
        const Answer answer = cover_in_any_order(s);
        toggle_tips(s, step);
        if (answer == Answer::found) toggle_link(s.guide, best, to);  // keep the cover's links
        if (answer != Answer::none) return answer;
    }
    if (key) s.failed.add_for_every_grid(*key);
    return Answer::none;
}

// One turn of the search in any order, with budget, within what it may spend
// on the grid. A cover in trial order is a cover in some order: when no order
// gives one, there is none. On found, s.guide holds the chains with the
// connections built so far: a cover of the board.
Answer any_order_turn(Search& s, Budget budget) {
    s.any_order_turn = budget.at_most(kAnyOrderPerGrid - s.any_order_spent);
    if (!s.any_order_turn.left()) return Answer::unknown;
    s.any_order_turn_spent = 0;
    const Links before = s.guide;
    s.guide = s.built;
    const Answer answer = cover_in_any_order(s);
    s.any_order_spent += s.any_order_turn_spent;
    if (answer != Answer::found) s.guide = before;
    return answer;
}

// What the frontier-based search is asked about a state: whether its tips can
// be joined at all. A cover in trial order joins them so, whatever the order.
CoverProblem frontier_problem(const Search& s) {
    CoverProblem problem{s.free, s.open, {}};
    for (Bits t = s.open; t != 0; t &= t - 1) {
        const int tip = std::countr_zero(t);
        problem.value[tip] = s.index_of[tip];
    }
    return problem;
}

// One turn of the frontier-based search: the first starts on the state, the
// later ones resume where the last stopped. On found, s.guide holds its chains
// with the connections built so far. From the first turn on the board is hard.
Answer frontier_turn(Search& s, Budget budget, bool first_turn) {
    s.hard_board = true;
    const Answer answer =
        first_turn ? s.frontier.start(frontier_problem(s), budget) : s.frontier.resume(budget);
    if (answer == Answer::found) s.guide = s.built | s.frontier.chains();
    return answer;
}

// --- The search in trial order ---------------------------------------------------------
// Shows a cut to the checking hook.
void report_cut(const Search& s, int head, int value_index, Rule rule) {
    if (!s.options.check_cut) return;
    CoverGrid path{};
    for (int i = 0; i < kCells; ++i) path[cell_at(i)] = s.path[i];
    s.options.check_cut({s.mp, path, cell_at(head), s.value[value_index], rule});
}

// How the head got where it is.
enum class Arrival {
    first_opening,  // the first connection opens here
    opening,        // a later connection opens here
    extension,      // the connection entered an empty cell
};

// What the rules say about a state before the search goes on from it: found
// when the search in any order or the frontier-based search found a cover from
// it (now the guide), none when a rule shows there is none, unknown when
// nothing is shown either way.
struct Verdict {
    Answer answer = Answer::unknown;
    Rule rule{};  // the rule that cut, when none
};

Verdict cut_by(Rule rule) {
    return {Answer::none, rule};
}

// The rules that answer at once, cheapest first: the rule that cuts, if any.
std::optional<Rule> quick_rules_cut(Search& s, int head, int value_index, Arrival arrival) {
    const bool first = arrival == Arrival::first_opening;
    const Rules rules = s.rules;
    if (first && rules.has(Rule::endpoint_counts) && odd_tip_count(s)) return Rule::endpoint_counts;
    if (first && rules.has(Rule::colour_parity) && colour_parity_broken(s))
        return Rule::colour_parity;
    if (rules.has(Rule::failed_state) &&
        s.failed.contains(trial_key(s.free, s.open, head, value_index)))
        return Rule::failed_state;
    return local_rules_cut(s);
}

// The search in any order and the frontier-based search take turns, each turn
// twice the budget of the last, until one of them has an answer: together they
// cost at most a few times what the quicker one needs. Once the board needed
// the frontier-based search, it alone decides: it goes on from its last run's
// layers as far as a state agrees with the last one asked, where the search in
// any order starts afresh on every state and mostly spends its budget.
Verdict take_turns(Search& s, Arrival arrival) {
    const bool any_order = s.rules.has(Rule::any_order) && !s.hard_board;
    const bool frontier = s.rules.has(Rule::frontier);
    if (!any_order && !frontier) return {};
    Budget turn(arrival == Arrival::extension ? kAnyOrderAtStep : kAnyOrderAtOpening);
    for (bool first_turn = true;; first_turn = false, turn = next_turn(turn)) {
        if (any_order) {
            const Answer answer = any_order_turn(s, turn);
            if (answer == Answer::none) return cut_by(Rule::any_order);
            if (answer == Answer::found || !frontier) return {answer};
        }
        const Answer answer = frontier_turn(s, frontier_share(turn), first_turn);
        if (answer == Answer::none) return cut_by(Rule::frontier);
        if (answer == Answer::found) return {answer};
    }
}

Verdict ask_rules(Search& s, int head, int value_index, Arrival arrival) {
    if (const std::optional<Rule> rule = quick_rules_cut(s, head, value_index, arrival))
        return cut_by(*rule);
    return take_turns(s, arrival);
}

bool grow(Search& s, int head, int value_index, bool on_guide);

// Goes on from head unless a rule cuts, which the checking hook is shown; a
// failure is remembered. A state on the guide has a cover, so the search from
// it succeeds and no rule is asked.
bool go_on(Search& s, int head, int value_index, Arrival arrival, bool on_guide) {
    const Verdict verdict =
        on_guide ? Verdict{Answer::found} : ask_rules(s, head, value_index, arrival);
    if (verdict.answer == Answer::none) {
        report_cut(s, head, value_index, verdict.rule);
    } else if (grow(s, head, value_index, verdict.answer == Answer::found)) {
        return true;
    }
    if (s.rules.has(Rule::failed_state)) s.failed.add(trial_key(s.free, s.open, head, value_index));
    return false;
}

// The last connection is finished: opens the next one at the first unjoined
// endpoint in reading order, or, when none is left, succeeds if no cell is free.
bool open_next(Search& s, Arrival arrival, bool on_guide) {
    if (s.open == 0) return s.free == 0;
    const int e = std::countr_zero(s.open), value_index = s.index_of[e];
    s.path[e] = s.value[value_index];
    if (go_on(s, e, value_index, arrival, on_guide)) return true;
    s.path[e] = 0;
    return false;
}

// The connection of value_index, whose last cell is head, tries its four
// neighbours in order: a free cell extends it, an unjoined endpoint of its
// value finishes it. A step along the guide keeps the state on it.
bool grow(Search& s, int head, int value_index, bool on_guide) {
    for (int t = 0; t < 4; ++t) {
        const int n = kSteps[head][t];
        if (n < 0) continue;
        const bool joins = has(s.tips[value_index], n);
        if (!joins && !has(s.free, n)) continue;
        ++s.nodes;
        const Step step{value_index, head, n, joins};
        const bool stays_on_guide = on_guide && has_link(s.guide, head, n);
        toggle_connection(s, step);
        if (joins ? open_next(s, Arrival::opening, stays_on_guide)
                  : go_on(s, n, value_index, Arrival::extension, stays_on_guide))
            return true;
        toggle_connection(s, step);
    }
    return false;
}

}  // namespace

Cover first_cover(const MarkedGrid& mp, const Options& options, FailedStates& failed,
                  Frontier& frontier, const GridHints& hints) {
    failed.next_grid();
    const std::int64_t states_before = frontier.states_used();
    Search s{mp, options, options.rules, failed, hints.hard, frontier};
    for (int i = 0; i < kCells; ++i) {
        const int v = mp[cell_at(i)];
        if (v == 0) {
            s.free |= bit(i);
            continue;
        }
        int value_index = 0;
        while (value_index < s.values && s.value[value_index] != v) ++value_index;
        if (value_index == s.values) s.value[s.values++] = v;
        s.index_of[i] = value_index;
        s.tips[value_index] |= bit(i);
        s.open |= bit(i);
    }
    Cover cover;
    if (hints.guide != nullptr) s.guide = *hints.guide;
    cover.found = open_next(s, Arrival::first_opening, hints.guide != nullptr);
    cover.nodes = s.nodes;
    cover.any_order_nodes = s.any_order_spent / kAnyOrderStateCost;
    cover.frontier_states = frontier.states_used() - states_before;
    if (cover.found)
        for (int i = 0; i < kCells; ++i) cover.path[cell_at(i)] = s.path[i];
    return cover;
}

}  // namespace planner::stage1
