#include "pickup.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "file_io.h"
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
    if (step.value < 1 || step.value > kPairValues) return {};
    const chain::Connection& c = run.connections[step.value - 1];
    return chain::cell_text(c.first) + " -> " + chain::cell_text(c.last);
}

}  // namespace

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

int run(int arguments) {
    const Language lang = user_language();
    if (arguments > 0) {
        print_message(kPrefix + say(lang, Text::no_arguments, {kInitialGridFile.utf8}));
        return kFailed;
    }
    // The folder is this run's until it ends: another run in it stops at once.
    FolderLock lock;
    if (!lock.result().ok()) {
        const std::string name = failed_name(lang, lock.result());
        print_message(kPrefix + (name.empty() ? "" : name + ": ") +
                      write_problem(lang, lock.result()));
        return kFailed;
    }
    if (!empty_result_files(lang)) return kFailed;
    std::string board;
    if (FileResult read = read_input_file(kInitialGridFile, board); !read.ok()) {
        print_message(message_line("tavrin", kInitialGridFile.utf8,
                                   say(lang, Text::cannot_read, {reason_of(lang, read)})));
        return kFailed;
    }
    const chain::Result plan = chain::plan_board(board, lang);
    if (plan.outcome == chain::Outcome::refused) {
        print_message(plan.refusal.line);
        return kFailed;
    }
    // The files in the order the programs write them, then the sheet and the
    // JSON; each program's warnings come before its file, as when it runs alone.
    const std::string json = chain::to_json(plan);
    const std::string sheet = plan_sheet(plan);
    std::vector<Step> steps{{"tavrin", kConnectionsFile, plan.files.connections}};
    if (plan.outcome == chain::Outcome::plan) {
        steps.push_back({"kolbeck", kShortestFile, plan.files.shortest});
        steps.push_back({"dunmere", kReportFile, plan.files.report});
        steps.push_back({"planview", kPictureFile, plan.files.picture});
        steps.push_back({"pickup", kSheetFile, sheet});
    }
    steps.push_back({"pickup", kPlanJsonFile, json});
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
