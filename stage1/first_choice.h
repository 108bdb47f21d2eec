// The first partner choice with a cover on a board in the usual form, found by
// the frontier-based search one yes-or-no question at a time, where searching the
// attempts one after another would show each of them without a cover first.
//
// A cover of some choice joins the four blocks of each colour in two pairs, and
// any two pairs of one colour are the pairs of exactly one partner. So, with
// the blocks of some colours paired by a choice's partners and those of the
// others joined by colour alone, there is a cover exactly when some choice with
// those partners has one. The questions: first whether any choice has a cover,
// no colour paired; then, colour by colour in the order of the attempt
// number's digits, whether one has with that colour's least partner not ruled
// out yet (the colours before it paired as found), a no ruling that partner
// out. The last partner left needs no question: some choice with the partners
// found so far has a cover. So at most nine questions find the first choice
// with a cover, each about as hard as one attempt.
//
// On a board outside the usual form (a colour with more than four blocks,
// values 5 to 9, negative values) the questions are asked the same way, but
// only a no is sure: each asks whether some choice with the partners of the
// colours 1 to k found so far may have a cover, the choice's own marked grid
// with the later colours' values merged (choice_question). A no rules out the
// choices with those partners, as on the usual form; a yes goes on to the next
// colour, and only with every colour paired, where the question is the
// attempt's own marked grid, is a yes a cover. When all the partners of a
// colour are ruled out the questions go back to the colour before it, so the
// choices ruled out are always the attempts before one.
//
//   UsualBoard             a board in the usual form, before its partners are chosen
//   usual_board            the board, when it is in the usual form
//   choice_question        whether some partner choice of any board may have a cover
//   partner_question       the problem a question asks on a board in the usual form
//   FirstChoiceWithCover   the questions on one board, asked a budget at a time
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <utility>

#include "bits.h"
#include "budget.h"
#include "frontier.h"
#include "marked_board.h"
#include "partner_choice.h"

namespace planner::stage1 {

// A board in the usual form (four blocks of each colour and nothing else)
// before its partners are chosen.
struct UsualBoard {
    Bits free = 0;                     // the empty cells
    Bits blocks = 0;                   // the sixteen blocks
    std::array<int, kCells> colour{};  // the colour of each block, 1..4
    std::array<int, kCells> index{};   // its index among its colour's blocks in reading order
};

// The board, when it is in the usual form.
std::optional<UsualBoard> usual_board(const MarkedBoard& board);

// Whether some partner choice whose partners of the colours 1 to paired are
// choice's may have a cover, on any board: the tips and values of choice's
// marked grid, each value 5 to 8 whose colour (the value four below) is after
// paired taken as that colour. Why a no is sound: the marked grids of those
// choices differ only where a later colour c has its partner raised from c to
// c + 4, so with c + 4 taken as c they are all one problem, and a cover of any
// of them joins tips of equal values, which stay equal. A yes is sure only
// with every colour paired, where the question is choice's marked grid itself:
// off the usual form the merged values let a colour's blocks pair in ways no
// choice does, and a block of code c + 4 join any block of colour c. On a board
// in the usual form with no colour paired every value is a colour, and the
// question is partner_question's first.
CoverProblem choice_question(const MarkedBoard& board, PartnerChoice choice, int paired);

// Whether some partner choice whose partners of the colours 1 to paired are
// choice's has a cover: the blocks as tips, those of the colours 1 to paired in
// the two pairs that choice's partner makes, each pair a value of its own,
// those of the later colours with their colour as value.
CoverProblem partner_question(const UsualBoard& board, PartnerChoice choice, int paired);

// The questions on one board, asked a budget at a time.
class FirstChoiceWithCover {
  public:
    // On board, in the usual form when usual holds it; board outlives the questions.
    FirstChoiceWithCover(const MarkedBoard& board, std::optional<UsualBoard> usual)
        : board_(board), usual_(std::move(usual)) {}

    // Goes on with the questions for at most about budget more work; the
    // first lays the board first as searches on it found quickest (first_way).
    void work_on(Budget budget, int first_way);
    // The attempts before this one have no cover: the attempt of the partners
    // found and the one asked about, the later colours' first;
    // PartnerChoice::kCount when no choice has one.
    int no_cover_before() const { return none_ ? PartnerChoice::kCount : first_.attempt(); }
    // Whether the question being asked is whether attempt has a cover: the
    // partners of every colour but the last found, and the last's asked about.
    bool asks_about(int attempt) const {
        return colour_ == kColours && attempt == no_cover_before();
    }
    // The work it has spent: the states it has gone through.
    Work spent() const { return frontier_.states_used(); }
    // A full cover of attempt, when it is the first with one and the last
    // question found that cover; else nothing.
    const Links* cover_of(int attempt) const {
        return colour_ == kAnswered && cover_ && attempt == no_cover_before() ? &*cover_ : nullptr;
    }

  private:
    static constexpr int kAnswered = kColours + 1;  // every question answered
    // The question being asked.
    CoverProblem question() const;
    // Off the usual form: the choices with the partners asked about have no
    // cover; on to the first choice after them, asked about from the first
    // colour whose partner changed. No choice has a cover past the last.
    void pass_choices_asked_about();

    const MarkedBoard& board_;
    std::optional<UsualBoard> usual_;  // the board, when in the usual form
    int colour_ = 0;          // the colour asked about, 1..4; 0: whether any choice has a cover
    PartnerChoice first_{0};  // the partners found, the one asked about, the later colours' first
    bool asking_ = false;     // the question is started, its answer unknown
    bool none_ = false;       // no choice has a cover
    std::optional<Links> cover_;  // what the question about the last colour found
    Frontier frontier_;
};

}  // namespace planner::stage1
