// The frontier programme against the literal search: from a state of the search
// (some cells covered, some endpoints joined, a connection being built), the
// literal search finds a full cover exactly when the programme says the tips
// can be joined through the cells left.
#include "frontier.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <bitset>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "corpus.h"
#include "first_choice.h"
#include "grid_text.h"
#include "literal_search.h"

namespace planner::stage1 {
namespace {

constexpr std::int64_t kLiteralBudget = 2000000;

// The marked board of an initial grid text that must be accepted.
MarkedBoard accepted_board(const std::string& text) {
    const BoardAsRead grid = read_initial_grid(text);
    EXPECT_EQ(grid.refusal, "") << text.substr(0, 80);
    return mark_first_blocks(grid);
}

// A state of the literal search and the problem it leaves.
struct SearchPoint {
    literal::SearchState state;
    Cell head;
    int k = 0;
};

// What is left from a state: the uncovered empty cells, and as tips the unjoined
// endpoints and the head.
CoverProblem problem_of(const SearchPoint& p) {
    CoverProblem problem;
    for (int i = 0; i < kCells; ++i) {
        auto [r, c] = cell_at(i);
        const int mp = p.state.mp[r][c];
        if (mp == 0 && p.state.path[r][c] == 0) problem.free |= bit(i);
        if (mp != 0 && !p.state.vis[r][c]) {
            problem.tips |= bit(i);
            problem.value[i] = mp;
        }
    }
    const int head = p.head.row * kCols + p.head.col;
    problem.tips |= bit(head);
    problem.value[head] = p.k;
    return problem;
}

// What is left of a whole marked grid: its empty cells, and its blocks as tips.
CoverProblem grid_problem(const MarkedGrid& mp) {
    CoverProblem problem;
    for (int i = 0; i < kCells; ++i) {
        const int v = mp[i / kCols][i % kCols];
        (v == 0 ? problem.free : problem.tips) |= bit(i);
        problem.value[i] = v;
    }
    return problem;
}

// The frontier programme's answer when there is a cover (or none).
Answer answer(bool cover) {
    return cover ? Answer::found : Answer::none;
}

// The literal search's answer from the state, or nothing when it ran out of budget.
std::optional<bool> literal_answer(SearchPoint p) {
    p.state.node_budget = kLiteralBudget;
    const bool found = literal::resume(p.state, p.head, p.k);
    if (p.state.out_of_budget) return std::nullopt;
    return found;
}

// A state drawn as its top rows (the rows below are covered): '#' a covered
// cell, '.' an uncovered empty cell, a digit an unjoined endpoint with that pair
// value, 'h' the head on an empty cell and 'H' the head on the endpoint that
// opened its connection; k is the head's pair value.
SearchPoint drawn(const std::vector<std::string>& rows, int k) {
    SearchPoint p;
    p.k = k;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c) {
            const char ch = r < static_cast<int>(rows.size()) ? rows[r][c] : '#';
            if (ch == '#') p.state.path[r][c] = 9;
            if (ch >= '1' && ch <= '9') p.state.mp[r][c] = ch - '0';
            if (ch == 'h' || ch == 'H') {
                p.head = {r, c};
                p.state.path[r][c] = k;
            }
            if (ch == 'H') {
                p.state.mp[r][c] = k;
                p.state.vis[r][c] = true;
            }
        }
    return p;
}

// The head's pair value is 1 in every drawing.
struct DrawnCase {
    const char* name;
    std::vector<std::string> rows;
    bool cover;
};

TEST(Frontier, AgreesWithTheLiteralSearchOnDrawnStates) {
    const std::vector<DrawnCase> cases{
        {"head beside its partner, nothing else left", {"H1######"}, true},
        {"a ring of empty cells that no chain reaches",
         {"H1######", "########", "##..####", "##..####"},
         false},
        {"a chain that runs beside itself: along a row and back", {"H.......", "1......."}, true},
        {"the head's chain must end on its own value", {"H..2####"}, false},
        {"three endpoints of one value", {"h..1####", "1...####"}, false},
        {"two chains of one value", {"h..1####", "1..1####"}, true},
        {"chains that would have to cross", {"h.2#####", "...#####", "2.1#####"}, false},
        {"two regions, each with a chain of its own", {"h.1#2..2", "####...."}, true},
        {"an uncovered cell beside no tip nor empty cell",
         {"h1######", "########", "###.####"},
         false},
    };
    Frontier frontier;
    for (const DrawnCase& c : cases) {
        const SearchPoint p = drawn(c.rows, 1);
        std::optional<bool> literal = literal_answer(p);
        ASSERT_TRUE(literal.has_value()) << c.name;
        EXPECT_EQ(*literal, c.cover) << c.name << ": the drawing is wrong";
        EXPECT_EQ(frontier.start(problem_of(p)), answer(c.cover)) << c.name;
    }
}

// Random states with a cover planted in them: self-avoiding walks through a
// random region of a covered board, each walk's ends made endpoints of one value
// (the head on one end of the first), and then, for half of them, one thing
// spoilt: an endpoint given another value, or a cell covered or uncovered.
SearchPoint random_point(std::mt19937& rng) {
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    const int values_of[] = {1, 6, -3};
    SearchPoint p;
    for (auto& row : p.state.path) row.fill(9);
    auto neighbour = [](int i, int dir) { return kSteps[i][dir]; };
    Bits region = bit(pick(kCells));
    for (int size = 4 + pick(22), tries = 0; std::popcount(region) < size && tries < 1000;
         ++tries) {
        Bits rest = region;
        for (int skip = pick(std::popcount(region)); skip > 0; --skip) rest &= rest - 1;
        const int to = neighbour(std::countr_zero(rest), pick(4));
        if (to >= 0) region |= bit(to);
    }
    bool first = true;
    for (Bits left = region; left != 0;) {
        int at = std::countr_zero(left);
        std::vector<int> walk{at};
        left &= ~bit(at);
        for (bool moved = true; moved;) {
            moved = false;
            for (int t = 0, dir = pick(4); t < 4 && !moved; ++t, dir = (dir + 1) % 4) {
                const int to = neighbour(at, dir);
                if (to < 0 || !has(left, to)) continue;
                left &= ~bit(to);
                walk.push_back(at = to);
                moved = true;
            }
        }
        if (walk.size() == 1) continue;  // a cell on its own stays covered
        for (int i : walk) p.state.path[i / kCols][i % kCols] = 0;
        const int v = values_of[pick(3)];
        const int a = walk.front(), b = walk.back();
        p.state.mp[b / kCols][b % kCols] = v;
        if (first) {
            p.k = v;
            p.head = cell_at(a);
            p.state.path[a / kCols][a % kCols] = v;
            if (pick(2) == 0) {
                p.state.mp[a / kCols][a % kCols] = v;
                p.state.vis[a / kCols][a % kCols] = true;
            }
            first = false;
        } else {
            p.state.mp[a / kCols][a % kCols] = v;
        }
    }
    if (first) return random_point(rng);  // no walk of two cells: draw again
    if (pick(2) == 0) {
        const int i = pick(kCells);
        auto [r, c] = cell_at(i);
        if (cell_at(i) == p.head) return p;
        if (p.state.mp[r][c] != 0) {
            p.state.mp[r][c] = values_of[pick(3)];
        } else {
            p.state.path[r][c] = p.state.path[r][c] == 0 ? 9 : 0;
        }
    }
    return p;
}

// True when links are chains that cover problem: they join usable cells only,
// every free cell has two, every tip one, and walking from each tip leads to a
// tip of its value; every free cell is met on the way (no ring).
bool is_cover(const CoverProblem& problem, const Links& links) {
    const Bits usable = problem.free | problem.tips;
    auto linked = [&](int a, int b) {
        if (a > b) std::swap(a, b);
        return ((b - a == 1 ? links.across : links.down) >> a & 1) != 0;
    };
    auto neighbours = [&](int i) {
        std::vector<int> out;
        const int r = i / kCols, c = i % kCols;
        if (c + 1 < kCols && linked(i, i + 1)) out.push_back(i + 1);
        if (c > 0 && linked(i - 1, i)) out.push_back(i - 1);
        if (r + 1 < kRows && linked(i, i + kCols)) out.push_back(i + kCols);
        if (r > 0 && linked(i - kCols, i)) out.push_back(i - kCols);
        return out;
    };
    for (int i = 0; i < kCells; ++i) {
        const std::size_t degree = neighbours(i).size();
        const bool tip = has(problem.tips, i), free = has(problem.free, i);
        if (degree != (tip ? 1u : free ? 2u : 0u)) return false;
        if (!has(usable, i) && degree != 0) return false;
    }
    Bits met = 0;
    for (Bits t = problem.tips; t != 0; t &= t - 1) {
        int at = std::countr_zero(t), from = -1;
        const int start = at;
        do {
            met |= bit(at);
            const std::vector<int> next = neighbours(at);
            const int to = next[0] != from ? next[0] : next[1];
            from = at, at = to;
        } while (!has(problem.tips, at));
        if (problem.value[at] != problem.value[start]) return false;
    }
    return (problem.free & ~met) == 0;
}

TEST(Frontier, AgreesWithTheLiteralSearchOnRandomStates) {
    std::mt19937 rng(13);
    Frontier frontier;
    int decided = 0, covers = 0;
    for (int n = 0; n < 3000; ++n) {
        const SearchPoint p = random_point(rng);
        std::optional<bool> literal = literal_answer(p);
        if (!literal) continue;
        ++decided;
        covers += *literal;
        const CoverProblem problem = problem_of(p);
        ASSERT_EQ(frontier.start(problem), answer(*literal)) << "state " << n;
        if (*literal) {
            EXPECT_TRUE(is_cover(problem, frontier.chains())) << "state " << n;
        }
    }
    // Both answers are met often enough to mean something.
    EXPECT_GT(decided, 2000);
    EXPECT_GT(covers, 500);
    EXPECT_GT(decided - covers, 500);
    RecordProperty("decided", decided);
    RecordProperty("covers", covers);
}

// Tips that join by the pairs of values joined: a drawing of the top rows as
// in DrawnCase, each letter a tip of its own value, and the pairs of letters
// joined.
struct JoinedCase {
    const char* name;
    std::vector<std::string> rows;
    std::vector<std::string> joined;
    bool cover;
};

CoverProblem joined_problem(const JoinedCase& c) {
    CoverProblem problem;
    for (int r = 0; r < static_cast<int>(c.rows.size()); ++r)
        for (int col = 0; col < kCols; ++col) {
            const char ch = c.rows[r][col];
            const int i = r * kCols + col;
            if (ch == '.') problem.free |= bit(i);
            if (ch >= 'a' && ch <= 'z') {
                problem.tips |= bit(i);
                problem.value[i] = ch;
            }
        }
    for (const std::string& pair : c.joined) problem.join(pair[0], pair[1]);
    return problem;
}

// Each case on a fresh programme and on one that went through the case before
// it, which lies on the same cells: the joins, not only the labels, decide
// which of its layers a run may go on from.
TEST(Frontier, JoinsTipsOfTheValuesJoinedAndNoOthers) {
    const std::vector<JoinedCase> cases{
        {"a chain between values joined", {"a..b####"}, {"ab"}, true},
        {"the same values not joined", {"a..b####"}, {}, false},
        {"two loose ends meeting in a free cell, joined", {"#a######", "b.######"}, {"ab"}, true},
        {"the same, not joined", {"#a######", "b.######"}, {}, false},
        {"joins are not passed on: a joins b, b joins x", {"a..x####"}, {"ab", "bx"}, false},
        {"one tip each of a and x, and two of b, which both join",
         {"abx.b###"},
         {"ab", "bx"},
         true},
        {"a value joined to one no tip has", {"a..a####"}, {"ab"}, true},
    };
    Frontier kept;
    for (const JoinedCase& c : cases) {
        const CoverProblem problem = joined_problem(c);
        Frontier fresh;
        EXPECT_EQ(fresh.start(problem), answer(c.cover)) << c.name;
        EXPECT_EQ(kept.start(problem), answer(c.cover)) << c.name << ", after the case before";
    }
}

// The questions about the first partner choice with a cover: with the blocks of
// the first colours paired by some partners and those of the others joined by
// colour alone, there is a cover exactly when some partner choice with those
// partners has one; on generated boards of the usual form, which have a cover
// for some choices and for none.
// A generated board of the usual form, and which of its partner choices have a cover.
struct BoardWithCovers {
    std::string name;
    MarkedBoard board;
    std::bitset<PartnerChoice::kCount> covered;  // the attempts with a cover
};

// Twenty boards with a cover and twenty uniform ones, most of which have none.
const std::vector<BoardWithCovers>& usual_boards() {
    static const std::vector<BoardWithCovers> boards = [] {
        std::vector<BoardWithCovers> all;
        Frontier frontier;
        for (corpus::Kind kind : {corpus::Kind::covered, corpus::Kind::uniform})
            for (int index = 0; index < 20; ++index) {
                BoardWithCovers b;
                b.name = std::string(corpus::kind_name(kind)) + " " + std::to_string(index);
                std::string text;
                append_grid_text(text, corpus::board(kind, index));
                b.board = accepted_board(text);
                for (int attempt = 0; attempt < PartnerChoice::kCount; ++attempt) {
                    const CoverProblem one =
                        grid_problem(marked_grid(b.board, PartnerChoice(attempt)));
                    b.covered[attempt] = frontier.start(one) == Answer::found;
                    if (b.covered[attempt]) {
                        EXPECT_TRUE(is_cover(one, frontier.chains())) << b.name;
                    }
                }
                all.push_back(b);
            }
        return all;
    }();
    return boards;
}

TEST(PartnerQuestions, HaveACoverExactlyWhenSomeChoiceWithThosePartnersHasOne) {
    Frontier frontier;
    int with_cover = 0;
    for (const auto& [name, board, covered] : usual_boards()) {
        const std::optional<UsualBoard> usual = usual_board(board);
        ASSERT_TRUE(usual.has_value()) << name;
        // Colours 1 to paired paired as in attempt prefix * span: a cover
        // exactly when one of the span attempts from there has one (the
        // attempts are numbered by the colours' digits in turn).
        for (int paired = 0; paired <= kColours; ++paired) {
            int prefixes = 1;
            for (int c = 0; c < paired; ++c) prefixes *= 3;
            const int span = PartnerChoice::kCount / prefixes;
            for (int prefix = 0; prefix < prefixes; ++prefix) {
                const PartnerChoice choice(prefix * span);
                bool any = false;
                for (int k = 0; k < span; ++k) any = any || covered[prefix * span + k];
                EXPECT_EQ(frontier.start(partner_question(*usual, choice, paired)), answer(any))
                    << name << ", " << paired << " colours paired as in attempt " << prefix * span;
            }
        }
        // A covered board was made from a path through all cells: some choice has a cover.
        if (name.starts_with("covered")) {
            EXPECT_GT(covered.count(), 0u) << name;
        }
        with_cover += covered.any();
    }
    EXPECT_GT(with_cover, 15);
}

// Asked to the end, the questions skip exactly the attempts before the first
// with a cover, and a cover they hand over is one of that attempt.
TEST(PartnerQuestions, FindTheFirstPartnerChoiceWithACover) {
    for (const auto& [name, board, covered] : usual_boards()) {
        int first = 0;
        while (first < PartnerChoice::kCount && !covered[first]) ++first;
        for (const Rules rules : {Rules::all(), Rules::all().without(Rule::known_cover)}) {
            Frontier::LayerSet layers;
            FirstChoiceWithCover questions(board, usual_board(board), rules, layers);
            questions.work_on(Budget::unlimited(), 0);
            EXPECT_EQ(questions.no_cover_before(), first) << name;
            EXPECT_FALSE(questions.asks_about(first)) << name;
            if (const Links* cover = questions.cover_of(first)) {
                EXPECT_TRUE(
                    is_cover(grid_problem(marked_grid(board, PartnerChoice(first))), *cover))
                    << name;
            }
        }
    }
}

// The usual form: four blocks of each colour and nothing else.
TEST(PartnerQuestions, UsualFormIsFourBlocksOfEachColourAndNothingElse) {
    const std::string four_of_each = "1 1 1 1 2 2 2 2 3 3 3 3 4 4 4 4";
    for (const std::string extra : {"", " 1", " 5", " -1"}) {
        const MarkedBoard board = accepted_board(four_of_each + extra);
        EXPECT_EQ(usual_board(board).has_value(), extra.empty()) << extra;
    }
}

// The questions on any board, with and without partner_joins: a cover of some
// choice with the partners of the colours 1 to k asked about only when one of
// those choices has one, and exactly then where choice_question_is_exact says
// so (always with every colour paired, and on a board in the usual form with
// no colour paired); asked to the end, they skip exactly the attempts before
// the first with a cover, on boards outside the usual form (which have a cover
// for some choices and for none) as on the usual ones, and a cover they hand
// over is one of that attempt.
TEST(PartnerQuestions, OnAnyBoardSayNoOnlyWhereNoChoiceAskedAboutHasACover) {
    Frontier frontier;
    for (const auto& [name, board, covered] : usual_boards()) {
        EXPECT_EQ(frontier.start(choice_question(board, PartnerChoice(0), 0, true)),
                  answer(covered.any()))
            << name;
    }
    int with_cover = 0, without_cover = 0, exact_yes = 0;
    for (int index = 0; index < 400; ++index) {
        const std::string name = "outside " + std::to_string(index);
        std::string text;
        append_grid_text(text, corpus::board(corpus::Kind::outside, index));
        const MarkedBoard board = accepted_board(text);
        std::bitset<PartnerChoice::kCount> covered;
        for (int attempt = 0; attempt < PartnerChoice::kCount; ++attempt)
            covered[attempt] =
                frontier.start(grid_problem(marked_grid(board, PartnerChoice(attempt)))) ==
                Answer::found;
        int first = 0;
        while (first < PartnerChoice::kCount && !covered[first]) ++first;
        for (const bool partner_joins : {true, false}) {
            const std::string asked_so = name + (partner_joins ? "" : ", without partner joins");
            for (int paired = 0; paired <= kColours; ++paired) {
                const int span = PartnerChoice(0).attempt_past(paired);
                const bool exact = choice_question_is_exact(paired, partner_joins);
                for (int from = 0; from < PartnerChoice::kCount; from += span) {
                    bool any = false;
                    for (int k = 0; k < span; ++k) any = any || covered[from + k];
                    const Answer asked = frontier.start(
                        choice_question(board, PartnerChoice(from), paired, partner_joins));
                    if (any || exact) {
                        EXPECT_EQ(asked, answer(any)) << asked_so << ", " << paired
                                                      << " colours paired as in attempt " << from;
                    }
                    exact_yes += exact && any && paired < kColours;
                }
            }
            for (const Rules rules : {Rules::all(), Rules::all().without(Rule::known_cover)}) {
                Frontier::LayerSet layers;
                FirstChoiceWithCover questions(
                    board, usual_board(board),
                    partner_joins ? rules : rules.without(Rule::partner_joins), layers);
                questions.work_on(Budget::unlimited(), 0);
                EXPECT_EQ(questions.no_cover_before(), first) << asked_so;
                if (const Links* cover = questions.cover_of(first)) {
                    EXPECT_TRUE(
                        is_cover(grid_problem(marked_grid(board, PartnerChoice(first))), *cover))
                        << asked_so;
                }
            }
        }
        with_cover += covered.any();
        without_cover += covered.none();
    }
    EXPECT_GT(with_cover, 0);
    EXPECT_GT(without_cover, 0);
    EXPECT_GT(exact_yes, 0);
}

// The bytes of a file.
std::string file_text(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The partner choices of a hard board asked one after another of one work,
// which goes on from the layers its last run shares with the new problem: the
// same answers as a fresh work's, and covers that are covers.
TEST(Frontier, AnswersAsAFreshWorkDoesWhenItGoesOnFromEarlierLayers) {
    Frontier kept;
    for (const auto& entry : std::filesystem::directory_iterator(PLANNER_SLOW_FIXTURES)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("hunt-", 0) != 0) continue;
        const MarkedBoard board = accepted_board(file_text(entry.path()));
        for (int attempt = 0; attempt < 81; attempt += 1 + attempt % 4) {
            const CoverProblem problem = grid_problem(marked_grid(board, PartnerChoice(attempt)));
            Frontier fresh;
            const Answer answer = kept.start(problem);
            EXPECT_EQ(answer, fresh.start(problem)) << name << ", attempt " << attempt;
            if (answer == Answer::found) {
                EXPECT_TRUE(is_cover(problem, kept.chains())) << name << ", attempt " << attempt;
            }
        }
    }
}

// A run stopped again and again by a small budget and resumed each time to the
// end: the answer, the cover and the states used of one run without a budget,
// over the partner choices of the hunted boards asked one after another of the
// same programme.
TEST(Frontier, ResumedToTheEndAnswersAsOneRunWithoutABudget) {
    constexpr Budget kSmallBudget(2000);
    Frontier whole, in_steps;
    int resumed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(PLANNER_SLOW_FIXTURES)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("hunt-", 0) != 0) continue;
        const MarkedBoard board = accepted_board(file_text(entry.path()));
        for (int attempt = 0; attempt < 81; attempt += 7) {
            const CoverProblem problem = grid_problem(marked_grid(board, PartnerChoice(attempt)));
            const Answer answer = whole.start(problem);
            Answer so_far = in_steps.start(problem, kSmallBudget);
            for (; so_far == Answer::unknown; ++resumed) so_far = in_steps.resume(kSmallBudget);
            ASSERT_EQ(so_far, answer) << name << ", attempt " << attempt;
            EXPECT_EQ(in_steps.answer(), answer) << name << ", attempt " << attempt;
            if (answer == Answer::found) {
                EXPECT_EQ(in_steps.chains(), whole.chains()) << name << ", attempt " << attempt;
            }
            EXPECT_EQ(in_steps.states_used(), whole.states_used())
                << name << ", attempt " << attempt;
            EXPECT_EQ(in_steps.first_way(), whole.first_way()) << name << ", attempt " << attempt;
        }
    }
    EXPECT_GT(resumed, 100);
    RecordProperty("resumed", resumed);
}

