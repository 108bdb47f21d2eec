// The plan as JSON: one key a line at the top, fixed order, CR LF line ends.
// Rows and columns count from 1, as in the report and the messages.
#include "plan_json.h"

#include <string>

#include "chain.h"
#include "grid_text.h"

namespace planner::chain {
namespace {

// text as a JSON string; a byte that is not part of valid UTF-8 becomes U+FFFD.
std::string json_string(std::string_view text) {
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b == '"' || b == '\\') {
            out += '\\';
            out += static_cast<char>(b);
            ++i;
        } else if (b < 0x20 || b == 0x7f) {
            static constexpr char kHex[] = "0123456789abcdef";
            out += "\\u00";
            out += kHex[b >> 4];
            out += kHex[b & 15];
            ++i;
        } else if (b < 0x80) {
            out += static_cast<char>(b);
            ++i;
        } else {
            // The length of a valid UTF-8 sequence starting here, 0 if none.
            const std::size_t n = b >= 0xc2 && b <= 0xdf   ? 2
                                  : b >= 0xe0 && b <= 0xef ? 3
                                  : b >= 0xf0 && b <= 0xf4 ? 4
                                                           : 0;
            bool valid = n > 0 && i + n <= text.size();
            for (std::size_t k = 1; valid && k < n; ++k)
                valid = (static_cast<unsigned char>(text[i + k]) & 0xc0) == 0x80;
            if (valid && n >= 3) {  // no overlong forms, surrogates or values past U+10FFFF
                const auto b1 = static_cast<unsigned char>(text[i + 1]);
                valid = !(b == 0xe0 && b1 < 0xa0) && !(b == 0xed && b1 >= 0xa0) &&
                        !(b == 0xf0 && b1 < 0x90) && !(b == 0xf4 && b1 >= 0x90);
            }
            if (valid) {
                out.append(text.substr(i, n));
                i += n;
            } else {
                out += "\\ufffd";
                ++i;
            }
        }
    }
    return out + '"';
}

// An object's text built key by key: {"key": value, ...}, each value JSON
// already. (Built in steps: GCC 12 warns on long + chains of strings.)
class Object {
  public:
    Object& add(const char* key, const std::string& value) {
        if (text_.empty()) {
            text_ += '{';
        } else {
            text_ += ',';
            text_ += on_new_line_ ? kLineEnd : " ";
            if (on_new_line_) text_ += "     ";
        }
        on_new_line_ = false;
        text_ += '"';
        text_ += key;
        text_ += "\": ";
        text_ += value;
        return *this;
    }
    Object& add(const char* key, int value) { return add(key, std::to_string(value)); }
    // The next key starts a line of its own, under the first.
    Object& new_line() {
        on_new_line_ = true;
        return *this;
    }
    std::string done() { return text_ + '}'; }

  private:
    std::string text_;
    bool on_new_line_ = false;
};

// A list of items, each on a line of its own at the given indent.
std::string json_lines(const std::vector<std::string>& items) {
    if (items.empty()) return "[]";
    std::string out = "[";
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) out += ',';
        out += kLineEnd;
        out += "    ";
        out += items[i];
    }
    out += kLineEnd;
    out += "  ]";
    return out;
}

// A cell as [row, column] from 1; null when it is off the board (no such end).
std::string json_cell(const Cell& c) {
    if (!on_board(c.row, c.col)) return "null";
    std::string out = "[";
    out += std::to_string(c.row + 1);
    out += ", ";
    out += std::to_string(c.col + 1);
    out += ']';
    return out;
}

std::string json_cells(const std::vector<Cell>& cells) {
    std::string out = "[";
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i) out += ", ";
        out += json_cell(cells[i]);
    }
    out += ']';
    return out;
}

// A grid as eight rows of eight values, each row on a line of its own.
std::string json_grid(const Grid& g) {
    std::vector<std::string> rows;
    for (const auto& row : g) {
        std::string line = "[";
        for (int c = 0; c < kCols; ++c) {
            if (c) line += ", ";
            line += std::to_string(row[c]);
        }
        line += ']';
        rows.push_back(line);
    }
    return json_lines(rows);
}

std::string json_refusal(const Result& run) {
    if (run.outcome != Outcome::refused) return "null";
    const std::optional<Cell>& cell = run.refusal.cell;
    return Object()
        .add("message", json_string(run.refusal.line))
        .add("row", cell ? std::to_string(cell->row + 1) : "null")
        .add("column", cell ? std::to_string(cell->col + 1) : "null")
        .done();
}

std::string json_warnings(const Result& run) {
    std::vector<std::string> lines;
    for (const Warning& w : findings(run)) lines.push_back(json_string(w.line));
    return json_lines(lines);
}

std::string json_connection(const Connection& c) {
    return Object()
        .add("value", c.value)
        .add("colour", json_string(colour_or_empty(c.colour)))
        .add("colour_code", c.colour)
        .add("first", json_cell(c.first))
        .add("last", json_cell(c.last))
        .add("route_cells", c.route_cells)
        .add("rank", c.rank)
        .new_line()
        .add("cells", json_cells(c.cells))
        .new_line()
        .add("route", json_cells(c.route))
        .done();
}

std::string json_ranked(const Ranked& r) {
    return Object().add("value", r.value).add("route_cells", r.route_cells).done();
}

std::string json_instruction(int step, const Instruction& i) {
    return Object()
        .add("step", step)
        .add("value", i.value)
        .add("colour", json_string(colour_or_empty(i.colour)))
        .add("colour_code", i.colour)
        .add("count", i.count)
        .add("text", json_string(i.utf8))
        .add("english", json_string(i.english))
        .done();
}

// The eight items of a list, one a line.
template <typename Item, typename Form>
std::string json_list(const std::array<Item, kPairValues>& items, Form form) {
    std::vector<std::string> lines;
    for (int k = 0; k < kPairValues; ++k) lines.push_back(form(k, items[k]));
    return json_lines(lines);
}

}  // namespace

std::string to_json(const Result& run) {
    const bool plan = run.outcome == Outcome::plan;
    std::string out = "{";
    out += kLineEnd;
    auto key = [&out](const char* name, const std::string& value, bool last = false) {
        out += "  \"";
        out += name;
        out += "\": ";
        out += value;
        if (!last) out += ',';
        out += kLineEnd;
    };
    key("format", "\"pickup-plan\"");
    key("version", std::to_string(kJsonVersion));
    key("language", run.language == Language::zh ? "\"zh\"" : "\"en\"");
    key("outcome", json_string(outcome_name(run.outcome)));
    key("refusal", json_refusal(run));
    key("warnings", json_warnings(run));
    key("board", run.board ? json_grid(run.board->cells) : "null");
    key("marked_grid", plan ? json_grid(run.marked.cells) : "null");
    key("cover_grid", plan ? json_grid(run.cover.cells) : "null");
    key("route_grid", plan ? json_grid(run.route.cells) : "null");
    key("connections", plan ? json_list(run.connections,
                                        [](int, const Connection& c) { return json_connection(c); })
                            : "null");
    key("ranking", plan
                       ? json_list(run.ranking, [](int, const Ranked& r) { return json_ranked(r); })
                       : "null");
    key("start_zone",
        plan ? Object().add("row", run.start_zone.row).add("column", run.start_zone.col).done()
             : "null");
    key("instructions",
        plan ? json_list(run.instructions,
                         [](int k, const Instruction& i) { return json_instruction(k + 1, i); })
             : "null",
        true);
    out += '}';
    out += kLineEnd;
    return out;
}

}  // namespace planner::chain
