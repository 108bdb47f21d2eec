#include "tavrin.h"

#include <algorithm>
#include <bit>
#include <optional>

#include "chain_files.h"
#include "first_choice.h"
#include "frontier.h"
#include "grid_text.h"
#include "int_read.h"

namespace planner::stage1 {
namespace {

std::string at_line(Language lang, std::size_t line) {
    return say(lang, Text::at_line, {std::to_string(line)});
}

// A number as the user wrote it, cut short when it is long.
std::string as_written(std::string_view number) {
    constexpr std::size_t kShown = 24;
    return number.size() <= kShown ? std::string(number)
                                   : std::string(number.substr(0, kShown)) + "...";
}

// True when text starts with a mark put between numbers where spaces belong: a
// comma, semicolon, colon, full stop, bar or slash, or a Chinese comma,
// enumeration comma, semicolon or colon (in UTF-8 or in GBK).
bool starts_with_separator(std::string_view text) {
    static constexpr std::string_view kWideMarks[] = {
        "，", "、", "；", "：", "\xa3\xac", "\xa1\xa2", "\xa3\xbb", "\xa3\xba"};
    if (!text.empty() && std::string_view(",;:.|/\\").find(text[0]) != std::string_view::npos)
        return true;
    for (std::string_view mark : kWideMarks)
        if (text.starts_with(mark)) return true;
    return false;
}

// What is wrong with a value above 9 as written: the cells of a row written
// without spaces between them (digits 0 to 4 only, no sign), or a value too large.
std::string value_above_message(Language lang, Cell c, std::string_view number) {
    if (number.find_first_not_of("01234") == std::string_view::npos)
        return say(lang, Text::digits_run_together,
                   {at_cell(lang, c), as_written(number), std::to_string(number.size())});
    return say(lang, Text::value_above, {at_cell(lang, c), as_written(number)});
}

// The line (from 1) of offsets into a text, asked in increasing order; LF,
// CR LF and a lone CR each end a line.
class LineCounter {
  public:
    explicit LineCounter(std::string_view text) : text_(text) {}

    std::size_t line_at(std::size_t offset) {
        for (; pos_ < offset; ++pos_) {
            bool lone_cr =
                text_[pos_] == '\r' && (pos_ + 1 == text_.size() || text_[pos_ + 1] != '\n');
            if (text_[pos_] == '\n' || lone_cr) ++line_;
        }
        return line_;
    }

