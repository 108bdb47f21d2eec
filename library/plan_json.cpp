// The plan as JSON: one key a line at the top, fixed order, CR LF line ends.
// Rows and columns count from 1, as in the report and the messages.
#include <string>

#include "chain.h"

namespace planner::chain {
namespace {

constexpr const char* kEnd = "\r\n";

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

std::string colour_word(int colour) {
    return colour >= 1 && colour <= kColours ? colour_name(Language::en, colour) : "empty";
}

// A cell as [row, column] from 1; null when it is off the board (no such end).
std::string json_cell(const Cell& c) {
    if (!on_board(c.row, c.col)) return "null";
    return '[' + std::to_string(c.row + 1) + ", " + std::to_string(c.col + 1) + ']';
}

std::string json_cells(const std::vector<Cell>& cells) {
    std::string out = "[";
    for (std::size_t i = 0; i < cells.size(); ++i) out += (i ? ", " : "") + json_cell(cells[i]);
    return out + ']';
}

// A grid as eight rows of eight values, each row on a line of its own.
std::string json_grid(const Grid& g) {
    std::string out = "[";
    for (int r = 0; r < kRows; ++r) {
        out += r ? ",\r\n    [" : "\r\n    [";
        for (int c = 0; c < kCols; ++c) out += (c ? ", " : "") + std::to_string(g[r][c]);
        out += ']';
    }
    return out + "\r\n  ]";
}

std::string json_refusal(const Result& run) {
    if (run.outcome != Outcome::refused) return "null";
    const std::optional<Cell>& cell = run.refusal.cell;
    return "{\"message\": " + json_string(run.refusal.line) +
           ", \"row\": " + (cell ? std::to_string(cell->row + 1) : "null") +
           ", \"column\": " + (cell ? std::to_string(cell->col + 1) : "null") + '}';
}

std::string json_warnings(const Result& run) {
    const std::vector<std::string> lines = findings(run);
    if (lines.empty()) return "[]";
    std::string out = "[";
    for (std::size_t i = 0; i < lines.size(); ++i)
        out += (i ? ",\r\n    " : "\r\n    ") + json_string(lines[i]);
    return out + "\r\n  ]";
}

std::string json_connection(const Connection& c) {
    return "{\"value\": " + std::to_string(c.value) +
           ", \"colour\": " + json_string(colour_word(c.colour)) +
           ", \"colour_code\": " + std::to_string(c.colour) + ", \"first\": " + json_cell(c.first) +
           ", \"last\": " + json_cell(c.last) +
           ", \"route_cells\": " + std::to_string(c.route_cells) +
           ", \"rank\": " + std::to_string(c.rank) + ",\r\n     \"cells\": " + json_cells(c.cells) +
           ",\r\n     \"route\": " + json_cells(c.route) + '}';
}

std::string json_ranked(const Ranked& r) {
    return "{\"value\": " + std::to_string(r.value) +
           ", \"route_cells\": " + std::to_string(r.route_cells) + '}';
}

std::string json_instruction(int step, const Instruction& i) {
    return "{\"step\": " + std::to_string(step) + ", \"value\": " + std::to_string(i.value) +
           ", \"colour\": " + json_string(colour_word(i.colour)) +
           ", \"colour_code\": " + std::to_string(i.colour) +
           ", \"count\": " + std::to_string(i.count) + ", \"text\": " + json_string(i.utf8) +
           ", \"english\": " + json_string(i.english) + '}';
}

// A list of eight items, one a line.
template <typename Item, typename Form>
std::string json_list(const std::array<Item, kPairValues>& items, Form form) {
    std::string out = "[";
    for (int k = 0; k < kPairValues; ++k) out += (k ? ",\r\n    " : "\r\n    ") + form(k, items[k]);
    return out + "\r\n  ]";
}

const char* outcome_word(Outcome outcome) {
    switch (outcome) {
        case Outcome::plan:
            return "plan";
        case Outcome::no_cover:
            return "no_cover";
        case Outcome::refused:
            break;
    }
    return "refused";
}

}  // namespace

std::string to_json(const Result& run) {
    const bool plan = run.outcome == Outcome::plan;
    auto key = [](const char* name, const std::string& value, bool last = false) {
        return std::string("  \"") + name + "\": " + value + (last ? "" : ",") + kEnd;
    };
    std::string out = std::string("{") + kEnd;
    out += key("format", "\"pickup-plan\"");
    out += key("version", std::to_string(kJsonVersion));
    out += key("language", run.language == Language::zh ? "\"zh\"" : "\"en\"");
    out += key("outcome", std::string("\"") + outcome_word(run.outcome) + '"');
    out += key("refusal", json_refusal(run));
    out += key("warnings", json_warnings(run));
    out += key("board", run.board ? json_grid(*run.board) : "null");
    out += key("marked_grid", plan ? json_grid(run.marked) : "null");
    out += key("cover_grid", plan ? json_grid(run.cover) : "null");
    out += key("route_grid", plan ? json_grid(run.route) : "null");
    out += key("connections",
               plan ? json_list(run.connections,
                                [](int, const Connection& c) { return json_connection(c); })
                    : "null");
    out += key("ranking",
               plan ? json_list(run.ranking, [](int, const Ranked& r) { return json_ranked(r); })
                    : "null");
    out += key("start_zone", plan ? "{\"row\": " + std::to_string(run.start_zone.row) +
                                        ", \"column\": " + std::to_string(run.start_zone.col) + '}'
                                  : "null");
    out +=
        key("instructions",
            plan ? json_list(run.instructions,
                             [](int k, const Instruction& i) { return json_instruction(k + 1, i); })
                 : "null",
            true);
    return out + '}' + kEnd;
}

}  // namespace planner::chain
