// The fast search against the literal one, on generated boards: wherever the
// literal search finishes within its node budget, the two must agree exactly,
// and every state a rule cut must be one from which the literal search fails.
#include "search.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "corpus.h"
#include "grid_text.h"
#include "literal_search.h"
#include "tavrin.h"

namespace planner::stage1 {
namespace {

constexpr int kBoards = PLANNER_CORPUS_BOARDS;                // boards of each kind
constexpr std::int64_t kBoardBudget = PLANNER_ORACLE_BUDGET;  // literal calls per board
constexpr std::int64_t kAttemptBudget = kBoardBudget / 40;    // ... per partner choice
constexpr std::int64_t kCutBudget = kBoardBudget / 20;        // ... per state a rule cut
constexpr int kCutChecksPerBoard = 400;                       // cut states re-run per board

MarkedBoard marked_board(const std::string& initial_text) {
    MarkedBoard board;
    EXPECT_EQ(read_initial_grid(initial_text, board), "");
    return board;
}

MarkedBoard marked_board(const Grid& initial) {
    std::string text;
    append_grid_text(text, initial);
    return marked_board(text);
}

// The generated boards of a kind, then (for the uniform kind) the boards on which
// tavrin was once found slow.
std::vector<std::pair<std::string, MarkedBoard>> boards_of(corpus::Kind kind) {
    std::vector<std::pair<std::string, MarkedBoard>> boards;
    for (int i = 0; i < kBoards; ++i)
        boards.emplace_back(std::string(corpus::kind_name(kind)) + " " + std::to_string(i),
                            marked_board(corpus::board(kind, i)));
    const std::filesystem::path slow = PLANNER_SLOW_FIXTURES;
    if (kind == corpus::Kind::uniform && std::filesystem::is_directory(slow))
        for (const auto& entry : std::filesystem::directory_iterator(slow)) {
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            MarkedBoard board;
            if (read_initial_grid(text.str(), board).empty())
                boards.emplace_back(entry.path().filename().string(), board);
        }
    return boards;
}

// The rule sets compared with the literal search: all rules, none, each alone.
struct RuleSet {
    const char* name;
    Options options;
};

std::vector<RuleSet> rule_sets() {
    Options none;
    none.endpoint_counts = none.colour_parity = none.dead_ends = false;
    none.stranded_regions = none.lost_partners = none.failed_states = none.any_order = false;
    std::vector<RuleSet> sets{{"all rules", Options{}}, {"no rule", none}};
    auto alone = [&](const char* name, bool Options::*rule) {
        Options o = none;
        o.*rule = true;
        sets.push_back({name, o});
    };
    alone("endpoint counts alone", &Options::endpoint_counts);
    alone("colour parity alone", &Options::colour_parity);
    alone("dead ends alone", &Options::dead_ends);
    alone("stranded regions alone", &Options::stranded_regions);
    alone("lost partners alone", &Options::lost_partners);
    alone("failed states alone", &Options::failed_states);
    alone("any order alone", &Options::any_order);
    return sets;
}

class AgainstLiteral : public testing::TestWithParam<corpus::Kind> {};

// Whole boards: the bytes tavrin writes, wherever the literal search decides the
// board; elsewhere the fast result can at least not come before the attempt on
// which the literal search ran out of budget.
TEST_P(AgainstLiteral, SameOutputWhereverTheLiteralSearchFinishes) {
    int decided = 0;
    for (const auto& [name, board] : boards_of(GetParam())) {
        Result fast = solve(board);
        std::optional<Result> literal = literal::solve(board, kBoardBudget);
        if (literal) {
            ++decided;
            EXPECT_EQ(format_result(fast), format_result(*literal)) << name;
            EXPECT_EQ(fast.attempt, literal->attempt) << name;
            continue;
        }
        // The literal search failed every attempt before the one it gave up on.
        int undecided = 0;
        for (std::int64_t spent = 0; undecided < 81; ++undecided) {
            literal::SearchState s;
            s.mp = marked_grid(board, partner_choice(undecided));
            s.node_budget = kBoardBudget - spent;
            literal::first_cover(s);
            spent += s.nodes;
            if (s.out_of_budget) break;
        }
        if (fast.found) {
            EXPECT_GE(fast.attempt, undecided) << name;
        }
    }
    RecordProperty("boards_decided_by_the_literal_search", decided);
    // A uniform board has almost never a cover, and the literal search gives up on
    // it only after every route of all 81 partner choices: few finish within the
    // budget. Their partner choices are compared one by one below.
    if (GetParam() != corpus::Kind::uniform) {
        EXPECT_GT(decided, 0);
    }
}

// The checking mode: a hook that hands every state a rule cuts to the literal
// search, which must fail from it wherever it finishes within its budget. It
// counts the cuts so confirmed, by rule.
class CutChecker {
  public:
    // Checks at most this many more cuts.
    void allow(int checks) { checks_left_ = checks; }
    const std::map<std::string, int>& confirmed() const { return confirmed_; }

