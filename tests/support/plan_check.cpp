/*
 * Checks a finished plan in two forms and reports the first broken rule as a one-line description,
 * or an empty string when none is found. The struct check bounds the outcome and counts, then
 * compares each connection's cells and route with the grids and the ranking with the route counts.
 * The JSON check parses the text into a small value tree and walks that tree against a fixed
 * layout. The JSON helpers signal trouble by throwing, and the entry point turns what they throw
 * into text. The two checks share no state and can run in either order.
 */
#include "plan_check.h"

#include <cctype>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace planner::check {
namespace {

// --- Plan --------------------------------------------------------------------------
bool on_board(const planner_position& p) {
    // Positions count rows and columns from 1, so code that indexes a grid subtracts 1 from each.
    return p.row >= 1 && p.row <= PLANNER_ROWS && p.column >= 1 && p.column <= PLANNER_COLUMNS;
}

// Rebuilds the connection's cells from the cover and route grids and compares them with the lists
// stored in the connection. The order of the tests matters, since the earlier ones bound the
// indexes used by the later ones.
std::string connection_consistency(const planner_plan& p, const planner_connection& c, int v) {
    const std::string at = "connection " + std::to_string(v) + ": ";
    // Values 5 to 8 are the second connections of colours 1 to 4, so value 6 must carry colour 2
    // and value 3 colour 3.
    if (c.value != v || c.colour != (v > 4 ? v - 4 : v)) return at + "value or colour wrong";
    // Has to come before the loops below, which index the cell and route arrays up to these
    // counts.
    if (c.cell_count < 0 || c.cell_count > PLANNER_CELLS || c.route_length < 0 ||
        c.route_length > PLANNER_CELLS)
        return at + "a count outside its slots";
    std::set<std::pair<int, int>> cover, route_grid, walked;
    for (int r = 0; r < PLANNER_ROWS; ++r)
        for (int k = 0; k < PLANNER_COLUMNS; ++k) {
            // Grid indexes start at 0 and listed positions at 1, hence the shift.
            if (p.cover[r][k] == v) cover.insert({r + 1, k + 1});
            if (p.route[r][k] == v) route_grid.insert({r + 1, k + 1});
        }
    std::set<std::pair<int, int>> cells;
    for (int i = 0; i < c.cell_count; ++i) {
        // Row and column become one running number: row 1 column 8 gives 8, row 2 column 1 gives
        // 9. Requiring a strict increase also rejects a cell listed twice, which the set below
        // would hide.
        if (i > 0 && (c.cells[i].row - 1) * 8 + c.cells[i].column <=
                         (c.cells[i - 1].row - 1) * 8 + c.cells[i - 1].column)
            return at + "cover cells not in reading order";
        cells.insert({c.cells[i].row, c.cells[i].column});
    }
    // The grid side holds only cells on the board, so this also catches a listed cell that lies
    // off it.
    if (cells != cover) return at + "cover cells differ from the cover grid";
    if (c.route_cells != static_cast<int>(route_grid.size()))
        return at + "route_cells differs from the route grid";
    // A connection may lack a route, but then its rank must be 0 and the route checks are skipped.
    // Returning here also keeps the last-element index below from becoming -1.
    if (c.route_length == 0) return c.rank == 0 ? "" : at + "ranked without a route";
    const planner_position& first = c.route[0];
    const planner_position& last = c.route[c.route_length - 1];
    if (first.row != c.first.row || first.column != c.first.column || last.row != c.last.row ||
        last.column != c.last.column)
        return at + "the route does not run from the first end to the last";
    for (int i = 0; i < c.route_length; ++i) {
        const planner_position& q = c.route[i];
        // The board test must run first, because it keeps the cover lookup inside the grid.
        if (!on_board(q) || p.cover[q.row - 1][q.column - 1] != v)
            return at + "the route leaves its cover";
        // The row and column distances must add up to exactly 1: a diagonal step gives 2 and
        // standing still gives 0.
        if (i > 0 &&
            std::abs(q.row - c.route[i - 1].row) + std::abs(q.column - c.route[i - 1].column) != 1)
            return at + "the route jumps at step " + std::to_string(i);
        walked.insert({q.row, q.column});
    }
    // The loop has already shown that both ends are on the board, so they can index the marked
    // grid.
    if (p.marked[first.row - 1][first.column - 1] != v ||
        p.marked[last.row - 1][last.column - 1] != v)
        return at + "an end is not one of its blocks";
    // The set drops repeats, so a smaller size than the route length means some cell came up more
    // than once.
    if (static_cast<int>(walked.size()) != c.route_length) return at + "a cell walked twice";
    if (walked != route_grid) return at + "the route differs from the route grid";
    // Ranks start at 1; the range test guards the lookup at rank - 1.
    if (c.rank < 1 || c.rank > PLANNER_PAIR_VALUES || p.ranking[c.rank - 1].value != v)
        return at + "its rank is not its place in the ranking";
    return "";
}

// --- JSON --------------------------------------------------------------------------
// A parsed JSON value: numbers are integers, objects keep their keys in order.
struct Value {
    enum Kind { null, boolean, number, string, array, object } kind = null;
    long long integer = 0;
    std::string text;
    // For an object, items[i] belongs to keys[i]; the parser appends to both together.
    std::vector<Value> items;       // array items, or object values
    std::vector<std::string> keys;  // object keys
    // Returns nullptr for an absent key, so callers check the key list before dereferencing. The
    // pointer refers into this value's own items and lasts no longer than they do.
    const Value* at(const std::string& key) const {
        for (std::size_t i = 0; i < keys.size(); ++i)
            if (keys[i] == key) return &items[i];
        return nullptr;
    }
};

struct BadJson {};

// Recursive descent over the text with one forward-moving index. Any syntax error throws BadJson,
// which abandons the parse, so the index and depth need no restoring.
class Parser {
  public:
    explicit Parser(std::string_view s) : s_(s) {}
    Value document() {
        Value v = value();
        space();
        // Anything but whitespace after the top value is an error.
        if (i_ != s_.size()) throw BadJson{};
        return v;
    }