// The cell that cell i becomes when the board is turned or mirrored: way bit 0
// swaps rows and columns, bit 1 mirrors the rows, bit 2 the columns.
int turned(int i, int way) {
    int row = i / kCols, col = i % kCols;
    if ((way & 1) != 0) std::swap(row, col);
    if ((way & 2) != 0) row = kRows - 1 - row;
    if ((way & 4) != 0) col = kCols - 1 - col;
    return row * kCols + col;
}

Bits turned(Bits cells, int way) {
    Bits out = 0;
    for (int i = 0; i < kCells; ++i)
        if (has(cells, i)) out |= bit(turned(i, way));
    return out;
}

// The boards once found hard: the programme meets many states on them, so it
// lays them in all its ways; turned or mirrored, a board keeps its answers.
TEST(Frontier, KeepsItsAnswersOnHardBoardsTurnedAndMirrored) {
    Frontier frontier;
    for (const auto& entry : std::filesystem::directory_iterator(PLANNER_SLOW_FIXTURES)) {
        const BoardAsRead grid = read_initial_grid(file_text(entry.path()));
        if (!grid.refusal.empty()) continue;
        const MarkedBoard board = mark_first_blocks(grid);
        const std::string name = entry.path().filename().string();
        for (int attempt : {0, 40, 80}) {
            const CoverProblem problem = grid_problem(marked_grid(board, PartnerChoice(attempt)));
            const Answer answer = frontier.start(problem);
            for (int way = 1; way < 8; ++way) {
                CoverProblem image{turned(problem.free, way), turned(problem.tips, way), {}};
                for (int i = 0; i < kCells; ++i) image.value[turned(i, way)] = problem.value[i];
                EXPECT_EQ(frontier.start(image), answer)
                    << name << ", attempt " << attempt << ", way " << way;
            }
        }
    }
}

}  // namespace
}  // namespace planner::stage1
