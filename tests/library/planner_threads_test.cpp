// Many threads planning different boards at once get what one thread gets
// (run under ThreadSanitizer too: make test-tsan).
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "corpus.h"
#include "planner.h"
#include "planner_result.h"

namespace {

constexpr int kThreads = 8;
constexpr int kBoardsPerKind = 12;

// The JSON and the four files of one board, planned by the calling thread.
std::string plan_of(const planner::Grid& board) {
    int32_t cells[PLANNER_CELLS];
    for (int i = 0; i < PLANNER_CELLS; ++i) cells[i] = board[i / 8][i % 8];
    const planner::test::OwnedResult result = planner::test::plan_cells(cells, PLANNER_ENGLISH);
    if (!result) return "failed";
    std::string out = planner::test::json_of(result.get());
    for (int file = 0; file < PLANNER_FILES; ++file)
        out += planner::test::file_of(result.get(), file);
    return out;
}

TEST(PlannerThreads, ManyAtOnceGiveWhatOneGives) {
    std::vector<planner::Grid> boards;
    for (planner::corpus::Kind kind : planner::corpus::kKinds)
        for (int i = 0; i < kBoardsPerKind; ++i) boards.push_back(planner::corpus::board(kind, i));
    std::vector<std::string> alone;
    for (const planner::Grid& board : boards) alone.push_back(plan_of(board));

    // Each thread plans every board, each starting at another one.
    std::vector<std::vector<std::string>> together(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            together[t].resize(boards.size());
            for (std::size_t k = 0; k < boards.size(); ++k) {
                const std::size_t b = (k + t * boards.size() / kThreads) % boards.size();
                together[t][b] = plan_of(boards[b]);
            }
        });
    for (std::thread& thread : threads) thread.join();
    for (int t = 0; t < kThreads; ++t)
        for (std::size_t b = 0; b < boards.size(); ++b)
            EXPECT_EQ(together[t][b], alone[b]) << "thread " << t << ", board " << b;
}

// Threads asking one result for its JSON at once, the first time it is asked
// for, all get the same bytes at the same place.
TEST(PlannerThreads, OneResultsJsonAskedForAtOnce) {
    int32_t cells[PLANNER_CELLS];
    const planner::Grid board = planner::corpus::board(planner::corpus::kKinds[0], 0);
    for (int i = 0; i < PLANNER_CELLS; ++i) cells[i] = board[i / 8][i % 8];
    const planner::test::OwnedResult result = planner::test::plan_cells(cells, PLANNER_ENGLISH);
    ASSERT_NE(result, nullptr);
    std::vector<const char*> given(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] { given[t] = planner_result_json(result.get(), nullptr); });
    for (std::thread& thread : threads) thread.join();
    ASSERT_NE(given[0], nullptr);
    for (int t = 1; t < kThreads; ++t) EXPECT_EQ(given[t], given[0]) << "thread " << t;
}

}  // namespace
