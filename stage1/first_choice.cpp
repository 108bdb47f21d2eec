#include "first_choice.h"

#include <bit>

#include "tavrin.h"

namespace planner::stage1 {

std::optional<UsualBoard> usual_board(const MarkedBoard& board) {
    UsualBoard usual;
    for (int c = 1; c <= kColours; ++c) {
        if (board.color[c].size() != 4) return std::nullopt;
        for (int o = 0; o < 4; ++o) {
            const Cell b = board.color[c][o];
            const int i = b.row * kCols + b.col;
            usual.blocks |= bit(i);
            usual.colour[i] = c;
            usual.index[i] = o;
        }
    }
    for (int i = 0; i < kCells; ++i)
        if (board.mp[i / kCols][i % kCols] != kEmpty && !has(usual.blocks, i)) return std::nullopt;
    usual.free = ~usual.blocks;
    return usual;
}

CoverProblem choice_question(const MarkedBoard& board, PartnerChoice choice, int paired) {
    const MarkedGrid mp = marked_grid(board, choice);
    CoverProblem tips;
    for (int i = 0; i < kCells; ++i) {
        const int v = mp[i / kCols][i % kCols];
        if (v == kEmpty) {
            tips.free |= bit(i);
            continue;
        }
        tips.tips |= bit(i);
        const bool merged = v > kColours && v <= kPairValues && colour_of(v) > paired;
        tips.value[i] = merged ? colour_of(v) : v;
    }
    return tips;
}

CoverProblem partner_question(const UsualBoard& board, PartnerChoice choice, int paired) {
    CoverProblem tips{board.free, board.blocks, {}};
    for (Bits t = board.blocks; t != 0; t &= t - 1) {
        const int i = std::countr_zero(t), c = board.colour[i], o = board.index[i];
        const bool anchor_pair = o == 0 || o == choice.partner(c);
        tips.value[i] = c <= paired ? kColours + 2 * c + (anchor_pair ? 0 : 1) : c;
    }
    return tips;
}

void FirstChoiceWithCover::work_on(Budget budget, int first_way) {
    if (frontier_.states_used() == 0) frontier_.set_first_way(first_way);
    while (colour_ < kAnswered && budget.left()) {
        if (usual_ && colour_ > 0 && first_.partner(colour_) == PartnerChoice::kLastPartner) {
            ++colour_;  // the last partner left
            continue;
        }
        const Work before = frontier_.states_used();
        const Answer answer =
            asking_ ? frontier_.resume(budget) : frontier_.start(question(), budget);
        budget = budget.less(frontier_.states_used() - before);
        asking_ = answer == Answer::unknown;
        if (asking_) return;
        if (answer == Answer::found) {
            if (colour_ == kColours) cover_ = frontier_.chains();  // the partners of every colour
            ++colour_;
        } else if (colour_ == 0) {
            none_ = true;
            colour_ = kAnswered;
        } else if (usual_) {  // the attempts with this partner have no cover
            first_ = first_.with_next_partner(colour_);
        } else {
            pass_choices_asked_about();
        }
    }
}

CoverProblem FirstChoiceWithCover::question() const {
    return usual_ ? partner_question(*usual_, first_, colour_)
                  : choice_question(board_, first_, colour_);
}

void FirstChoiceWithCover::pass_choices_asked_about() {
    const int next = first_.attempt_past(colour_);
    if (next == PartnerChoice::kCount) {
        none_ = true;
        colour_ = kAnswered;
        return;
    }
    const PartnerChoice passed = first_;
    first_ = PartnerChoice(next);
    colour_ = 1;
    while (first_.partner(colour_) == passed.partner(colour_)) ++colour_;
}

}  // namespace planner::stage1