  private:
    void space() {
        while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\r' || s_[i_] == '\n')) ++i_;
    }
    // Skips whitespace, then consumes the character only if it matches; on a mismatch the caller
    // can try another one.
    bool take(char c) {
        space();
        if (i_ < s_.size() && s_[i_] == c) return ++i_, true;
        return false;
    }
    void expect(char c) {
        if (!take(c)) throw BadJson{};
    }
    bool word(std::string_view w) {
        // Does not look at what follows the word: in nullx the leftover x fails when the caller
        // expects a comma, a closing bracket or the end.
        if (s_.substr(i_, w.size()) != w) return false;
        i_ += w.size();
        return true;
    }
    // Starts just after the opening quote and consumes the closing one. Bytes from 0x80 up are
    // copied unchanged, so UTF-8 text passes through.
    std::string string_body() {
        std::string out;
        while (i_ < s_.size() && s_[i_] != '"') {
            const auto b = static_cast<unsigned char>(s_[i_++]);
            if (b < 0x20) throw BadJson{};
            if (b != '\\') {
                out += static_cast<char>(b);
                continue;
            }
            // A backslash as the last byte has no escape character to read.
            if (i_ >= s_.size()) throw BadJson{};
            const char e = s_[i_++];
            if (e == 'u') {
                if (i_ + 4 > s_.size()) throw BadJson{};
                for (int k = 0; k < 4; ++k)
                    if (!std::isxdigit(static_cast<unsigned char>(s_[i_ + k]))) throw BadJson{};
                out += "?";  // the shape needs no code point
                i_ += 4;
            } else if (e == '"' || e == '\\' || e == '/') {
                out += e;
            } else {
                // Only the four escapes handled above are accepted; others, such as \n, fail the
                // parse.
                throw BadJson{};
            }
        }
        // Tests for a missing closing quote and steps over it in the same expression.
        if (i_++ >= s_.size()) throw BadJson{};
        return out;
    }
    Value value() {
        // Bounds the recursion on nested input. A plan needs six levels: plan, connection list,
        // connection, cell list, cell, number.
        if (++depth_ > 8) throw BadJson{};
        Value v;
        space();
        if (take('{')) {
            v.kind = Value::object;
            if (!take('}')) {
                do {
                    expect('"');
                    v.keys.push_back(string_body());
                    expect(':');
                    // After a comma another member must follow, so a trailing comma fails at the
                    // next expected quote.
                    v.items.push_back(value());
                } while (take(','));
                expect('}');
            }
        } else if (take('[')) {
            v.kind = Value::array;
            if (!take(']')) {
                do v.items.push_back(value());
                while (take(','));
                expect(']');
            }
        } else if (take('"')) {
            v.kind = Value::string;
            v.text = string_body();
        } else if (word("null")) {
            v.kind = Value::null;
        } else if (word("true") || word("false")) {
            v.kind = Value::boolean;
        } else {
            const std::size_t start = i_;
            if (i_ < s_.size() && s_[i_] == '-') ++i_;
            while (i_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i_]))) ++i_;
            // Rejects no digits at all, a lone minus sign, and more than 12 characters including
            // the sign, which keeps the conversion below within range. A fraction such as 1.5
            // stops at the point and fails in the caller.
            if (i_ == start || s_[i_ - 1] == '-' || i_ - start > 12) throw BadJson{};
            v.kind = Value::number;
            v.integer = std::stoll(std::string(s_.substr(start, i_ - start)));
        }
        --depth_;
        return v;
    }
    std::string_view s_;
    std::size_t i_ = 0;
    int depth_ = 0;
};

