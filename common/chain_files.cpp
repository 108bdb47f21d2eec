/*
 * Writes and recognises the line that stands for a board without a cover, and fills grids from a
 * reader, turning the first failed read into a message.
 */
#include "chain_files.h"

#include "grid_text.h"

namespace planner {
namespace {

constexpr std::string_view kNoSolution = "No solution.";

}  // namespace

std::string no_solution_file() {
    return std::string(kNoSolution) + kLineEnd;
}

bool is_no_solution(std::string_view text) {
    const std::size_t start = text.find_first_not_of(" \t\n\v\f\r");
    // Empty or all-whitespace text gives npos, which must be tested first: substr would throw on
    // it.
    return start != std::string_view::npos && text.substr(start).starts_with(kNoSolution);
}

std::string read_grids(IntReader& reader, std::span<const NamedGrid> grids, Language lang) {
    const std::size_t values = grids.size() * kCells;
    // Runs on across the grids and counts only good reads: with two grids, input ending at the
    // second grid's third cell reports 66 of 128.
    std::size_t values_read = 0;
    for (const NamedGrid& named : grids) {
        for (int i = 0; i < kCells; ++i, ++values_read) {
            const Cell c = cell_at(i);
            switch (reader.read(named.grid[c.row][c.col])) {
                case ReadStatus::ok:
                    break;
                case ReadStatus::end_of_input:
                    return say(lang, Text::value_missing,
                               {at_cell(lang, named.name, c), std::to_string(values_read),
                                std::to_string(values)});
                case ReadStatus::not_a_number:
                    return say(lang, Text::not_a_number,
                               {at_cell(lang, named.name, c), quoted(reader.last_text(), lang)});
            }
        }
    }
    return "";
}

}  // namespace planner
