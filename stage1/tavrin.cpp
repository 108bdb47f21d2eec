#include "tavrin.h"

#include <optional>

#include "frontier.h"
#include "grid_text.h"
#include "int_read.h"

namespace planner::stage1 {
namespace {

constexpr int kAttempts = 81;  // partner choices: three per colour

const char* const kColourNames[kColours + 1] = {"", "blue", "red", "green", "yellow"};

std::string at_cell(int row, int col) {
    return row_and_column(row, col) + ": ";
}

// A number as the user wrote it, cut short when it is long.
std::string as_written(std::string_view number) {
    constexpr std::size_t kShown = 24;
    return number.size() <= kShown ? std::string(number)
                                   : std::string(number.substr(0, kShown)) + "...";
}

// The blocks of a board in the usual form (four of each colour and nothing else)
// before its partners are chosen; nothing for any other board.
std::optional<PartnerProblem> partner_problem(const MarkedBoard& board) {
    PartnerProblem problem;
    for (int c = 1; c <= kColours; ++c) {
        if (board.color[c].size() != 4) return std::nullopt;
        for (int o = 0; o < 4; ++o) {
            const Cell b = board.color[c][o];
            const int i = b.row * kCols + b.col;
            problem.blocks |= std::uint64_t{1} << i;
            problem.colour[i] = c - 1;
            problem.occurrence[i] = o;
        }
    }
    for (int i = 0; i < kCells; ++i)
        if (board.mp[i / kCols][i % kCols] != kEmpty && (problem.blocks >> i & 1) == 0)
            return std::nullopt;
    problem.free = ~problem.blocks;
    return problem;
}

// Shows the checking hook the opening state of an attempt the frontier
// programme found without a cover.
void report_skipped(const Grid& mp, const Options& options) {
    if (!options.check_cut) return;
    int start = 0;
    while (mp[start / kCols][start % kCols] == kEmpty) ++start;
    const Cell head = cell_at(start);
    Grid path{};
    path[head.row][head.col] = mp[head.row][head.col];
    options.check_cut({mp, path, head, mp[head.row][head.col], "frontier"});
}

}  // namespace

std::string read_initial_grid(std::string_view text, MarkedBoard& board) {
    board = MarkedBoard{};
    IntReader reader(strip_byte_order_mark(text));
    for (int i = 0; i < kCells; ++i) {
        auto [row, col] = cell_at(i);
        int v = 0;
        ReadStatus status = reader.read(v);
        if (status == ReadStatus::end_of_input) break;  // trailing cells may be left off
        if (status == ReadStatus::not_a_number)
            return at_cell(row, col) + "expected a number, found " + quoted(reader.last_text());
        if (v > kMaxCode)
            return at_cell(row, col) + "value " + as_written(reader.last_number()) + " is above " +
                   std::to_string(kMaxCode);
        board.mp[row][col] = v;
        if (v > 0) {
            board.color[v].push_back({row, col});
            if (board.color[v].size() == 1) board.mp[row][col] = v + kAnchorRaise;
        }
    }
    for (int c = 1; c <= kColours; ++c) {
        auto count = board.color[c].size();
        if (count < 4)
            return "colour " + std::to_string(c) + " (" + kColourNames[c] + ") has " +
                   std::to_string(count) + (count == 1 ? " block" : " blocks") +
                   "; every colour 1 to 4 needs four";
    }
    return "";
}

PartnerChoice partner_choice(int attempt) {
    PartnerChoice choice{};
    for (int c = kColours - 1; c >= 0; --c) {
        choice[c] = 2 + attempt % 3;
        attempt /= 3;
    }
    return choice;
}

Grid marked_grid(const MarkedBoard& board, const PartnerChoice& choice) {
    Grid mp = board.mp;
    for (int c = 1; c <= kColours; ++c) {
        Cell partner = board.color[c][choice[c - 1] - 1];
        mp[partner.row][partner.col] += kAnchorRaise;
    }
    return mp;
}

Result solve(const MarkedBoard& board, const Options& options) {
    Result result;
    FailedStates failed;
    // Once a search needed the frontier programme, the board is a hard one: the
    // programme may then decide which of the later choices have a cover at all,
    // all in one go, on a board in the usual form. That costs more the more
    // choices have one, so after each attempt it goes on only until it has
    // spent as much as the searches since the first that needed it (a state of
    // the search in any order counting as two of the programme): the two ways
    // together cost at most about twice what the cheaper one needs.
    const std::optional<PartnerProblem> problem =
        options.frontier ? partner_problem(board) : std::nullopt;
    std::optional<PartnerChoices> with_cover;
    std::int64_t searched = 0;  // what the searches spent, in frontier states
    FrontierWork work;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        Grid mp = marked_grid(board, partner_choice(attempt));
        if (with_cover && !(*with_cover)[static_cast<std::size_t>(attempt)]) {
            report_skipped(mp, options);
            continue;
        }
        Cover cover = first_cover(mp, options, failed);
        result.nodes += cover.nodes;
        result.any_order_nodes += cover.any_order_nodes;
        result.frontier_states += cover.frontier_states;
        if (searched > 0 || cover.frontier_states > 0)
            searched += cover.frontier_states + 2 * cover.any_order_nodes;
        if (problem && !cover.found && !with_cover && searched > work.states_seen) {
            const std::int64_t before = work.states_seen;
            with_cover = partner_choices_with_cover(*problem, searched - before, before > 0, work);
            result.frontier_states += work.states_seen - before;
        }
        if (cover.found) {
            result.found = true;
            result.attempt = attempt;
            result.marked = mp;
            result.cover = cover.path;
            break;
        }
    }
    return result;
}

std::string format_result(const Result& result) {
    if (!result.found) return std::string("No solution.") + kLineEnd;
    std::string out;
    append_grid_text(out, result.marked);
    out += kLineEnd;
    append_grid_text(out, result.cover);
    out += kLineEnd;
    return out;
}

StageOutput process(std::string_view input) {
    MarkedBoard board;
    StageOutput out;
    out.error = read_initial_grid(input, board);
    if (out.error.empty()) out.bytes = format_result(solve(board));
    return out;
}

}  // namespace planner::stage1
