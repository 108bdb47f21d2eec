/*
 * Builds lines of text from the pieces of a Words table, so the same code gives GBK or UTF-8 bytes
 * according to the table passed in. Colour names from the table go through name_of, which keeps
 * the index in range. Lines come back without a line end, so the caller adds it;
 * english_instruction alone needs no table.
 */
#include "words.h"

namespace planner::stage3 {

std::string_view name_of(const Words& w, int v) {
    // The range test guards the unchecked index: -1 or 10 gives no name, just as 9 does through
    // its empty entry.
    return v >= 0 && v <= kMaxCode ? w.cc[v] : std::string_view{};
}

std::string echo_line(const Words& w, const std::array<int, kCols>& row) {
    std::string line;
    for (int v : row) {
        line += name_of(w, v);
        line += std::to_string(v);
        line += ' ';
    }
    return line;
}

std::string ranking_item(const Words& w, const col& record) {
    std::string item = "color";
    item += name_of(w, record.color);
    item += std::to_string(record.color);
    item += ':';
    item += std::to_string(record.sum);
    item += ' ';
    return item;
}

std::string start_zone_line(const Words& w, const StartZone& zone) {
    std::string line(w.start_zone);
    line += '(';
    line += std::to_string(zone.sx);
    line += ',';
    line += std::to_string(zone.sy);
    line += ')';
    return line;
}

std::string instruction(const Words& w, const col& record) {
    const std::string_view name = name_of(w, record.color);
    std::string line(w.pick_up);
    line += name;
    line += w.of;
    // The route cells between the two ends. Kept: the report's bytes depend on
    // it (a route-less value's empty record counts -2, a route of one cell -1).
    line += std::to_string(record.sum - 2);
    line += w.pieces;
    line += w.go_to;
    line += name;
    line += std::to_string(record.color);
    return line;
}

std::string english_instruction(const col& record) {
    const int v = record.color;
    const std::string colour = colour_or_empty(v >= 1 && v <= kPairValues ? colour_of(v) : 0);
    const int count = record.sum - 2;
    std::string line = "pick up " + std::to_string(count) + ' ' + colour;
    // Only a count of exactly 1 is singular: sum 3 gives "1 block", sum 2 "0 blocks".
    line += count == 1 ? " block" : " blocks";
    line += ", go to " + colour + ' ' + std::to_string(v);
    return line;
}

}  // namespace planner::stage3
