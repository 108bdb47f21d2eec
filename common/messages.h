// The texts of every message and warning, in English and Chinese.
//
// A message is made from one entry of the table with its arguments: say(lang,
// Text::value_above, {place, "12"}). The placeholders {1} to {9} stand for the
// arguments; each language's text holds the same placeholders.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include "board.h"
#include "language.h"

namespace planner {

enum class Text {
    // What is wrong with a file as a whole; the reasons follow cannot_read or cannot_write.
    cannot_read,
    cannot_write,
    file_too_large,
    not_regular_file,
    output_is_link,
    utf16_file,
    empty_input,
    no_such_file,
    permission_denied,
    is_a_directory,
    disk_full,
    // Places.
    at_cell,
    at_line,  // of a file; of a list of cell codes too, which never names a line
    at_line_of_paste,
    at_line_of_text,
    in_grid,
    marked_grid,
    cover_grid,
    route_grid,
    // What is wrong at a place.
    not_a_number,
    value_missing,
    value_above,
    cover_value_out_of_range,
    too_few_blocks,
    no_solution,
    full_width_hint,
    // Counts and colour names.
    blocks_one,
    blocks_many,
    values_one,
    values_many,
    blue,
    red,
    green,
    yellow,
    // Warnings: the board or plan is out of the usual form, and the run goes on.
    warning,
    not_a_colour,
    fifth_block,
    row_length,
    after_board,
    no_route,
    negative_count,
    // What a text means where it does not read as a board, and the programs'
    // own words: their --help and --version, pickup's summary.
    utf32_file,
    digits_run_together,
    separator_hint,
    no_values,
    ends_early,
    // A board refused for its colour counts: each colour short of four with
    // its cells, and what most likely made it short.
    short_colour,
    short_colour_at,
    cell_separator,
    colour_separator,
    likely_cause,
    cause_separator,
    cause_no_colour,
    cause_too_many,
    cause_row_length,
    cause_more,
    cause_past_board,
    past_board_colour,
    row_note,
    // What a board's text came from, as its messages name it.
    source_file,
    source_paste,
    source_text,
    source_cells,
    usage,
    instructions,
    version,
    about_tavrin,
    about_kolbeck,
    about_dunmere,
    about_planview,
    about_pickup,
    no_solution_line,
    no_cover,
    no_cover_warned,
    sheet_path,
    report_path,
    picture_path,
    json_path,
    // The run as a whole.
    folder_in_use,
    out_of_memory,
    // pickup: its command line and the board it cannot find.
    pickup_usage,
    ends_header,
    unknown_option,
    too_many_arguments,
    board_is_a_result,
    board_missing,
    doubled_extension,
    near_names,
    text_files_there,
    no_text_files_there,
    // Grids that the stage before could not have written, result files that keep
    // an earlier result, text that seems to be UTF-16.
    marked_not_pair,
    pair_on_third_block,
    pair_on_one_block,
    pair_missing,
    cover_not_pair,
    cover_off_block,
    connection_cut,
    route_outside,
    route_misses_block,
    route_cut,
    route_not_shortest,
    keeps_earlier_result,
    this_folder,
    cannot_hold_folder,
    read_only_file_system,
    utf16_suspected,
    standard_output,  // the last: kTextCount counts up to it
};

inline constexpr std::size_t kTextCount = static_cast<std::size_t>(Text::standard_output) + 1;

// What the text of a board came from: the messages name a file by its name
// and say "paste", "text" or "list" where no file was read.
enum class Source {
    file,   // a file read by a program, or opened on the page
    paste,  // text pasted or typed on the page
    text,   // a text handed to the library
    cells,  // a list of cell codes: the library's, or the page's board as edited
};

// The noun for a source in a message: "file", "paste", "text", "list".
std::string_view source_noun(Language lang, Source source);

// The text of one entry in one language, placeholders and all.
std::string_view text_of(Language lang, Text text);

// The entry with {1}, {2}, ... replaced by the arguments in that order.
std::string say(Language lang, Text text, std::initializer_list<std::string_view> args = {});

// Where a cell is: "row R, column C", counted from 1; in a grid, "marked grid,
// row R, column C".
std::string at_cell(Language lang, Cell c);
std::string at_cell(Language lang, Text grid, Cell c);

// The name of colour 1..4 ("blue", "蓝", ...).
std::string colour_name(Language lang, int colour);

// The English name of colour 1..4, as the instructions and the JSON write it;
// "empty" for any other code, that of an empty record of the ranking.
std::string colour_or_empty(int colour);

// A count of blocks or values with its noun: "1 block", "5 blocks", "5 块".
std::string blocks(Language lang, std::size_t n);
std::string values(Language lang, std::size_t n);

// text quoted for a message: the characters it holds, read as UTF-8 where the
// text is valid UTF-8 and as GBK otherwise; bytes that are neither, GBK pairs
// of no character or of the user-defined area, control characters, invisible
// or direction-changing characters (no-break and zero-width spaces,
// right-to-left overrides, ...), the quote and the backslash as their bytes,
// \xNN each. At most kQuotedChars characters are shown, then "...". Full-width
// digits, signs or spaces add a hint that they are typed half-width.
inline constexpr std::size_t kQuotedChars = 16;
std::string quoted(std::string_view text, Language lang = Language::en);

// A path or name as it is printed: UTF-8 text as it is, but bytes that are not
// UTF-8, control characters and invisible or direction-changing characters as
// their bytes, \xNN each, and a backslash doubled (\\), so that a name can
// neither move the cursor nor make a line read as something else, nor hold
// what reads as an escape.
std::string printable(std::string_view text);

// The reason for a failed system call by its errno value: the table's text for
// the common ones, the system's text otherwise.
std::string system_reason(Language lang, int error);

}  // namespace planner