  private:
    std::string_view text_;
    std::size_t pos_ = 0;
    std::size_t line_ = 1;
};

// The offset at which the value that the reader took last starts.
std::size_t value_start(const IntReader& reader) {
    return reader.position() - reader.last_number().size();
}

// The rows of a file laid out in rows that do not hold 8 values. A file with
// all its values on one line, or one value a line, is laid out in no rows.
void row_warnings(const std::vector<std::size_t>& per_line, Language lang,
                  std::vector<std::string>& warnings) {
    const auto lines_with_values =
        std::count_if(per_line.begin(), per_line.end(), [](std::size_t n) { return n > 0; });
    if (lines_with_values < 2 || *std::max_element(per_line.begin(), per_line.end()) < 2) return;
    for (std::size_t n = 0; n < per_line.size(); ++n) {
        if (per_line[n] > 0 && per_line[n] != kCols)
            warnings.push_back(
                say(lang, Text::row_length, {at_line(lang, n + 1), values(lang, per_line[n])}));
    }
}

// Shows the checking hook the opening state of an attempt the frontier
// programme found without a cover, by the rule that skipped it.
void report_skipped(const MarkedGrid& mp, const Options& options, Rule rule) {
    if (!options.check_cut) return;
    int start = 0;
    while (mp[start / kCols][start % kCols] == kEmpty) ++start;
    const Cell head = cell_at(start);
    CoverGrid path{};
    path[head] = mp[head];
    options.check_cut({mp, path, head, mp[head], rule});
}

}  // namespace

BoardAsRead read_initial_grid(std::string_view text, Language lang) {
    BoardAsRead board;
    auto refuse = [&](std::string message) {
        board.refusal = std::move(message);
        board.warnings.clear();
        return board;
    };
    const std::string_view body = strip_byte_order_mark(text);
    IntReader reader(body);
    LineCounter lines(body);
    std::vector<std::size_t> per_line;  // per_line[n]: the values on line n + 1
    auto count_on = [&](std::size_t line) {
        if (per_line.size() < line) per_line.resize(line);
        ++per_line[line - 1];
    };
    std::size_t line = 0;  // the line of the last value read
    int values_read = 0;
    for (; values_read < kCells; ++values_read) {
        const Cell c = cell_at(values_read);
        int v = 0;
        const ReadStatus status = reader.read(v);
        if (status == ReadStatus::end_of_input) break;  // trailing cells may be left off
        if (status == ReadStatus::not_a_number) {
            board.at_fault = c;
            std::string message =
                say(lang, Text::not_a_number, {at_cell(lang, c), quoted(reader.last_text(), lang)});
            if (starts_with_separator(reader.last_text()))
                message += text_of(lang, Text::separator_hint);
            return refuse(message);
        }
        if (v > kMaxCode) {
            board.at_fault = c;
            return refuse(value_above_message(lang, c, reader.last_number()));
        }
        board.codes[c] = v;
        if (v > 0) board.color[v].push_back(c);
        count_on(line = lines.line_at(value_start(reader)));
        if (v < 0 || v > kColours)
            board.warnings.push_back(say(lang, Text::not_a_colour,
                                         {at_cell(lang, c), as_written(reader.last_number())}));
    }
    for (int colour = 1; colour <= kColours; ++colour) {
        const auto count = board.color[colour].size();
        if (count >= 4) continue;
        if (values_read == 0) return refuse(say(lang, Text::no_values));
        // The same arguments for both: ends_early names the values read too.
        return refuse(say(lang, values_read < kCells ? Text::ends_early : Text::too_few_blocks,
                          {std::to_string(colour), colour_name(lang, colour), blocks(lang, count),
                           std::to_string(values_read)}));
    }
    for (int colour = 1; colour <= kColours; ++colour) {
        const std::vector<Cell>& found = board.color[colour];
        if (found.size() > 4)
            board.warnings.push_back(say(lang, Text::fifth_block,
                                         {at_cell(lang, found[4]), std::to_string(colour),
                                          colour_name(lang, colour), blocks(lang, found.size())}));
    }
    const std::size_t more = reader.rest().find_first_not_of(" \t\n\v\f\r");
    std::string after_board;
    if (values_read == kCells && more != std::string_view::npos) {
        after_board =
            say(lang, Text::after_board, {at_line(lang, lines.line_at(reader.position() + more))});
        // Values after the board on the line of its last value belong to that line's row.
        int v = 0;
        for (IntReader rest = reader;
             rest.read(v) == ReadStatus::ok && lines.line_at(value_start(rest)) == line;)
            count_on(line);
    }
    row_warnings(per_line, lang, board.warnings);
    if (!after_board.empty()) board.warnings.push_back(after_board);
    return board;
}

MarkedBoard mark_first_blocks(const BoardAsRead& board) {
    // The one place a grid changes kind: the codes as written become pair values.
    MarkedBoard marked{MarkedGrid{board.codes.cells}, board.color};
    for (const std::vector<Cell>& blocks : marked.color)
        if (!blocks.empty()) marked.mp[blocks[0]] += kAnchorRaise;
    return marked;
}

MarkedGrid marked_grid(const MarkedBoard& board, PartnerChoice choice) {
    MarkedGrid mp = board.mp;
    for (int c = 1; c <= kColours; ++c) {
        // Kept: the output's bytes depend on it. Only a colour's second to fourth
        // blocks are ever partners: a fifth block keeps its colour code as its
        // pair value, and such a board has no cover.
        const Cell partner = board.color[c][choice.partner(c)];
        mp[partner] += kAnchorRaise;
    }
    return mp;
}

namespace {

// The attempts of one board in trial order and, once the board turns out hard,
// the questions that find the first partner choice with a cover (first_choice.h)
// so that the attempts before it are skipped.
//
// A board is hard once a search needed the frontier-based search, or the
// searches spent kLongSearches. The questions then go on after each attempt
// only until they have spent as much as all the searches, so they cost at most
// about as much as the searches they save. The
// searches of a hard board go to the frontier-based search at once where a
// connection opens.
class Attempts {
  public:
    Attempts(const MarkedBoard& board, const Options& options)
        : board_(board), options_(options), usual_(usual_board(board)) {
        const Rule asks = skipping_rule();
        if (options.rules.has(Rule::frontier) && options.rules.has(asks))
            questions_.emplace(board, usual_);
    }

