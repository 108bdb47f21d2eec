// The fast search against the exact one on generated boards: on every partner
// choice of every board, under every rule set, the two must agree exactly, and
// every state a rule cut must be one from which the exact search finds no full
// cover. The exact search is itself checked against the literal one wherever
// that finishes within its node budget.
#include "search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "corpus.h"
#include "exact_search.h"
#include "grid_text.h"
#include "literal_search.h"
#include "tavrin.h"

namespace planner::stage1 {
namespace {

constexpr int kBoards = PLANNER_CORPUS_BOARDS;                       // boards of each kind
constexpr std::int64_t kAttemptBudget = PLANNER_ORACLE_BUDGET / 40;  // literal calls per choice

MarkedBoard marked_board(const std::string& initial_text) {
    const BoardAsRead grid = read_initial_grid(initial_text);
    EXPECT_EQ(grid.refusal, "");
    return mark_first_blocks(grid);
}

MarkedBoard marked_board(const Grid& initial) {
    std::string text;
    append_grid_text(text, initial);
    return marked_board(text);
}

struct NamedBoard {
    std::string name;
    MarkedBoard board;
    bool once_slow = false;  // a board on which tavrin was once found slow
};

// The generated boards of a kind, then (for the uniform kind) the once-slow boards.
std::vector<NamedBoard> boards_of(corpus::Kind kind) {
    std::vector<NamedBoard> boards;
    for (int i = 0; i < kBoards; ++i)
        boards.push_back({std::string(corpus::kind_name(kind)) + " " + std::to_string(i),
                          marked_board(corpus::board(kind, i))});
    const std::filesystem::path slow = PLANNER_SLOW_FIXTURES;
    if (kind == corpus::Kind::uniform) {
        EXPECT_TRUE(std::filesystem::is_directory(slow)) << slow;
        for (const auto& entry : std::filesystem::directory_iterator(slow)) {
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            boards.push_back({entry.path().filename().string(), marked_board(text.str()), true});
        }
    }
    return boards;
}

// --- Rule sets -----------------------------------------------------------------------
// The rules of the questions about whole partner choices of a board.
constexpr bool is_choice_rule(Rule rule) {
    return rule == Rule::every_choice || rule == Rule::partner_joins || rule == Rule::known_cover;
}

// The rules that cut inside the search of one marked grid: all but those.
constexpr std::array<Rule, kRuleCount - 3> kGridRules = [] {
    std::array<Rule, kRuleCount - 3> rules{};
    std::copy_if(kRules.begin(), kRules.end(), rules.begin(),
                 [](Rule rule) { return !is_choice_rule(rule); });
    return rules;
}();

struct RuleSet {
    std::string name;
    Options options;
    bool on_slow_boards = true;  // also run on the once-slow boards
    bool hard_grid = false;      // searched as a grid of a board found hard
};

Options using_rules(Rules rules) {
    Options options;
    options.rules = rules;
    return options;
}

// The rule sets that decide every partner choice quickly: all rules (also on a
// grid of a board found hard, where openings go to the frontier programme at
// once), all but one, the cheap rules without the search in any order and the frontier
// programme, each of those two alone. Without both, or without the cheap rules,
// what the search in any order cannot decide within its budget is left to plain
// trial, which on the once-slow boards takes minutes, so those two sets run on
// the generated ones.
std::vector<RuleSet> fast_rule_sets() {
    std::vector<RuleSet> sets{{"all rules", {}}, {"all rules, hard grid", {}, true, true}};
    for (const Rule rule : kGridRules)
        sets.push_back(
            {"without " + std::string(rule_name(rule)), using_rules(Rules::all().without(rule))});
    const Rules cheap = Rules::all().without(Rule::any_order).without(Rule::frontier);
    sets.push_back({"without any order and frontier", using_rules(cheap), false});
    sets.push_back({"any order alone", using_rules(Rules::none().with(Rule::any_order)), false});
    sets.push_back({"frontier alone", using_rules(Rules::none().with(Rule::frontier))});
    return sets;
}

// The rule sets that may try every route: no rule, and each rule alone.
std::vector<RuleSet> slow_rule_sets() {
    std::vector<RuleSet> sets{{"no rule", using_rules(Rules::none())}};
    for (const Rule rule : kGridRules)
        sets.push_back(
            {std::string(rule_name(rule)) + " alone", using_rules(Rules::none().with(rule))});
    return sets;
}

// The state of the literal search from which a cut was made.
literal::SearchState literal_state(const CutState& cut) {
    literal::SearchState s;
    s.mp = cut.mp;
    s.path = cut.path;
    for (int i = 0; i < kCells; ++i) {
        auto [r, c] = cell_at(i);
        s.vis[r][c] = s.mp[r][c] != 0 && s.path[r][c] != 0;
    }
    return s;
}

// The checking mode: a hook that hands every state a rule cuts to the exact
// search, which must find no full cover from it. It counts the cuts, by rule.
// The same state is decided once per marked grid.
class CutChecker {
  public:
    // With follow_grids, each cut may be made on any marked grid (the cuts of a
    // whole board); otherwise on the one start_grid names.
    explicit CutChecker(bool follow_grids = false) : follow_grids_(follow_grids) {}
    // The cuts that follow are made on the marked grid mp.
    void start_grid(const MarkedGrid& mp) {
        mp_ = mp;
        decided_.clear();
    }
    const std::map<Rule, int>& confirmed() const { return confirmed_; }

