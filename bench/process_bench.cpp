// Times a whole program on input files, one fresh process per run in a scratch
// directory, and prints per board (the median of its runs counting) the median,
// p99 and worst CPU time (user + system), minor page faults and wall time; for
// tavrin also the search nodes per board.
//   process_bench [--input=NAME] [--floor=PROGRAM]... [--slowest=N] PROGRAM JOBS RUNS
//                 TIMEOUT_SECONDS FILE...
// Each file is written as NAME (default: the initial grid file) in the
// directory where the program runs. JOBS boards run at once (1 for clean
// timings), each RUNS times; a run that takes longer than the timeout is
// stopped and counted as taking the timeout. With --floor, every run of the
// program follows a run of each floor program in turn in the same place,
// started the same way, and the program's figures are also given as ratios to
// each floor's. --slowest lists the N boards of the most CPU time.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "file_names.h"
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

// What one process cost, with the processes it started and waited for, and
// without them (own: -1 where the system does not tell).
struct Cost {
    double cpu_ms = 0;  // user + system
    double faults = 0;  // minor page faults
    double wall_ms = 0;
    double own_cpu_ms = -1;
    double own_faults = -1;
};

// The CPU time and minor faults of a process that has ended but is not yet
// reaped, without the processes it started: /proc/PID/stat (its tenth field)
// and, where the system has it, /proc/PID/sched.
void read_own_cost(pid_t pid, Cost& cost) {
    const std::string dir = "/proc/" + std::to_string(pid);
    const std::string stat = read_file(dir + "/stat");
    std::istringstream fields(stat.substr(std::min(stat.rfind(')') + 1, stat.size())));
    std::string field;
    for (int i = 3; i <= 10 && fields >> field; ++i)  // from the state, the third field
        if (i == 10) cost.own_faults = std::atof(field.c_str());
    std::istringstream sched(read_file(dir + "/sched"));
    for (std::string line; std::getline(sched, line);)
        if (line.starts_with("se.sum_exec_runtime"))
            cost.own_cpu_ms = std::atof(line.c_str() + line.find(':') + 1);
}

struct Run {
    pid_t pid = -1;
    Clock::time_point start;
    int board = -1;
    int floor = -1;  // the index of the floor program that runs, -1 for the program
};

// Starts program in dir, without copying this process's memory on the way, its
// standard input and output /dev/null.
pid_t spawn(const std::string& program, const fs::path& dir) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    for (int fd : {1, 2}) posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", O_WRONLY, 0);
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    char* envp[] = {nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

struct Figures {
    double median, p99, worst;
};

Figures figures(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    auto at = [&](double q) { return values[static_cast<std::size_t>(q * (values.size() - 1))]; };
    return {at(0.5), at(0.99), values.back()};
}

double median(std::vector<double> values) {
    return figures(std::move(values)).median;
}

// The per-board medians of one measure of every run.
std::vector<double> per_board(const std::vector<std::vector<Cost>>& costs, double Cost::*measure) {
    std::vector<double> boards;
    for (const std::vector<Cost>& runs : costs) {
        std::vector<double> values;
        for (const Cost& c : runs) values.push_back(c.*measure);
        boards.push_back(median(values));
    }
    return boards;
}

void print_figures(const std::string& name, const std::vector<std::vector<Cost>>& costs) {
    const Figures cpu = figures(per_board(costs, &Cost::cpu_ms));
    const Figures faults = figures(per_board(costs, &Cost::faults));
    const Figures wall = figures(per_board(costs, &Cost::wall_ms));
    std::printf(
        "%s: CPU ms median %.3f  p99 %.3f  worst %.3f | minor faults median %.0f  p99 %.0f"
        "  worst %.0f | wall ms median %.3f  p99 %.3f  worst %.3f\n",
        name.c_str(), cpu.median, cpu.p99, cpu.worst, faults.median, faults.p99, faults.worst,
        wall.median, wall.p99, wall.worst);
}

// The search nodes, counted in this process by the fast search: cells entered in
// trial order, and states tried by its search in any order.
void print_nodes(const std::vector<std::string>& names, const std::vector<std::string>& boards) {
    const int count = static_cast<int>(boards.size());
    std::vector<double> nodes(count), any_order(count);
    int no_solution = 0;
    for (int b = 0; b < count; ++b) {
        const planner::stage1::BoardAsRead grid = planner::stage1::read_initial_grid(boards[b]);
        if (!grid.refusal.empty()) continue;
        planner::stage1::Result result =
            planner::stage1::solve(planner::stage1::mark_first_blocks(grid));
        nodes[b] = static_cast<double>(result.nodes);
        any_order[b] = static_cast<double>(result.any_order_nodes);
        no_solution += result.found ? 0 : 1;
    }
    for (auto [what, values] :
         {std::pair{"cells entered", &nodes}, {"any-order states", &any_order}}) {
        const Figures n = figures(*values);
        const auto worst = std::max_element(values->begin(), values->end()) - values->begin();
        std::printf("tavrin: %s per board: median %.0f  p99 %.0f  worst %.0f (%s)\n", what,
                    n.median, n.p99, n.worst, names[worst].c_str());
    }
    std::printf("tavrin: %d of %d boards \"No solution.\"\n", no_solution, count);
}

}  // namespace