// The shape checks, each throwing the fault it finds.
struct Fault {
    std::string what;
};

void require(bool ok, const std::string& what) {
    if (!ok) throw Fault{what};
}

// Compares the whole key list, so a missing, extra, repeated or reordered key fails. After it
// passes, looking up a listed name succeeds and items can be read by position.
void keys(const Value& v, const std::vector<std::string>& names, const std::string& what) {
    require(v.kind == Value::object && v.keys == names, what + ": not the keys in their order");
}

// Both bounds are inclusive.
long long integer(const Value& v, long long lo, long long hi, const std::string& what) {
    require(v.kind == Value::number && v.integer >= lo && v.integer <= hi, what + ": out of range");
    return v.integer;
}

void list_of(const Value& v, std::size_t lo, std::size_t hi, const std::string& what) {
    require(v.kind == Value::array && v.items.size() >= lo && v.items.size() <= hi,
            what + ": not a list of its length");
}

void cell(const Value& v, const std::string& what) {
    // The length must be settled before the two items are indexed.
    list_of(v, 2, 2, what);
    integer(v.items[0], 1, 8, what);
    integer(v.items[1], 1, 8, what);
}

void grid(const Value& v, const std::string& what) {
    list_of(v, 8, 8, what);
    for (const Value& row : v.items) {
        list_of(row, 8, 8, what);
        for (const Value& x : row.items) require(x.kind == Value::number, what + ": a value");
    }
}

void colour(const Value& v, const std::string& what) {
    static const std::set<std::string> kNames{"empty", "blue", "red", "green", "yellow"};
    require(v.kind == Value::string && kNames.count(v.text), what + ": no colour");
}

// Checks the top-level keys first, then the outcome, and lets the outcome decide which members
// must be null. The first fault thrown ends the walk.
void plan_shape(const Value& top) {
    keys(top,
         {"format", "version", "language", "outcome", "refusal", "warnings", "board", "marked_grid",
          "cover_grid", "route_grid", "connections", "ranking", "start_zone", "instructions"},
         "the plan");
    require(top.at("format")->text == "pickup-plan", "format");
    integer(*top.at("version"), 1, 1, "version");
    // A value that is not a string has empty text, which the tests below reject.
    const std::string language = top.at("language")->text, outcome = top.at("outcome")->text;
    require(language == "en" || language == "zh", "language");
    require(outcome == "plan" || outcome == "no_cover" || outcome == "refused", "outcome");
    const Value& refusal = *top.at("refusal");
    // The refusal must be an object exactly when the outcome is refused, and null otherwise.
    require((refusal.kind == Value::null) == (outcome != "refused"), "refusal for the outcome");
    if (refusal.kind != Value::null) {
        keys(refusal, {"message", "row", "column"}, "refusal");
        require(refusal.items[0].kind == Value::string, "refusal message");
        // Row and column may each be null, for a refusal that names no cell.
        for (const Value* x : {&refusal.items[1], &refusal.items[2]})
            if (x->kind != Value::null) integer(*x, 1, 8, "refusal cell");
    }
    list_of(*top.at("warnings"), 0, PLANNER_MAX_WARNINGS, "warnings");
    for (const Value& w : top.at("warnings")->items) require(w.kind == Value::string, "a warning");
    require((top.at("board")->kind == Value::null) == (outcome == "refused"),
            "board for the outcome");
    if (outcome != "refused") grid(*top.at("board"), "board");
    const bool plan = outcome == "plan";
    // These members are filled only for a full plan and must be null for both other outcomes.
    for (const char* name : {"marked_grid", "cover_grid", "route_grid", "connections", "ranking",
                             "start_zone", "instructions"})
        require((top.at(name)->kind == Value::null) == !plan,
                std::string(name) + " for the outcome");
    if (!plan) return;
    for (const char* name : {"marked_grid", "cover_grid", "route_grid"}) grid(*top.at(name), name);
    list_of(*top.at("connections"), 8, 8, "connections");
    for (const Value& c : top.at("connections")->items) {
        keys(c,
             {"value", "colour", "colour_code", "first", "last", "route_cells", "rank", "cells",
              "route"},
             "a connection");
        integer(*c.at("value"), 1, 8, "connection value");
        colour(*c.at("colour"), "connection colour");
        integer(*c.at("colour_code"), 1, 4, "connection colour_code");
        // An end may be null, while the keys themselves must be present.
        for (const char* end : {"first", "last"})
            if (c.at(end)->kind != Value::null) cell(*c.at(end), end);
        integer(*c.at("route_cells"), 0, 64, "route_cells");
        integer(*c.at("rank"), 0, 8, "rank");
        for (const char* list : {"cells", "route"}) {
            list_of(*c.at(list), 0, 64, list);
            for (const Value& x : c.at(list)->items) cell(x, list);
        }
    }
    list_of(*top.at("ranking"), 8, 8, "ranking");
    for (const Value& r : top.at("ranking")->items) {
        keys(r, {"value", "route_cells"}, "a ranked record");
        // Value 0 is accepted in a ranked record, unlike in a connection, where values start at 1.
        integer(r.items[0], 0, 8, "ranked value");
        integer(r.items[1], 0, 64, "ranked route_cells");
    }
    const Value& zone = *top.at("start_zone");
    keys(zone, {"row", "column"}, "start_zone");
    for (const Value& x : zone.items)
        require(x.integer == 0 || x.integer == 9, "start zone corner");
    list_of(*top.at("instructions"), 8, 8, "instructions");
    long long step = 0;
    for (const Value& i : top.at("instructions")->items) {
        ++step;
        keys(i, {"step", "value", "colour", "colour_code", "count", "text", "english"},
             "an instruction");
        // Using the running number as both bounds forces the steps to read 1 to 8 in order.
        integer(*i.at("step"), step, step, "step");
        integer(*i.at("value"), 0, 8, "instruction value");
        colour(*i.at("colour"), "instruction colour");
        integer(*i.at("colour_code"), 0, 4, "instruction colour_code");
        // The count is the route cells less 2, so 0 to 64 cells give -2 to 62.
        integer(*i.at("count"), -2, 62, "count");
        require(i.at("text")->kind == Value::string && i.at("english")->kind == Value::string,
                "instruction texts");
    }
}

}  // namespace

