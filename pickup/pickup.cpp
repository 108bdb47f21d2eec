#include "pickup.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "file_io.h"
#include "plan_json.h"
#include "plan_words.h"
#include "platform.h"
#include "sheet.h"
#include "stage_main.h"

namespace planner::pickup {
namespace {

namespace fs = std::filesystem;

constexpr const char* kPrefix = "pickup: ";

std::string utf8_of(const fs::path& p) {
    std::u8string text = p.u8string();
    return {text.begin(), text.end()};
}
fs::path path_of(std::string_view utf8) {
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

// A path as printed: every name in it printable, the folder separators as they
// are. Only a Windows path has backslashes that separate; there no name holds one.
std::string printable_path(const fs::path& p) {
    const std::string utf8 = utf8_of(p);
    if constexpr (fs::path::preferred_separator != '\\') return printable(utf8);
    std::string out;
    for (std::size_t start = 0;;) {
        const std::size_t end = utf8.find('\\', start);
        out += printable(std::string_view(utf8).substr(start, end - start));
        if (end == std::string::npos) return out;
        out += '\\';
        start = end + 1;
    }
}

// Empties every file the chain writes, the last of the chain first, each one
// even when another cannot be written, so that none keeps an earlier result;
// false after a message on the first that cannot (one line, as for any
// failure; in a read-only folder all fail).
bool empty_result_files(Language lang) {
    const std::vector<FileName> last_first(kResultFiles.rbegin(), kResultFiles.rend());
    FileResult emptied = empty_output_files(last_first);
    if (!emptied.ok()) print_message(kPrefix + emptied.file + ": " + write_problem(lang, emptied));
    return emptied.ok();
}

// One file of the chain and the program whose file it is.
struct Step {
    const char* program;
    const FileName& file;
    const std::string& bytes;
};

// The bytes of a file of the run: the stages' as the chain made them, pickup's
// own the sheet and the JSON made for it.
const std::string& bytes_of(const chain::ChainFile& file, const chain::Result& run,
                            const std::string& sheet, const std::string& json) {
    if (file.bytes) return run.files.*file.bytes;
    return std::string_view(file.name.utf8) == kSheetFile.utf8 ? sheet : json;
}

// Writes a step's file in one step; false after the program's message when it cannot.
bool write_step(Language lang, const Step& step) {
    FileResult written = replace_output_file(step.file, step.bytes);
    if (written.ok()) return true;
    print_message(message_line(step.program, step.file.utf8, write_problem(lang, written)));
    return false;
}

// Prints the summary; false after a message when standard output cannot take
// it (a full disk behind a redirection), so that a lost summary is no success.
bool print_lines(Language lang, const std::vector<std::string>& lines) {
    for (const std::string& line : lines) print_output(line);
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return true;
    const FileResult failed{FileProblem::system, errno};
    print_message(kPrefix + say(lang, Text::standard_output) + ": " + write_problem(lang, failed));
    return false;
}

// The columns a UTF-8 text takes on a console: two for each Chinese character
// (a three-byte sequence), one for any other.
std::size_t columns(std::string_view utf8) {
    std::size_t n = 0;
    for (unsigned char b : utf8)
        if ((b & 0xc0) != 0x80) n += b >= 0xe0 ? 2 : 1;
    return n;
}

// The end cells of a step's connection, first end first: "(8,7) -> (8,8)";
// empty for a step without a connection.
constexpr std::size_t kEndsWidth = 14;
std::string ends_of(const chain::Result& run, const chain::Instruction& step) {
    const chain::Connection* c = chain::connection_of(run, step);
    return c ? chain::cell_text(c->first) + " -> " + chain::cell_text(c->last) : "";
}

// How far a name may be from the board's name and still be named as near it:
// a typo or two, a space, an extension typed in capitals (.TXT).
constexpr std::size_t kNearEdits = 3;
// The most names a hint lists, so that a full folder gives one short line.
constexpr std::size_t kListedNames = 5;

// The characters of a UTF-8 text, each as its bytes.
std::vector<std::string_view> characters(std::string_view utf8) {
    std::vector<std::string_view> out;
    for (std::size_t i = 0; i < utf8.size();) {
        std::size_t n = 1;
        while (i + n < utf8.size() && (static_cast<unsigned char>(utf8[i + n]) & 0xc0) == 0x80) ++n;
        out.push_back(utf8.substr(i, n));
        i += n;
    }
    return out;
}

// The fewest characters to insert, delete or replace to make a into b.
std::size_t edits_between(std::string_view a, std::string_view b) {
    const std::vector<std::string_view> x = characters(a), y = characters(b);
    std::vector<std::size_t> row(y.size() + 1);
    for (std::size_t j = 0; j <= y.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= x.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= y.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (x[i - 1] != y[j - 1])});
            diagonal = above;
        }
    }
    return row[y.size()];
}

// The name without its extension: "board" of "board.txt" and of "board".
std::string_view stem_of(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    return dot == std::string_view::npos || dot == 0 ? name : name.substr(0, dot);
}