    // Tries the attempts in order until one has a cover.
    Result run() {
        for (int attempt = 0; attempt < PartnerChoice::kCount; ++attempt) {
            const MarkedGrid mp = marked_grid(board_, PartnerChoice(attempt));
            answer_question_about(attempt);
            if (skipped(attempt)) {
                report_skipped(mp, options_, skipping_rule());
                continue;
            }
            if (search(attempt, mp)) break;
            catch_up_questions();
        }
        return result_;
    }

  private:
    // The rule by which the questions skip attempts: on a board in the usual
    // form each question is exact, as the frontier-based search is; off it the
    // questions that merge values (choice_question) skip attempts by their noes.
    Rule skipping_rule() const { return usual_ ? Rule::frontier : Rule::every_choice; }

    // The search of attempt would first ask the frontier-based search what the
    // question being asked about it asks: the question is answered instead.
    void answer_question_about(int attempt) {
        while (questions_ && questions_->asks_about(attempt)) ask_questions(Budget(kLongSearches));
    }

    // The questions showed that attempt has no cover: it needs no search.
    bool skipped(int attempt) const {
        return questions_ && attempt < questions_->no_cover_before();
    }

    // Searches the marked grid of attempt, along the cover a question found for
    // it if any; true when it has a cover, now the result.
    bool search(int attempt, const MarkedGrid& mp) {
        const GridHints hints{questions_ ? questions_->cover_of(attempt) : nullptr, hard_};
        const Cover cover = first_cover(mp, options_, failed_, frontier_, hints);
        result_.nodes += cover.nodes;
        result_.any_order_nodes += cover.any_order_nodes;
        result_.frontier_states += cover.frontier_states;
        searched_ += cover.work();
        hard_ = hard_ || cover.frontier_states > 0;
        if (!cover.found) return false;
        result_.found = true;
        result_.attempt = attempt;
        result_.marked = mp;
        result_.cover = cover.path;
        return true;
    }

    // On a hard board the questions catch up with what the searches spent: they
    // cost at most about as much as the searches they may save.
    void catch_up_questions() {
        if (questions_ && (hard_ || searched_ > kLongSearches))
            ask_questions(Budget(searched_ - questions_->spent()));
    }

    // Goes on with the questions for about budget more work, counted with the
    // result's; the first is laid as the searches found quickest.
    void ask_questions(Budget budget) {
        const Work before = questions_->spent();
        questions_->work_on(budget, frontier_.first_way());
        result_.frontier_states += questions_->spent() - before;
    }

    const MarkedBoard& board_;
    const Options& options_;
    const std::optional<UsualBoard> usual_;  // the board, when in the usual form
    Result result_;
    FailedStates failed_;  // kept over the board's attempts
    Frontier frontier_;    // the searches' frontier-based search, kept over the attempts
    std::optional<FirstChoiceWithCover> questions_;
    Work searched_ = 0;  // what the searches spent
    bool hard_ = false;  // a search needed the frontier-based search
};

}  // namespace

Result solve(const MarkedBoard& board, const Options& options) {
    return Attempts(board, options).run();
}

std::string format_result(const Result& result) {
    if (!result.found) return no_solution_file();
    std::string out;
    append_grid_text(out, result.marked.cells);
    out += kLineEnd;
    append_grid_text(out, result.cover.cells);
    out += kLineEnd;
    return out;
}

StageOutput process(const BoardAsRead& board) {
    StageOutput out;
    out.error = board.refusal;
    if (out.error.empty()) {
        out.bytes = format_result(solve(mark_first_blocks(board)));
        out.warnings = board.warnings;
    }
    return out;
}

StageOutput process(std::string_view input, Language lang) {
    return process(read_initial_grid(input, lang));
}

}  // namespace planner::stage1
