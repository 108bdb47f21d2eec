#include "pickup.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "file_io.h"
#include "launch.h"
#include "platform.h"
#include "tavrin.h"
#include "words.h"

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

// Empties every file the chain writes, the last of the chain first, each one
// even when another cannot be written, so that none keeps an earlier result;
// false after a message on the first that cannot (one line, as for any
// failure; in a read-only folder all fail).
bool empty_result_files(Language lang) {
    const std::array<FileName, 4> last_first{kPictureFile, kReportFile, kShortestFile,
                                             kConnectionsFile};
    FileResult emptied = empty_output_files(last_first);
    if (!emptied.ok()) print_message(kPrefix + emptied.file + ": " + write_problem(lang, emptied));
    return emptied.ok();
}

// The path of every program beside pickup; empty after a message when one is missing.
std::vector<fs::path> find_programs(Language lang) {
    std::string reason;
    fs::path folder = own_folder(reason);
    if (folder.empty()) {
        print_message(kPrefix + reason);
        return {};
    }
    std::vector<fs::path> programs;
    for (const char* name : kPrograms) {
        fs::path program = folder / (std::string(name) + kProgramSuffix);
        std::error_code error;
        if (!fs::is_regular_file(program, error)) {
            print_message(kPrefix + say(lang, Text::program_missing, {name, utf8_of(program)}));
            return {};
        }
        programs.push_back(program);
    }
    return programs;
}

// Runs one program; false when it failed. A program that ends with status 1
// has said why on standard error; for any other failure pickup says it.
bool run_one(Language lang, const char* name, const fs::path& program) {
    Launch launch = run_program(program);
    const std::string status = std::to_string(launch.status);
    if (!launch.started) {
        print_message(kPrefix +
                      say(lang, Text::cannot_start, {name, utf8_of(program), launch.reason}));
    } else if (!launch.exited) {
        print_message(kPrefix + (launch.reason.empty()
                                     ? say(lang, Text::ended_by_signal, {name, status})
                                     : say(lang, Text::lost_while_running, {name, launch.reason})));
    } else if (launch.status != 0 && launch.status != kFailed) {
        print_message(kPrefix + say(lang, Text::failed_with_status, {name, status}));
    }
    return launch.started && launch.exited && launch.status == 0;
}

// The file's bytes; a message and false when it cannot be read.
bool read_result(Language lang, const FileName& file, std::string& bytes) {
    FileResult read = read_input_file(file, bytes);
    if (read.ok()) return true;
    print_message(kPrefix + std::string(file.utf8) + ": " +
                  say(lang, Text::cannot_read, {reason_of(lang, read)}));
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

}  // namespace

bool is_no_solution(std::string_view connections) {
    return connections == stage1::format_result(stage1::Result{});
}

std::vector<std::string> plan_summary(const stage3::Plan& plan, std::string_view folder) {
    std::vector<std::string> lines{stage3::start_zone_line(stage3::kUtf8, plan.zone)};
    for (int k = 0; k < kPairValues; ++k) {
        std::string line = std::to_string(k + 1);  // built in steps: GCC 12 warns on a + chain here
        line += ' ';
        line += stage3::instruction(stage3::kUtf8, plan.ar[k]);
        lines.push_back(line);
    }
    const fs::path dir = path_of(folder);
    lines.push_back("报告 report:  " + utf8_of(dir / path_of(kReportFile.utf8)));
    lines.push_back("图片 picture: " + utf8_of(dir / path_of(kPictureFile.utf8)));
    return lines;
}

std::vector<std::string> no_cover_summary() {
    return {"No solution.", "这个棋盘没有解：没有一种连接方式能连起每一对方块并铺满全部 64 格。",
            "The board has no cover: no way of joining its pairs of blocks fills all 64 cells."};
}

int run(int arguments) {
    const Language lang = user_language();
    if (arguments > 0) {
        print_message(kPrefix + say(lang, Text::no_arguments, {kInitialGridFile.utf8}));
        return kFailed;
    }
    if (!empty_result_files(lang)) return kFailed;
    std::vector<fs::path> programs = find_programs(lang);
    if (programs.empty()) return kFailed;
    std::string connections, shortest;
    for (std::size_t i = 0; i < programs.size(); ++i) {
        if (!run_one(lang, kPrograms[i], programs[i])) return kFailed;
        if (i != 0) continue;
        if (!read_result(lang, kConnectionsFile, connections)) return kFailed;
        if (is_no_solution(connections)) {
            return print_lines(lang, no_cover_summary()) ? kNoCover : kFailed;
        }
    }
    stage3::Grids grids;
    if (!read_result(lang, kShortestFile, shortest)) return kFailed;
    std::string error = stage3::read_grids(shortest, grids, lang);
    if (!error.empty()) {
        print_message(kPrefix + std::string(kShortestFile.utf8) + ": " + error);
        return kFailed;
    }
    std::error_code ignored;
    const std::string folder = utf8_of(fs::current_path(ignored));
    return print_lines(lang, plan_summary(stage3::make_plan(grids), folder)) ? kPlanMade : kFailed;
}

}  // namespace planner::pickup
