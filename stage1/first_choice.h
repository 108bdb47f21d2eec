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
// values 5 to 9, negative values) the questions are asked the same way: each
// asks whether some choice with the partners of the colours 1 to k found so
// far may have a cover, the choice's own marked grid with each later colour's
// anchor let join any of its possible partners (choice_question). A no rules
// out the choices with those partners, as on the usual form, and a yes is
// sure too (choice_question_is_exact), so the questions go on as on the usual
// form. Without partner_joins a colour's values are merged instead, and a yes
// that is not sure goes on to the next colour too, but the last partner left
// is asked about as well, and when all the partners of a colour are ruled out
// the questions go back to the colour before it, so the choices ruled out are
// always the attempts before one. With every colour paired the question is the attempt's
// own marked grid, and its yes is a cover.
//
// A yes comes with a cover, and a cover of a question shows the partner choice
// it is a cover of: each colour's anchor's chain ends at its partner. The
// later questions about partners that choice has are answered yes by it,
// without a search (known_cover).
//
//   UsualBoard             a board in the usual form, before its partners are chosen
//   usual_board            the board, when it is in the usual form
//   choice_question        whether some partner choice of any board may have a cover
//   choice_question_is_exact  whether its yes is sure
//   choice_covered         the partner choice a cover of a question is a cover of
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
#include "rules.h"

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
// marked grid, each value 5 to 8 whose colour c (the value four below) is after
// paired taken as c. With partner_joins, a later colour with more than four
// blocks has its blocks told apart: its anchor a, its possible partners b (the
// second to fourth) and the blocks past them x, each a value of its own, a
// joining b or a block of code c + 4 (value c now), b joining a, b, x and those
// blocks, x joining b and x; a never joins x.
//
// Why a no is sound: the marked grids of those choices differ only where a
// later colour c has its partner b_k raised from c to c + 4. In the grid of
// choice k the tips of value c + 4 are a, b_k and the blocks of code c + 4 past
// the first, those of value c the other b and the x, and every two of one value
// join in the question too; so a cover of any of those choices is a cover of
// the question. Without partner_joins, or on a colour of four blocks, where a
// joins b and b joins b anyway, the blocks of colour c are simply all of value
// c. On a board in the usual form with no colour paired every value is a
// colour, and the question is partner_question's first.
CoverProblem choice_question(const MarkedBoard& board, PartnerChoice choice, int paired,
                             bool partner_joins);

// Whether a yes of choice_question is sure: with every colour paired, where the
// question is choice's marked grid itself; or with partner_joins. Why: a cover
// of the question joins each later colour's a to exactly one b_k (a joins
// nothing else, and it is the one tip of its value) and pairs the other b and
// the x among themselves, all of them tips to which the grid of choice k gives
// equal values, a and b_k c + 4, the rest c; so it is a cover of that choice,
// whose partners of the colours 1 to paired are choice's. They join nothing
// else but blocks of code c + 4; and where a block of code c + 4 is on the
// board its first block holds c + 8, which no other tip holds for c = 2 to 4,
// and for c = 1 only blocks of code 9 past the first, whose first holds 13,
// which no other tip holds: such a board has no cover, and the question says
// no. Without partner_joins the merged values let a colour's blocks pair in
// ways no choice does (a with x).
bool choice_question_is_exact(int paired, bool partner_joins);

// The partner choice that links, a cover of a question with the partners of
// the colours 1 to paired as asked's, is a cover of: those partners, and for
// each later colour the block its anchor's chain ends at; nothing when that
// block is not one of the colour's possible partners. Why it is a cover of
// that choice's marked grid: the blocks of each later colour c other than the
// anchor and its partner join only each other there (as above: a block of
// code c + 4 leaves no cover), all of them c in that grid, and the anchor and
// its partner c + 4; every other tip joins tips of its own value in the
// question, as in the grid.
std::optional<PartnerChoice> choice_covered(const MarkedBoard& board, PartnerChoice asked,
                                            int paired, const Links& links);

// Whether some partner choice whose partners of the colours 1 to paired are
// choice's has a cover: the blocks as tips, those of the colours 1 to paired in
// the two pairs that choice's partner makes, each pair a value of its own,
// those of the later colours with their colour as value.
CoverProblem partner_question(const UsualBoard& board, PartnerChoice choice, int paired);

// The questions on one board, asked a budget at a time.
class FirstChoiceWithCover {
  public:
    // On board, in the usual form when usual holds it, by the rules of rules
    // (partner_joins, known_cover), building layers in layers, which no other
    // frontier builds in while the questions go on; board and layers outlive
    // the questions.
    FirstChoiceWithCover(const MarkedBoard& board, std::optional<UsualBoard> usual, Rules rules,
                         Frontier::LayerSet& layers)
        : board_(board), usual_(std::move(usual)), rules_(rules), frontier_(layers) {}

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
    // The way to lay the board that looked quickest on the last question answered.
    int first_way() const { return frontier_.first_way(); }
    // Its frontier-based search, for the search of the choice found once every
    // question is answered: its lanes went last through the questions nearest
    // to that choice's marked grid.
    Frontier& frontier() { return frontier_; }
    // A full cover of attempt, when it is the first with one and the last
    // question found that cover; else nothing.
    const Links* cover_of(int attempt) const {
        return colour_ == kAnswered && cover_ && attempt == no_cover_before() ? &*cover_ : nullptr;
    }

  private:
    static constexpr int kAnswered = kColours + 1;  // every question answered
    // The question being asked, and whether its yes is sure.
    CoverProblem question() const;
    bool question_is_exact() const;
    // Some choice with the partners found has a cover, and all of the colour
    // asked about but its last are ruled out: the last has one.
    bool last_partner_left() const;
    // A cover known is of a choice with the partners asked about.
    bool known_cover_answers() const;
    // The question's answer is yes, by links, sure when sure holds: on to the next colour.
    void take_yes(const Links& links, bool sure);
    // The choices with the partners asked about have no cover; on to the
    // first choice after them, asked about from the first colour whose
    // partner changed. No choice has a cover past the last.
    void pass_choices_asked_about();

    const MarkedBoard& board_;
    std::optional<UsualBoard> usual_;  // the board, when in the usual form
    Rules rules_;
    int colour_ = 0;          // the colour asked about, 1..4; 0: whether any choice has a cover
    PartnerChoice first_{0};  // the partners found, the one asked about, the later colours' first
    bool asking_ = false;     // the question is started, its answer unknown
    bool none_ = false;       // no choice has a cover
    // By colour: some choice with the partners of the colours up to it found
    // has a cover (0: some choice at all).
    std::array<bool, kColours + 1> sure_{};
    std::optional<Links> cover_;          // a cover of the choice found, when known
    std::optional<PartnerChoice> known_;  // a choice with a cover known, known_links_
    Links known_links_;
    Frontier frontier_;
};

}  // namespace planner::stage1