// A name that may be the wanted one mistyped, or saved under another extension.
bool is_near(std::string_view name, std::string_view wanted) {
    return edits_between(name, wanted) <= kNearEdits || stem_of(name) == stem_of(wanted);
}

bool has_text_extension(std::string_view name) {
    if (name.size() < 4) return false;
    std::string extension(name.substr(name.size() - 4));
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension == ".txt";
}

bool is_result_name(std::string_view name) {
    return std::any_of(kResultFiles.begin(), kResultFiles.end(),
                       [&](const FileName& f) { return name == f.utf8; });
}

// Names for a message: printable, at most kListedNames, then "...".
std::string listed(const std::vector<std::string>& names) {
    std::string out;
    for (std::size_t i = 0; i < names.size() && i < kListedNames; ++i)
        out += (i > 0 ? ", " : "") + printable(names[i]);
    if (names.size() > kListedNames) out += ", ...";
    return out;
}

// The names of the files in the current folder (UTF-8), sorted; a name that
// has no UTF-8 form is left out.
std::vector<std::string> file_names_here() {
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(".", error), end; !error && it != end; it.increment(error)) {
        std::error_code kind;
        if (!it->is_regular_file(kind)) continue;
        try {
            names.push_back(utf8_of(it->path().filename()));
        } catch (const std::system_error&) {
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool is_missing(const FileResult& read) {
    return read.problem == FileProblem::system && read.error == ENOENT;
}

// The one line on a board that cannot be read: for a missing one, the folder
// searched and what there may be the board; otherwise as tavrin says it.
std::string read_failure(Language lang, const FileName& input, const FileResult& read) {
    if (!is_missing(read))
        return message_line("tavrin", printable(input.utf8),
                            say(lang, Text::cannot_read, {reason_of(lang, read)}));
    std::error_code ignored;
    const std::string folder = printable_path(fs::current_path(ignored));
    return kPrefix + say(lang, Text::board_missing, {printable(input.utf8), folder}) +
           missing_board_hint(lang, input.utf8, file_names_here());
}

// True when the board named is one of the files the run writes or their
// temporary files (by another name too, a link), which emptying them would lose.
bool is_a_result_file(const FileName& input) {
    const fs::path board = path_of(input.utf8);
    return std::any_of(kResultFiles.begin(), kResultFiles.end(), [&](const FileName& f) {
        std::error_code ignored;
        return fs::equivalent(board, path_of(f.utf8), ignored) ||
               fs::equivalent(board, path_of(temporary_name(f)), ignored);
    });
}

// Moves to the folder of the board file named, so that the results and the
// lock are there, and sets name to the file's name in it; false after a
// message when the folder cannot be entered.
bool move_to_folder_of(Language lang, const std::string& board, std::string& name) {
    fs::path path = path_of(board);
    if (!path.has_filename()) path = path.parent_path();  // "folder/" names the folder
    // The root has no name: read as the folder it is, it is refused.
    name = utf8_of(path.has_filename() ? path.filename() : fs::path("."));
    const fs::path folder = path.parent_path();
    std::error_code error;
    if (!folder.empty()) fs::current_path(folder, error);
    if (!error) return true;
    const int code = error.default_error_condition().value();
    print_message(message_line("pickup", printable_path(path_of(board)),
                               say(lang, Text::cannot_read, {system_reason(lang, code)})));
    return false;
}

}  // namespace

Request request_of(Language lang, const std::vector<std::string>& arguments) {
    if (arguments.size() > 1)
        return {Asked::refused,
                {},
                say(lang, Text::too_many_arguments, {std::to_string(arguments.size())})};
    if (arguments.empty()) return {};
    const std::string& given = arguments[0];
    if (given == "-h" || given == "/?" || given == "--help") return {Asked::help};
    if (given == "--version") return {Asked::version};
    if (given.starts_with('-'))
        return {Asked::refused, {}, say(lang, Text::unknown_option, {printable(given)})};
    return {Asked::plan, given};
}

std::string missing_board_hint(Language lang, std::string_view wanted,
                               const std::vector<std::string>& names) {
    const std::string twice = std::string(wanted) + ".";
    std::vector<std::string> near, texts;
    for (const std::string& name : names) {
        if (is_result_name(name)) continue;
        if (name.starts_with(twice))
            return say(lang, Text::doubled_extension, {printable(name), printable(wanted)});
        if (is_near(name, wanted))
            near.push_back(name);
        else if (has_text_extension(name))
            texts.push_back(name);
    }
    if (!near.empty()) return say(lang, Text::near_names, {listed(near)});
    if (!texts.empty()) return say(lang, Text::text_files_there, {listed(texts)});
    return say(lang, Text::no_text_files_there);
}

std::vector<std::string> plan_summary(Language lang, const chain::Result& run,
                                      std::string_view folder) {
    const bool english = lang == Language::en;
    std::string zone = chain::start_zone_line(run);
    if (english)
        zone += "  start zone " + chain::position_text(run.start_zone.row, run.start_zone.col);
    std::vector<std::string> lines{zone};
    std::size_t width = 0;  // of the widest instruction, so that the end cells line up
    for (const chain::Instruction& step : run.instructions)
        width = std::max(width, columns(step.utf8));
    // Above the end cells, what their two numbers are: past a step's number
    // (one digit) and its space, its instruction and two spaces.
    lines.push_back(std::string(2 + width + 2, ' ') + say(lang, Text::ends_header));
    for (int k = 0; k < kPairValues; ++k) {
        const chain::Instruction& step = run.instructions[k];
        std::string line = std::to_string(k + 1);
        line += ' ';
        line += step.utf8;
        line.append(width - columns(step.utf8), ' ');
        line += "  ";
        const std::string ends = ends_of(run, step);
        line += ends;
        if (english) {
            line.append(kEndsWidth - ends.size(), ' ');
            line += "  ";
            line += step.english;
        }
        while (line.back() == ' ') line.pop_back();
        lines.push_back(line);
    }
    const fs::path dir = path_of(folder);
    auto path = [&](Text label, const FileName& file) {
        return say(lang, label, {printable_path(dir / path_of(file.utf8))});
    };
    lines.push_back(path(Text::sheet_path, kSheetFile));
    lines.push_back(path(Text::report_path, kReportFile));
    lines.push_back(path(Text::picture_path, kPictureFile));
    lines.push_back(path(Text::json_path, kPlanJsonFile));
    return lines;
}

std::vector<std::string> no_cover_summary(Language lang, bool warned) {
    std::vector<std::string> lines{say(lang, Text::no_solution_line), say(lang, Text::no_cover)};
    if (warned) lines.push_back(say(lang, Text::no_cover_warned));
    return lines;
}

int run(Language lang, const std::string& board_file) {
    std::string named;  // the board file's name in its folder, when one is named
    if (!board_file.empty() && !move_to_folder_of(lang, board_file, named)) return kFailed;
    // The usual name keeps its GBK form, under which a board from Windows may be found.
    const FileName input = named.empty() || named == kInitialGridFile.utf8
                               ? kInitialGridFile
                               : FileName{named.c_str(), named.c_str()};
    // The folder is this run's until it ends: another run in it stops at once.
    FolderLock lock;
    if (!lock.result().ok()) {
        const std::string name = failed_name(lang, lock.result());
        print_message(kPrefix + (name.empty() ? "" : name + ": ") +
                      write_problem(lang, lock.result()));
        return kFailed;
    }
    if (is_a_result_file(input)) {
        print_message(kPrefix + say(lang, Text::board_is_a_result, {printable(input.utf8)}));
        return kFailed;
    }
    // A board that cannot be read leaves every file as it was: a folder
    // without a board gets no result files.
    std::string board;
    if (FileResult read = read_input_file(input, board); !read.ok()) {
        print_message(read_failure(lang, input, read));
        return kFailed;
    }
    if (!empty_result_files(lang)) return kFailed;
    // tavrin's lines name the board file as it was given.
    const std::string board_name = printable(input.utf8);
    const chain::Result plan = chain::plan_board(board, lang, {Source::file, board_name});
    const std::string json = chain::to_json(plan);
    // A board without a plan gets a sheet that says why, for the table; a
    // refused board leaves the chain's files empty, and its JSON says why, so
    // that a program reading it learns what happened.
    const std::string sheet =
        plan.outcome == chain::Outcome::plan ? plan_sheet(plan) : no_plan_sheet(plan, board);
    // The files the run's outcome writes, in the order the programs write them.
    std::vector<Step> steps;
    for (const chain::ChainFile& file : chain::kChainFiles)
        if (chain::is_written(file, plan.outcome))
            steps.push_back({file.program, file.name, bytes_of(file, plan, sheet, json)});
    if (plan.outcome == chain::Outcome::refused) {
        print_message(plan.refusal.line);
        for (const Step& step : steps) write_step(lang, step);
        return kFailed;
    }
    // Each program's warnings come before its file, as when it runs alone.
    std::size_t warned = 0;
    for (const Step& step : steps) {
        for (; warned < plan.warnings.size() &&
               std::string_view(plan.warnings[warned].program) == step.program;
             ++warned)
            print_message(plan.warnings[warned].line);
        if (!write_step(lang, step)) return kFailed;
    }
    if (plan.outcome == chain::Outcome::no_cover) {
        const bool warned = !plan.warnings.empty();  // tavrin's: no other program ran
        return print_lines(lang, no_cover_summary(lang, warned)) ? kNoCover : kFailed;
    }
    std::error_code ignored;
    const std::string folder = utf8_of(fs::current_path(ignored));
    return print_lines(lang, plan_summary(lang, plan, folder)) ? kPlanMade : kFailed;
}

}  // namespace planner::pickup