    std::function<void(const CutState&)> hook() {
        return [this](const CutState& cut) {
            if (follow_grids_ && cut.mp != mp_) start_grid(cut.mp);
            ASSERT_EQ(cut.mp, mp_);
            std::uint64_t covered = 0;
            for (int i = 0; i < kCells; ++i)
                if (cut.path[i / kCols][i % kCols] != 0) covered |= std::uint64_t{1} << i;
            const auto key = std::make_tuple(covered, cut.head.row * kCols + cut.head.col, cut.k);
            auto [at, fresh] = decided_.try_emplace(key, false);
            if (fresh) at->second = exact::completable(literal_state(cut), cut.head, cut.k);
            EXPECT_FALSE(at->second) << "cut by " << rule_name(cut.rule) << " at row "
                                     << cut.head.row + 1 << ", column " << cut.head.col + 1;
            ++confirmed_[cut.rule];
        };
    }

  private:
    bool follow_grids_;
    MarkedGrid mp_{};
    std::map<std::tuple<std::uint64_t, int, int>, bool> decided_;
    std::map<Rule, int> confirmed_;
};

// Records the number of confirmed cuts of each rule as a test property.
void record_cuts(const CutChecker& checker) {
    for (const auto& [rule, count] : checker.confirmed())
        testing::Test::RecordProperty(std::string(rule_name(rule)), count);
}

// --- The fast search against the exact one ------------------------------------------

class AgainstExact : public testing::TestWithParam<corpus::Kind> {};

// The rule sets of whole boards: all rules, all but the questions about many
// partner choices at once off the usual form, which skip whole choices, and
// all but each rule of how the questions are answered.
std::vector<RuleSet> whole_board_rule_sets() {
    return {{"all rules", {}},
            {"without every choice", using_rules(Rules::all().without(Rule::every_choice))},
            {"without partner joins", using_rules(Rules::all().without(Rule::partner_joins))},
            {"without known cover", using_rules(Rules::all().without(Rule::known_cover))}};
}

// Whole boards: the bytes tavrin writes.
TEST_P(AgainstExact, SameOutputForEveryBoard) {
    for (const auto& [name, board, once_slow] : boards_of(GetParam())) {
        const Result exact = exact::solve(board);
        for (const RuleSet& set : whole_board_rule_sets()) {
            const Result fast = solve(board, set.options);
            EXPECT_EQ(format_result(fast), format_result(exact)) << name << ", " << set.name;
            EXPECT_EQ(fast.attempt, exact.attempt) << name << ", " << set.name;
        }
    }
}

// Whole boards with every cut checked, among them the partner choices skipped
// because the frontier programme found that no choice before a later one has
// a cover, or that no choice at all has one.
TEST_P(AgainstExact, EveryCutOfAWholeBoardHasNoCover) {
    for (RuleSet& set : whole_board_rule_sets()) {
        CutChecker checker(true);
        set.options.check_cut = checker.hook();
        for (const auto& [name, board, once_slow] : boards_of(GetParam())) {
            const Result fast = solve(board, set.options);
            EXPECT_EQ(format_result(fast), format_result(exact::solve(board)))
                << name << ", " << set.name;
        }
        record_cuts(checker);
        // The once-slow boards come with the uniform ones, among them boards
        // outside the usual form without a cover.
        if (GetParam() == corpus::Kind::uniform) {
            EXPECT_GT(checker.confirmed().count(Rule::frontier), 0u) << set.name;
            EXPECT_EQ(checker.confirmed().count(Rule::every_choice) > 0,
                      set.options.rules.has(Rule::every_choice))
                << set.name;
        }
    }
}

// Every partner choice on its own, under every fast rule set, with every cut
// checked. One table and one set of frontier buffers per rule set are kept over
// the partner choices of a board, as solve keeps them: what holds on every grid
// is used on the later ones, and the quickest way to lay the board tried first.
TEST_P(AgainstExact, SameFirstCoverForEveryPartnerChoiceUnderEveryRuleSet) {
    std::vector<RuleSet> sets = fast_rule_sets();
    CutChecker checker;
    for (RuleSet& set : sets) set.options.check_cut = checker.hook();
    for (const auto& [name, board, once_slow] : boards_of(GetParam())) {
        std::vector<FailedStates> tables(sets.size());
        std::vector<Frontier> works(sets.size());
        for (int attempt = 0; attempt < 81; ++attempt) {
            const MarkedGrid mp = marked_grid(board, PartnerChoice(attempt));
            const std::optional<CoverGrid> exact = exact::first_cover(mp);
            checker.start_grid(mp);
            for (std::size_t r = 0; r < sets.size(); ++r) {
                if (once_slow && !sets[r].on_slow_boards) continue;
                const Cover cover = first_cover(mp, sets[r].options, tables[r], works[r],
                                                GridHints{nullptr, sets[r].hard_grid});
                ASSERT_EQ(cover.found, exact.has_value())
                    << name << ", attempt " << attempt << ", " << sets[r].name;
                if (exact) {
                    ASSERT_EQ(cover.path, *exact)
                        << name << ", attempt " << attempt << ", " << sets[r].name;
                }
            }
        }
    }
    record_cuts(checker);
    for (const Rule rule : kGridRules) {
        // Four blocks of every colour give every pair value two endpoints.
        if (rule == Rule::endpoint_counts && GetParam() != corpus::Kind::outside) continue;
        // The blocks of a covered board lie at the ends of chains that split the board.
        if (rule == Rule::colour_parity && GetParam() == corpus::Kind::covered) continue;
        EXPECT_GT(checker.confirmed().count(rule), 0u) << rule_name(rule);
    }
}

INSTANTIATE_TEST_SUITE_P(Corpus, AgainstExact, testing::ValuesIn(corpus::kKinds),
                         [](const testing::TestParamInfo<corpus::Kind>& info) {
                             return std::string(corpus::kind_name(info.param));
                         });

// --- Both against the literal search --------------------------------------------------

class AgainstLiteral : public testing::TestWithParam<corpus::Kind> {};

// Wherever the literal search decides a partner choice within its budget, the
// exact search and the fast one under the slow rule sets agree with it, and the
// fast one enters no more cells: cuts only remove branches.
TEST_P(AgainstLiteral, SameFirstCoverWhereverTheLiteralSearchFinishes) {
    std::vector<RuleSet> sets = slow_rule_sets();
    int decided = 0;
    for (const auto& [name, board, once_slow] : boards_of(GetParam())) {
        std::vector<FailedStates> tables(sets.size());
        std::vector<Frontier> works(sets.size());
        for (int attempt = 0; attempt < 81; ++attempt) {
            literal::SearchState s;
            s.mp = marked_grid(board, PartnerChoice(attempt));
            s.node_budget = kAttemptBudget;
            const bool found = literal::first_cover(s);
            if (s.out_of_budget) continue;
            ++decided;
            const std::optional<CoverGrid> exact = exact::first_cover(s.mp);
            EXPECT_EQ(exact.has_value(), found) << name << ", attempt " << attempt;
            if (found && exact) {
                EXPECT_EQ(*exact, s.path) << name << ", attempt " << attempt;
            }
            for (std::size_t r = 0; r < sets.size(); ++r) {
                const Cover cover = first_cover(s.mp, sets[r].options, tables[r], works[r]);
                EXPECT_EQ(cover.found, found)
                    << name << ", attempt " << attempt << ", " << sets[r].name;
                if (found) {
                    EXPECT_EQ(cover.path, s.path) << name << ", attempt " << attempt;
                }
                EXPECT_LE(cover.nodes, s.nodes) << name << ", attempt " << attempt << ", "
                                                << sets[r].name << ": cuts only remove branches";
            }
        }
    }
    RecordProperty("partner_choices_decided_by_the_literal_search", decided);
    EXPECT_GT(decided, 0);
}

INSTANTIATE_TEST_SUITE_P(Corpus, AgainstLiteral, testing::ValuesIn(corpus::kKinds),
                         [](const testing::TestParamInfo<corpus::Kind>& info) {
                             return std::string(corpus::kind_name(info.param));
                         });

// --- Connections that touch themselves --------------------------------------------

// Connections may run beside themselves: the first cover has connection 5 run
// along row 0 and back along row 1, beside itself all the way.
TEST(FirstCover, KeepsConnectionsThatRunBesideThemselves) {
    MarkedBoard board = marked_board(
        "1 0 0 0 0 0 0 0  1 0 0 0 0 0 0 0  1 0 0 0 0 0 0 1  2 0 0 0 0 0 0 2"
        " 2 0 0 0 0 0 0 2  3 0 0 0 0 0 0 3  3 0 0 0 0 0 0 3  4 0 0 4 4 0 0 4");
    Result fast = solve(board);
    std::optional<Result> literal = literal::solve(board, -1);
    ASSERT_TRUE(literal.has_value());
    EXPECT_EQ(format_result(fast), format_result(*literal));
    EXPECT_EQ(format_result(exact::solve(board)), format_result(*literal));
    ASSERT_TRUE(fast.found);
    EXPECT_EQ(fast.attempt, 0);
    EXPECT_EQ(fast.cover[0], (std::array<int, kCols>{5, 5, 5, 5, 5, 5, 5, 5}));
    EXPECT_EQ(fast.cover[1], (std::array<int, kCols>{5, 5, 5, 5, 5, 5, 5, 5}));
}

}  // namespace
}  // namespace planner::stage1