// Settles the outcome and what depends on it first, since the connections, ranking and start zone
// are examined only for a full plan.
std::string plan_consistency(const planner_plan& p) {
    if (p.outcome != PLANNER_PLAN && p.outcome != PLANNER_NO_COVER && p.outcome != PLANNER_REFUSED)
        return "no outcome";
    if ((p.outcome == PLANNER_REFUSED) != (p.refusal[0] != '\0')) return "refusal for the outcome";
    // has_board counts as set when it is not 0; a refused plan must not have a board and the other
    // outcomes must.
    if ((p.outcome == PLANNER_REFUSED) == (p.has_board != 0)) return "board for the outcome";
    if (p.warning_count < 0 || p.warning_count > PLANNER_MAX_WARNINGS)
        return "warning_count outside its slots";
    if (p.outcome != PLANNER_PLAN) return "";
    for (int v = 1; v <= PLANNER_PAIR_VALUES; ++v) {
        std::string fault = connection_consistency(p, p.connections[v - 1], v);
        if (!fault.empty()) return fault;
    }
    for (int k = 0; k < PLANNER_PAIR_VALUES; ++k) {
        const planner_ranked& r = p.ranking[k];
        const planner_instruction& i = p.instructions[k];
        // Route counts must not fall from one record to the next; equal counts pass in any order.
        if (k > 0 && r.route_cells < p.ranking[k - 1].route_cells) return "ranking out of order";
        // The range test comes before the connection lookup. A record with value 0 names no
        // connection, so its count is not compared with one.
        if (r.value < 0 || r.value > PLANNER_PAIR_VALUES ||
            (r.value > 0 && p.connections[r.value - 1].route_cells != r.route_cells))
            return "ranking differs from the route counts";
        // For example, a route of 5 cells needs a count of 3, which leaves out its two ends.
        if (i.value != r.value || i.count != r.route_cells - 2)
            return "instruction " + std::to_string(k + 1) + " differs from the ranking";
    }
    // Rows and columns 0 and 9 lie just outside the board's 1 to 8, so both coordinates together
    // must name one of four outer corners.
    if ((p.start_zone.row != 0 && p.start_zone.row != 9) ||
        (p.start_zone.column != 0 && p.start_zone.column != 9))
        return "start zone not a corner";
    return "";
}

std::string json_shape(std::string_view json) {
    try {
        // Parsing finishes before the shape is examined, so a syntax error is reported ahead of
        // any layout fault.
        plan_shape(Parser(json).document());
    } catch (const BadJson&) {
        return "the JSON does not parse";
    } catch (const Fault& f) {
        return "JSON: " + f.what;
    }
    return "";
}

}  // namespace planner::check
