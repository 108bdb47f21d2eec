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

// The most values or lines a refusal names for one cause; the rest are only
// counted, so that the line stays short.
constexpr std::size_t kNamedPerCause = 2;

std::string at_line(Language lang, Source source, std::size_t line) {
    const Text place = source == Source::paste  ? Text::at_line_of_paste
                       : source == Source::text ? Text::at_line_of_text
                                                : Text::at_line;
    return say(lang, place, {std::to_string(line)});
}

// The items joined by the separator.
std::string joined(const std::vector<std::string>& items, std::string_view separator) {
    std::string out;
    for (const std::string& item : items) {
        if (!out.empty()) out += separator;
        out += item;
    }
    return out;
}

// The first kNamedPerCause items joined by the separator, then how many more there are.
std::string named_few(Language lang, const std::vector<std::string>& items, Text separator) {
    const std::size_t named = std::min(items.size(), kNamedPerCause);
    std::string out = joined({items.begin(), items.begin() + named}, text_of(lang, separator));
    if (items.size() > named)
        out += say(lang, Text::cause_more, {std::to_string(items.size() - named)});
    return out;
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
// without spaces between them (digits 0 to 4 only, no sign), or a value too
// large. A list of cell codes has no spaces to leave out.
std::string value_above_message(Language lang, Source source, Cell c, std::string_view number) {
    if (source != Source::cells && number.find_first_not_of("01234") == std::string_view::npos)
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

// A line of the text that does not hold a row's 8 values.
struct UnevenRow {
    std::size_t line;    // from 1
    std::size_t values;  // on it
};

// The lines of a text laid out in rows that do not hold 8 values, among its
// first `reported` lines. A text with all its values on one line, or one value
// a line, is laid out in no rows.
std::vector<UnevenRow> uneven_rows(const std::vector<std::size_t>& per_line, std::size_t reported) {
    const auto lines_with_values =
        std::count_if(per_line.begin(), per_line.end(), [](std::size_t n) { return n > 0; });
    if (lines_with_values < 2 || *std::max_element(per_line.begin(), per_line.end()) < 2) return {};
    std::vector<UnevenRow> rows;
    for (std::size_t n = 0; n < std::min(reported, per_line.size()); ++n)
        if (per_line[n] > 0 && per_line[n] != kCols) rows.push_back({n + 1, per_line[n]});
    return rows;
}

// A line on each uneven row in the words of text: a warning, or a cause of a
// refusal ("line 2 holds 9 values, not 8").
std::vector<std::string> row_lines(const std::vector<UnevenRow>& rows, Text text, Language lang,
                                   Source source) {
    std::vector<std::string> lines;
    for (const UnevenRow& row : rows)
        lines.push_back(
            say(lang, text, {at_line(lang, source, row.line), values(lang, row.values)}));
    return lines;
}

// A value read that is no colour code, and where it stands.
struct OddValue {
    Cell cell;
    std::string written;
};

// Every colour with fewer than four blocks, each with its cells.
std::string short_colours(const BoardAsRead& board, Language lang) {
    std::vector<std::string> colours;
    for (int colour = 1; colour <= kColours; ++colour) {
        const std::vector<Cell>& found = board.color[colour];
        if (found.size() >= 4) continue;
        std::vector<std::string> cells;
        for (const Cell& c : found) cells.push_back(at_cell(lang, c));
        const std::string name = colour_name(lang, colour);
        const std::string count = blocks(lang, found.size());
        const std::string number = std::to_string(colour);
        colours.push_back(
            found.empty()
                ? say(lang, Text::short_colour, {number, name, count})
                : say(lang, Text::short_colour_at,
                      {number, name, count, joined(cells, text_of(lang, Text::cell_separator))}));
    }
    return joined(colours, text_of(lang, Text::colour_separator));
}

// The blocks of short colours after the 64th value, which are not read.
struct PastBoard {
    std::array<std::size_t, kColours + 1> blocks{};      // of each colour
    std::array<std::size_t, kColours + 1> first_line{};  // the line of its first
};

// What most likely made colours short, each cause one item: the values of no
// colour and the colours of more than four blocks (a block typed wrong), the
// uneven rows, the blocks past the board.
std::vector<std::string> likely_causes(const BoardAsRead& board,
                                       const std::vector<OddValue>& odd_values,
                                       const std::vector<std::size_t>& per_line,
                                       const PastBoard& past, Language lang, Source source) {
    std::vector<std::string> causes;
    std::vector<std::string> odd;
    for (const OddValue& value : odd_values)
        odd.push_back(say(lang, Text::cause_no_colour, {at_cell(lang, value.cell), value.written}));
    if (!odd.empty()) causes.push_back(named_few(lang, odd, Text::cause_separator));
    std::vector<std::string> too_many;
    for (int colour = 1; colour <= kColours; ++colour)
        if (board.color[colour].size() > 4)
            too_many.push_back(say(lang, Text::cause_too_many,
                                   {std::to_string(colour), colour_name(lang, colour),
                                    blocks(lang, board.color[colour].size())}));
    if (!too_many.empty()) causes.push_back(joined(too_many, text_of(lang, Text::cause_separator)));
    const std::vector<std::string> rows =
        row_lines(uneven_rows(per_line, per_line.size()), Text::cause_row_length, lang, source);
    if (!rows.empty()) causes.push_back(named_few(lang, rows, Text::cause_separator));
    std::vector<std::string> fell;
    for (int colour = 1; colour <= kColours; ++colour)
        if (past.blocks[colour] > 0)
            fell.push_back(
                say(lang, Text::past_board_colour,
                    {blocks(lang, past.blocks[colour]), std::to_string(colour),
                     colour_name(lang, colour), at_line(lang, source, past.first_line[colour])}));
    if (!fell.empty())
        causes.push_back(say(lang, Text::cause_past_board,
                             {joined(fell, text_of(lang, Text::colour_separator))}));
    return causes;
}

// The refusal of a board whose colours are short, with each likely cause in
// turn where it still fits in kMaxRefusalBytes.
std::string count_refusal(const BoardAsRead& board, int values_read,
                          const std::vector<std::string>& causes, Language lang, Source source) {
    auto message_with = [&](const std::vector<std::string>& named) {
        const std::string cause = named.empty()
                                      ? ""
                                      : say(lang, Text::likely_cause,
                                            {joined(named, text_of(lang, Text::cause_separator))});
        return say(lang, values_read < kCells ? Text::ends_early : Text::too_few_blocks,
                   {short_colours(board, lang), cause, source_noun(lang, source),
                    std::to_string(values_read)});
    };
    std::vector<std::string> named;
    for (const std::string& cause : causes) {
        named.push_back(cause);
        if (message_with(named).size() > kMaxRefusalBytes) named.pop_back();
    }
    return message_with(named);
}

// The block a warning names as a colour's fifth: the one of them set last on
// the page, where the board was edited there, else the fifth in reading order.
Cell fifth_block(const std::vector<Cell>& found, std::span<const Cell> placed) {
    for (const Cell& c : placed)
        if (std::find(found.begin(), found.end(), c) != found.end()) return c;
    return found[4];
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

BoardAsRead read_initial_grid(std::string_view text, Language lang, Source source,
                              std::span<const Cell> placed) {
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
    // A refusal at a cell: the cell counts in reading order, so the uneven rows
    // before its line tell where it is in the text.
    auto refuse_at = [&](Cell c, std::string message, std::size_t fault_line) {
        board.at_fault = c;
        count_on(fault_line);
        const std::vector<std::string> rows =
            row_lines(uneven_rows(per_line, fault_line - 1), Text::cause_row_length, lang, source);
        const std::string noted =
            message + say(lang, Text::row_note, {named_few(lang, rows, Text::cause_separator)});
        return refuse(rows.empty() || noted.size() > kMaxRefusalBytes ? message : noted);
    };
    std::vector<OddValue> odd_values;
    std::size_t line = 0;  // the line of the last value read
    int values_read = 0;
    for (; values_read < kCells; ++values_read) {
        const Cell c = cell_at(values_read);
        int v = 0;
        const ReadStatus status = reader.read(v);
        if (status == ReadStatus::end_of_input) break;  // trailing cells may be left off
        if (status == ReadStatus::not_a_number) {
            std::string message =
                say(lang, Text::not_a_number, {at_cell(lang, c), quoted(reader.last_text(), lang)});
            if (starts_with_separator(reader.last_text()))
                message += text_of(lang, Text::separator_hint);
            return refuse_at(c, message, lines.line_at(reader.position()));
        }
        if (v > kMaxCode)
            return refuse_at(c, value_above_message(lang, source, c, reader.last_number()),
                             lines.line_at(value_start(reader)));
        board.codes[c] = v;
        if (v > 0) board.color[v].push_back(c);
        count_on(line = lines.line_at(value_start(reader)));
        if (v < 0 || v > kColours) {
            odd_values.push_back({c, as_written(reader.last_number())});
            board.warnings.push_back(
                say(lang, Text::not_a_colour, {at_cell(lang, c), odd_values.back().written}));
        }
    }
    if (values_read == 0) return refuse(say(lang, Text::no_values, {source_noun(lang, source)}));
    std::array<bool, kColours + 1> is_short{};
    for (int colour = 1; colour <= kColours; ++colour)
        is_short[colour] = board.color[colour].size() < 4;
    const bool refused = std::find(is_short.begin(), is_short.end(), true) != is_short.end();
    // The values after the board: those on the line of its last value belong to
    // that line's row; a short colour's code among them is a block that fell
    // past the board.
    const std::size_t more = reader.rest().find_first_not_of(" \t\n\v\f\r");
    std::string after_board;
    PastBoard past;
    if (values_read == kCells && more != std::string_view::npos) {
        after_board = say(lang, Text::after_board,
                          {at_line(lang, source, lines.line_at(reader.position() + more))});
        int v = 0;
        for (IntReader rest = reader; rest.read(v) == ReadStatus::ok;) {
            const std::size_t at = lines.line_at(value_start(rest));
            if (at == line)
                count_on(line);
            else if (!refused)
                break;
            if (v >= 1 && v <= kColours && is_short[v] && past.blocks[v]++ == 0)
                past.first_line[v] = at;
        }
    }
    if (refused)
        return refuse(count_refusal(board, values_read,
                                    likely_causes(board, odd_values, per_line, past, lang, source),
                                    lang, source));
    for (int colour = 1; colour <= kColours; ++colour) {
        const std::vector<Cell>& found = board.color[colour];
        if (found.size() > 4)
            board.warnings.push_back(
                say(lang, Text::fifth_block,
                    {at_cell(lang, fifth_block(found, placed)), std::to_string(colour),
                     colour_name(lang, colour), blocks(lang, found.size())}));
    }
    for (std::string& warning :
         row_lines(uneven_rows(per_line, per_line.size()), Text::row_length, lang, source))
        board.warnings.push_back(std::move(warning));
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
// only until they have spent kQuestionsPerSearch times as much as all the
// searches, so they cost at most a few times what the searches they save cost.
// The searches of a hard board ask the frontier-based search alone.
class Attempts {
  public:
    Attempts(const MarkedBoard& board, const Options& options)
        : board_(board),
          options_(options),
          usual_(usual_board(board)),
          may_ask_(options.rules.has(Rule::frontier) && options.rules.has(skipping_rule())) {}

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

    // Searches the marked grid of attempt; true when it has a cover, now the
    // result. Along a cover the questions found it goes on with their
    // frontier-based search, whose lanes went last through the questions
    // nearest to this grid. Once the questions have begun, a search starts with
    // the way to lay the board that looked quickest on their last: its first
    // asks are about the whole board, as a question is.
    bool search(int attempt, const MarkedGrid& mp) {
        const GridHints hints{questions_ ? questions_->cover_of(attempt) : nullptr, hard_};
        Frontier& frontier = hints.guide != nullptr ? questions_->frontier() : frontier_;
        if (questions_) frontier.set_first_way(questions_->first_way());
        const Cover cover = first_cover(mp, options_, failed_, frontier, hints);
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

    // On a hard board the questions catch up with kQuestionsPerSearch times what
    // the searches spent: they cost at most a few times what the searches they
    // may save cost.
    void catch_up_questions() {
        if (!may_ask_ || !(hard_ || searched_ > kLongSearches)) return;
        if (!questions_)
            questions_.emplace(board_, usual_, options_.rules, layers_);  // the first time
        ask_questions(Budget(kQuestionsPerSearch * searched_ - questions_->spent()));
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
    const bool may_ask_;                     // the rules let the questions skip attempts
    Result result_;
    FailedStates failed_;  // kept over the board's attempts
    // The layer set of the searches' frontier-based search and the questions':
    // each goes on only between turns of the other.
    Frontier::LayerSet layers_;
    Frontier frontier_{layers_};  // the searches' frontier-based search, kept over the attempts
    std::optional<FirstChoiceWithCover> questions_;  // from the first catching up on
    Work searched_ = 0;                              // what the searches spent
    bool hard_ = false;                              // a search needed the frontier-based search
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
