// Times a whole stage-one program on initial grid files, one fresh process per
// run in a scratch directory, and prints the median, p99 and worst time per
// board; for the fast program also the search nodes per board.
//   process_bench PROGRAM JOBS RUNS TIMEOUT_SECONDS FILE...
// JOBS boards run at once (1 for clean timings), each RUNS times (the median
// counts); a run that takes longer than the timeout is stopped and counted as
// taking the timeout.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tavrin.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Run {
    pid_t pid = -1;
    Clock::time_point start;
    int board = -1;
};

// Starts program in dir with the board as its initial grid file.
Run start(const std::string& program, const fs::path& dir, const std::string& board_text,
          int board) {
    std::ofstream(dir / "输入最初格子1-8.txt", std::ios::binary) << board_text;
    Run run{-1, Clock::now(), board};
    run.pid = fork();
    if (run.pid == 0) {
        if (chdir(dir.c_str()) != 0) _exit(127);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return run;
}

struct Figures {
    double median, p99, worst;
    int worst_index;
};

Figures figures(const std::vector<double>& values) {
    std::vector<double> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    auto at = [&](double q) { return sorted[static_cast<std::size_t>(q * (sorted.size() - 1))]; };
    int worst = static_cast<int>(std::max_element(values.begin(), values.end()) - values.begin());
    return {at(0.5), at(0.99), sorted.back(), worst};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 6) {
        std::fprintf(stderr, "usage: process_bench PROGRAM JOBS RUNS TIMEOUT_SECONDS FILE...\n");
        return 1;
    }
    const std::string program = fs::absolute(argv[1]).string();
    const int jobs = std::max(1, std::atoi(argv[2]));
    const int runs = std::max(1, std::atoi(argv[3]));
    const auto timeout = std::chrono::duration<double>(std::atof(argv[4]));
    std::vector<std::string> names, boards;
    for (int i = 5; i < argc; ++i) {
        names.push_back(argv[i]);
        boards.push_back(read_file(argv[i]));
    }
    const int count = static_cast<int>(boards.size());

    const fs::path scratch =
        fs::temp_directory_path() / ("process_bench-" + std::to_string(getpid()));
    std::vector<fs::path> dirs;
    for (int j = 0; j < jobs; ++j)
        fs::create_directories(dirs.emplace_back(scratch / std::to_string(j)));

    // Each board runs times over; up to jobs processes at once, each in its own directory.
    std::vector<std::vector<double>> times(count);
    std::vector<bool> timed_out(count, false);
    std::vector<Run> running(jobs);
    int next = 0;
    const int total = count * runs;
    for (int done = 0; done < total;) {
        for (int j = 0; j < jobs; ++j)
            if (running[j].pid < 0 && next < total) {
                running[j] = start(program, dirs[j], boards[next % count], next % count);
                ++next;
            }
        for (int j = 0; j < jobs; ++j) {
            Run& run = running[j];
            if (run.pid < 0) continue;
            int status = 0;
            pid_t got = waitpid(run.pid, &status, WNOHANG);
            const double elapsed = std::chrono::duration<double>(Clock::now() - run.start).count();
            if (got == 0 && elapsed < timeout.count()) continue;
            if (got == 0) {
                kill(run.pid, SIGKILL);
                waitpid(run.pid, &status, 0);
                timed_out[run.board] = true;
            }
            times[run.board].push_back(std::min(elapsed, timeout.count()) * 1000.0);
            run.pid = -1;
            ++done;
        }
        if (jobs == 1) continue;  // one job: waitpid above spins; good enough for timing
        usleep(200);
    }
    fs::remove_all(scratch);

    std::vector<double> per_board(count);
    int no_solution = 0, timeouts = 0;
    for (int b = 0; b < count; ++b) {
        std::sort(times[b].begin(), times[b].end());
        per_board[b] = times[b][runs / 2];
        timeouts += timed_out[b] ? 1 : 0;
    }
    Figures t = figures(per_board);
    std::printf("%s: %d boards, time per board (ms): median %.2f  p99 %.2f  worst %.2f (%s)",
                fs::path(program).filename().c_str(), count, t.median, t.p99, t.worst,
                names[t.worst_index].c_str());
    if (timeouts > 0) std::printf("  [%d stopped at %.0f s]", timeouts, timeout.count());
    std::printf("\n");

    // The search nodes, counted in this process by the fast search: cells entered in
    // trial order, and states tried by its search in any order.
    if (fs::path(program).filename() != "tavrin") return 0;
    std::vector<double> nodes(count), any_order(count);
    for (int b = 0; b < count; ++b) {
        planner::stage1::MarkedBoard board;
        if (!planner::stage1::read_initial_grid(boards[b], board).empty()) continue;
        planner::stage1::Result result = planner::stage1::solve(board);
        nodes[b] = static_cast<double>(result.nodes);
        any_order[b] = static_cast<double>(result.any_order_nodes);
        no_solution += result.found ? 0 : 1;
    }
    for (auto [what, values] :
         {std::pair{"cells entered", &nodes}, {"any-order states", &any_order}}) {
        Figures n = figures(*values);
        std::printf("tavrin: %s per board: median %.0f  p99 %.0f  worst %.0f (%s)\n", what,
                    n.median, n.p99, n.worst, names[n.worst_index].c_str());
    }
    std::printf("tavrin: %d of %d boards \"No solution.\"\n", no_solution, count);
    return 0;
}