int main(int argc, char** argv) {
    std::string input = planner::kInitialGridFile.utf8;
    std::vector<std::string> floors;
    int slowest = 0, arg = 1;
    for (; arg < argc && std::string_view(argv[arg]).starts_with("--"); ++arg) {
        const std::string_view option = argv[arg];
        if (option.starts_with("--input=")) input = option.substr(8);
        if (option.starts_with("--floor="))
            floors.push_back(fs::absolute(option.substr(8)).string());
        if (option.starts_with("--slowest=")) slowest = std::atoi(argv[arg] + 10);
    }
    if (argc - arg < 5) {
        std::fprintf(stderr,
                     "usage: process_bench [--input=NAME] [--floor=PROGRAM]... [--slowest=N] "
                     "PROGRAM JOBS RUNS TIMEOUT_SECONDS FILE...\n");
        return 1;
    }
    const std::string program = fs::absolute(argv[arg]).string();
    const std::string name = fs::path(program).filename().string();
    const int jobs = std::max(1, std::atoi(argv[arg + 1]));
    const int runs = std::max(1, std::atoi(argv[arg + 2]));
    const double timeout = std::atof(argv[arg + 3]);
    std::vector<std::string> names, boards;
    for (int i = arg + 4; i < argc; ++i) {
        names.push_back(argv[i]);
        boards.push_back(read_file(argv[i]));
    }
    const int count = static_cast<int>(boards.size());

    const fs::path scratch =
        fs::temp_directory_path() / ("process_bench-" + std::to_string(getpid()));
    std::vector<fs::path> dirs;
    for (int j = 0; j < jobs; ++j)
        fs::create_directories(dirs.emplace_back(scratch / std::to_string(j)));

    // Each board runs times over, each run after a run of every floor in turn; up
    // to jobs processes at once, each in its own directory.
    const int floor_count = static_cast<int>(floors.size());
    const int per_run = floor_count + 1;
    std::vector<std::vector<Cost>> costs(count);
    std::vector<std::vector<std::vector<Cost>>> floor_costs(floor_count,
                                                            std::vector<std::vector<Cost>>(count));
    std::vector<bool> timed_out(count, false);
    std::vector<Run> running(jobs);
    int next = 0;
    const int total = count * runs * per_run;
    for (int done = 0; done < total;) {
        for (int j = 0; j < jobs; ++j)
            if (running[j].pid < 0 && next < total) {
                const int board = next / per_run % count;
                const int floor = next % per_run < floor_count ? next % per_run : -1;
                if (next % per_run == 0)
                    std::ofstream(dirs[j] / input, std::ios::binary) << boards[board];
                running[j] = {-1, Clock::now(), board, floor};
                running[j].pid = spawn(floor >= 0 ? floors[floor] : program, dirs[j]);
                if (running[j].pid < 0) {
                    std::fprintf(stderr, "process_bench: cannot start %s\n", program.c_str());
                    return 1;
                }
                ++next;
            }
        for (int j = 0; j < jobs; ++j) {
            Run& run = running[j];
            if (run.pid < 0) continue;
            siginfo_t ended{};
            waitid(P_PID, run.pid, &ended, WEXITED | WNOHANG | WNOWAIT);
            const double elapsed = std::chrono::duration<double>(Clock::now() - run.start).count();
            if (ended.si_pid == 0 && elapsed < timeout) continue;
            Cost cost;
            if (ended.si_pid == 0) {
                kill(run.pid, SIGKILL);
                timed_out[run.board] = true;
            } else {
                read_own_cost(run.pid, cost);
            }
            int status = 0;
            rusage usage{};
            wait4(run.pid, &status, 0, &usage);
            auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
            cost.cpu_ms = ms(usage.ru_utime) + ms(usage.ru_stime);
            cost.faults = static_cast<double>(usage.ru_minflt);
            cost.wall_ms = std::min(elapsed, timeout) * 1e3;
            (run.floor >= 0 ? floor_costs[run.floor] : costs)[run.board].push_back(cost);
            run.pid = -1;
            ++done;
        }
        if (jobs == 1) continue;  // one job: wait4 above spins; good enough for timing
        usleep(200);
    }
    fs::remove_all(scratch);

    std::printf("%s: %d boards, %d runs each, one fresh process per run\n", name.c_str(), count,
                runs);
    print_figures(name, costs);
    for (int f = 0; f < floor_count; ++f) {
        const std::string floor_name = fs::path(floors[f]).filename().string();
        print_figures("  floor " + floor_name + ", interleaved", floor_costs[f]);
        const double cpu = median(per_board(costs, &Cost::cpu_ms));
        const double floor_cpu = median(per_board(floor_costs[f], &Cost::cpu_ms));
        const double faults = median(per_board(costs, &Cost::faults));
        const double floor_faults = median(per_board(floor_costs[f], &Cost::faults));
        std::printf("  %s against %s: CPU %.2fx, minor faults %+.0f (median)\n", name.c_str(),
                    floor_name.c_str(), cpu / floor_cpu, faults - floor_faults);
    }
    // A program that starts others (pickup): what it costs itself.
    const bool starts_others = std::any_of(costs.begin(), costs.end(), [](const auto& runs) {
        return std::any_of(runs.begin(), runs.end(), [](const Cost& c) {
            return c.own_faults >= 0 && c.own_faults < c.faults;
        });
    });
    if (starts_others) {
        const double own_cpu = median(per_board(costs, &Cost::own_cpu_ms));
        const double own_faults = median(per_board(costs, &Cost::own_faults));
        std::printf("  %s itself, beyond the programs it starts: minor faults median %.0f",
                    name.c_str(), own_faults);
        if (own_cpu >= 0) std::printf(" | CPU ms median %.3f", own_cpu);
        std::printf("\n");
    }
    const int timeouts = static_cast<int>(std::count(timed_out.begin(), timed_out.end(), true));
    if (timeouts > 0) std::printf("  [%d boards stopped at %.0f s]\n", timeouts, timeout);
    if (slowest > 0) {
        const std::vector<double> cpu = per_board(costs, &Cost::cpu_ms);
        std::vector<int> order(count);
        std::iota(order.begin(), order.end(), 0);
        std::sort(order.begin(), order.end(), [&](int a, int b) { return cpu[a] > cpu[b]; });
        for (int i = 0; i < std::min(slowest, count); ++i)
            std::printf("  slowest: %s CPU ms %.3f\n", names[order[i]].c_str(), cpu[order[i]]);
    }
    if (name == "tavrin") print_nodes(names, boards);
    return 0;
}
