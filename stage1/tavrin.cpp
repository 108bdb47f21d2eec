#include "tavrin.h"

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
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        Grid mp = marked_grid(board, partner_choice(attempt));
        Cover cover = first_cover(mp, options, failed);
        result.nodes += cover.nodes;
        result.any_order_nodes += cover.any_order_nodes;
        result.frontier_states += cover.frontier_states;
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