    std::function<void(const CutState&)> hook() {
        return [this](const CutState& cut) {
            if (checks_left_ == 0) return;
            --checks_left_;
            literal::SearchState s;
            s.mp = cut.mp;
            s.path = cut.path;
            for (int i = 0; i < kCells; ++i) {
                auto [r, c] = cell_at(i);
                s.vis[r][c] = s.mp[r][c] != 0 && s.path[r][c] != 0;
            }
            s.node_budget = kCutBudget;
            bool found = literal::resume(s, cut.head, cut.k);
            if (s.out_of_budget) return;
            EXPECT_FALSE(found) << "cut by " << cut.rule << " at row " << cut.head.row + 1
                                << ", column " << cut.head.col + 1;
            ++confirmed_[cut.rule];
        };
    }

  private:
    std::map<std::string, int> confirmed_;
    int checks_left_ = 0;
};

// Every partner choice on its own, under every rule set, with every cut checked:
// many more partner choices than whole boards are decided by the literal search
// within its budget.
TEST_P(AgainstLiteral, SameFirstCoverForEveryPartnerChoiceUnderEveryRuleSet) {
    std::vector<RuleSet> sets = rule_sets();
    CutChecker checker;
    for (RuleSet& set : sets) set.options.check_cut = checker.hook();
    int decided = 0;
    for (const auto& [name, board] : boards_of(GetParam())) {
        checker.allow(kCutChecksPerBoard);
        // One table per rule set, kept over the partner choices of the board as
        // solve keeps it: what holds on every grid is used on the later ones.
        std::vector<FailedStates> tables(sets.size());
        for (int attempt = 0; attempt < 81; ++attempt) {
            literal::SearchState s;
            s.mp = marked_grid(board, partner_choice(attempt));
            s.node_budget = kAttemptBudget;
            bool found = literal::first_cover(s);
            if (s.out_of_budget) continue;
            ++decided;
            for (std::size_t r = 0; r < sets.size(); ++r) {
                const RuleSet& set = sets[r];
                Cover cover = first_cover(s.mp, set.options, tables[r]);
                EXPECT_EQ(cover.found, found)
                    << name << ", attempt " << attempt << ", " << set.name;
                if (found) {
                    EXPECT_EQ(cover.path, s.path) << name << ", attempt " << attempt;
                }
                EXPECT_LE(cover.nodes, s.nodes) << name << ", attempt " << attempt << ", "
                                                << set.name << ": cuts only remove branches";
            }
        }
    }
    RecordProperty("partner_choices_decided_by_the_literal_search", decided);
    EXPECT_GT(decided, 0);
    for (const auto& [rule, count] : checker.confirmed()) RecordProperty(rule, count);
    std::vector<std::string> rules{"dead end", "stranded region", "lost partner", "failed state",
                                   "any order"};
    if (GetParam() != corpus::Kind::covered) rules.push_back("colour parity");
    if (GetParam() == corpus::Kind::outside) rules.push_back("endpoint counts");
    for (const std::string& rule : rules) EXPECT_GT(checker.confirmed().count(rule), 0u) << rule;
}

// Whole boards with all rules and every cut checked, the slow ones included; the
// checks do not change the result.
TEST_P(AgainstLiteral, EveryCutStateIsAGenuineFailure) {
    CutChecker checker;
    Options options;
    options.check_cut = checker.hook();
    for (const auto& [name, board] : boards_of(GetParam())) {
        checker.allow(kCutChecksPerBoard);
        Result checked = solve(board, options);
        EXPECT_EQ(format_result(checked), format_result(solve(board))) << name;
    }
    int total = 0;
    for (const auto& [rule, count] : checker.confirmed()) {
        RecordProperty(rule, count);
        total += count;
    }
    EXPECT_GT(total, 0);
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
    ASSERT_TRUE(fast.found);
    EXPECT_EQ(fast.attempt, 0);
    EXPECT_EQ(fast.cover[0], (std::array<int, kCols>{5, 5, 5, 5, 5, 5, 5, 5}));
    EXPECT_EQ(fast.cover[1], (std::array<int, kCols>{5, 5, 5, 5, 5, 5, 5, 5}));
}

}  // namespace
}  // namespace planner::stage1
