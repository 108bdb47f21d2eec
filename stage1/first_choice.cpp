/*
 * Turns partner choices into problems of tips and free cells and searches them until the first
 * choice with a cover is known. work_on drives this: it settles the question for colour_ from a
 * known cover, by elimination or by a search, then a yes moves colour_ on and a no moves first_
 * on. Neither changes while a search is unfinished, so the next call resumes the same question. A
 * cover found is read back into the choice it belongs to, which may settle later questions.
 */
#include "first_choice.h"

#include <bit>
#include <utility>

#include "tavrin.h"

namespace planner::stage1 {

std::optional<UsualBoard> usual_board(const MarkedBoard& board) {
    UsualBoard usual;
    for (int c = 1; c <= kColours; ++c) {
        if (board.color[c].size() != 4) return std::nullopt;
        for (int o = 0; o < 4; ++o) {
            const Cell b = board.color[c][o];
            const int i = cell_index(b);
            usual.blocks |= bit(i);
            usual.colour[i] = c;
            usual.index[i] = o;
        }
    }
    // Four blocks in each colour's list do not rule out a block of some other value, so the grid
    // itself is checked too.
    for (int i = 0; i < kCells; ++i)
        if (board.mp[i / kCols][i % kCols] != kEmpty && !has(usual.blocks, i)) return std::nullopt;
    usual.free = ~usual.blocks;
    return usual;
}

namespace {

// The values that tell the blocks of a colour apart in a question: above every
// value of a marked grid (a code raised by at most two anchor raises).
constexpr int kToldApart = kMaxCode + 2 * kAnchorRaise + 1;
// Each colour owns three consecutive values: colour 1 has kToldApart + 3 to + 5 and colour 2
// starts at + 6, so no two colours share one.
constexpr int anchor_value(int colour) {
    return kToldApart + 3 * colour;
}
constexpr int partners_value(int colour) {
    return anchor_value(colour) + 1;
}
constexpr int beyond_value(int colour) {
    return anchor_value(colour) + 2;
}

// The cell where the chain of links that starts at tip from ends.
int chain_end(const Links& links, int from) {
    // The walk never steps back to before. It relies on from having at most one link and on the
    // chain not looping; a tip without links is its own end.
    for (int at = from, before = -1;;) {
        int next = -1;
        for (Bits n = kNeighbours[at]; n != 0 && next < 0; n &= n - 1) {
            const int to = std::countr_zero(n);
            if (to != before && has_link(links, at, to)) next = to;
        }
        if (next < 0) return at;
        before = std::exchange(at, next);
    }
}

}  // namespace

CoverProblem choice_question(const MarkedBoard& board, PartnerChoice choice, int paired,
                             bool partner_joins) {
    const MarkedGrid mp = marked_grid(board, choice);
    CoverProblem tips;
    for (int i = 0; i < kCells; ++i) {
        const int v = mp[i / kCols][i % kCols];
        if (v == kEmpty) {
            tips.free |= bit(i);
            continue;
        }
        tips.tips |= bit(i);
        // With paired 2, a 7 (colour 3) becomes 3, while a 6 (colour 2) stays 6.
        const bool merged = v > kColours && v <= kPairValues && colour_of(v) > paired;
        tips.value[i] = merged ? colour_of(v) : v;
    }
    if (!partner_joins) return tips;
    for (int c = paired + 1; c <= kColours; ++c) {
        const std::vector<Cell>& blocks = board.color[c];
        if (blocks.size() <= 4) continue;
        tips.value[cell_index(blocks[0])] = anchor_value(c);
        for (std::size_t o = 1; o < blocks.size(); ++o)
            tips.value[cell_index(blocks[o])] = o < 4 ? partners_value(c) : beyond_value(c);
        // The anchor is not joined to the blocks beyond, so its chain cannot end at one of them,
        // which no choice could make its partner.
        tips.join(anchor_value(c), partners_value(c));
        tips.join(anchor_value(c), c);
        tips.join(partners_value(c), beyond_value(c));
        tips.join(partners_value(c), c);
    }
    return tips;
}

bool choice_question_is_exact(int paired, bool partner_joins) {
    return paired == kColours || partner_joins;
}

std::optional<PartnerChoice> choice_covered(const MarkedBoard& board, PartnerChoice asked,
                                            int paired, const Links& links) {
    PartnerChoice covered = asked;
    for (int c = paired + 1; c <= kColours; ++c) {
        const std::vector<Cell>& blocks = board.color[c];
        // Block 0 is the anchor, so a chain ending at blocks[2] means partner 2. The loop below
        // may read up to blocks[kLastPartner], so each later colour needs that many blocks after
        // its anchor.
        const int end = chain_end(links, cell_index(blocks[0]));
        int partner = 1;
        while (partner <= PartnerChoice::kLastPartner && cell_index(blocks[partner]) != end)
            ++partner;
        if (partner > PartnerChoice::kLastPartner) return std::nullopt;
        covered = covered.with_partner(c, partner);
    }
    return covered;
}

CoverProblem partner_question(const UsualBoard& board, PartnerChoice choice, int paired) {
    CoverProblem tips{board.free, board.blocks, {}};
    for (Bits t = board.blocks; t != 0; t &= t - 1) {
        const int i = std::countr_zero(t), c = board.colour[i], o = board.index[i];
        const bool anchor_pair = o == 0 || o == choice.partner(c);
        // Paired colours get values above every colour: colour 1 has 6 and 7, colour 4 has 12 and
        // 13, so its two pairs cannot mix.
        tips.value[i] = c <= paired ? kColours + 2 * c + (anchor_pair ? 0 : 1) : c;
    }
    return tips;
}

void FirstChoiceWithCover::work_on(Budget budget, int first_way) {
    if (frontier_.states_used() == 0) frontier_.set_first_way(first_way);
    while (colour_ < kAnswered && budget.left()) {
        // take_yes leaves known_links_ alone here, though it is passed by reference, because the
        // known cover already answers.
        if (known_cover_answers()) {
            take_yes(known_links_, true);
            continue;
        }
        // Settled without a search, so for the last colour cover_ stays empty and cover_of gives
        // nothing.
        if (last_partner_left()) {
            sure_[colour_++] = true;
            continue;
        }
        const Work before = frontier_.states_used();
        const Answer answer =
            asking_ ? frontier_.resume(budget) : frontier_.start(question(), budget);
        budget = budget.less(frontier_.states_used() - before);
        asking_ = answer == Answer::unknown;
        if (asking_) return;
        if (answer == Answer::found) {
            take_yes(frontier_.chains(), question_is_exact());
        } else if (colour_ == 0) {
            none_ = true;
            colour_ = kAnswered;
        } else {
            pass_choices_asked_about();
        }
    }
}

CoverProblem FirstChoiceWithCover::question() const {
    return usual_ ? partner_question(*usual_, first_, colour_)
                  : choice_question(board_, first_, colour_, rules_.has(Rule::partner_joins));
}

bool FirstChoiceWithCover::question_is_exact() const {
    return usual_ || choice_question_is_exact(colour_, rules_.has(Rule::partner_joins));
}

bool FirstChoiceWithCover::last_partner_left() const {
    return colour_ > 0 && sure_[colour_ - 1] &&
           first_.partner(colour_) == PartnerChoice::kLastPartner;
}

bool FirstChoiceWithCover::known_cover_answers() const {
    // Equal attempts past colour_ mean equal partners for the colours 1 to colour_; later colours
    // may differ.
    return known_ && known_->attempt_past(colour_) == first_.attempt_past(colour_);
}

// Why a known cover answers: it is a cover of the marked grid of known_, a
// choice with the partners asked about, so some such choice has one; and so
// is a yes sure whose cover choice_covered finds the choice of.
void FirstChoiceWithCover::take_yes(const Links& links, bool sure) {
    if (colour_ == kColours) cover_ = links;  // the partners of every colour: a cover of first_
    if (rules_.has(Rule::known_cover) && !known_cover_answers()) {
        if (const std::optional<PartnerChoice> covered =
                choice_covered(board_, first_, colour_, links)) {
            known_ = covered;
            known_links_ = links;
            sure = true;
        }
    }
    sure_[colour_++] = sure;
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
    // After partners 1, 3 fail, the next choice starts 2, 1, so colour_ returns to 1; after 1, 1
    // it stays 2. The partners before colour_ are unchanged, so sure_[colour_ - 1] still holds.
    colour_ = 1;
    while (first_.partner(colour_) == passed.partner(colour_)) ++colour_;
}

}  // namespace planner::stage1
