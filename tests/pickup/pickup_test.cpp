#include "pickup.h"

#include <gtest/gtest.h>

#include <string>

#include "fixture.h"

namespace planner::pickup {
namespace {

const std::vector<std::string> kPaths{
    "打印 sheet:   /home/me/板/最后结果.html",
    "报告 report:  /home/me/板/最后结果.txt",
    "图片 picture: /home/me/板/最后结果.svg",
    "数据 JSON:    /home/me/板/最后结果.json",
};

// The start zone, the instructions by rank with their end cells (the English
// beside them for an English reader), and where the files are.
TEST(Summary, InstructionsWithTheirEndCellsInTheReadersLanguage) {
    struct Case {
        const char* board;
        Language lang;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"stage3/worked_board.txt",
         Language::en,
         {
             "启动区(9,9)  start zone (9,9)",
             "1 抓取颜色为红的0个去红2  (8,7) -> (8,8)  pick up 0 red blocks, go to red 2",
             "2 抓取颜色为绿的0个去绿3  (4,6) -> (4,7)  pick up 0 green blocks, go to green 3",
             "3 抓取颜色为蓝的2个去蓝5  (1,1) -> (1,4)  pick up 2 blue blocks, go to blue 5",
             "4 抓取颜色为绿的2个去绿7  (3,3) -> (4,5)  pick up 2 green blocks, go to green 7",
             "5 抓取颜色为蓝的4个去蓝1  (1,5) -> (3,2)  pick up 4 blue blocks, go to blue 1",
             "6 抓取颜色为黄的4个去黄4  (8,1) -> (8,6)  pick up 4 yellow blocks, go to yellow 4",
             "7 抓取颜色为红的4个去红6  (7,3) -> (7,8)  pick up 4 red blocks, go to red 6",
             "8 抓取颜色为黄的4个去黄8  (4,4) -> (7,2)  pick up 4 yellow blocks, go to yellow 8",
         }},
        {"stage3/worked_board.txt",
         Language::zh,
         {
             "启动区(9,9)",
             "1 抓取颜色为红的0个去红2  (8,7) -> (8,8)",
             "2 抓取颜色为绿的0个去绿3  (4,6) -> (4,7)",
             "3 抓取颜色为蓝的2个去蓝5  (1,1) -> (1,4)",
             "4 抓取颜色为绿的2个去绿7  (3,3) -> (4,5)",
             "5 抓取颜色为蓝的4个去蓝1  (1,5) -> (3,2)",
             "6 抓取颜色为黄的4个去黄4  (8,1) -> (8,6)",
             "7 抓取颜色为红的4个去红6  (7,3) -> (7,8)",
             "8 抓取颜色为黄的4个去黄8  (4,4) -> (7,2)",
         }},
        // A count of two digits widens the instructions' column; the empty
        // record of a value without a route has no end cells.
        {"odd/six_greens.txt",
         Language::en,
         {
             "启动区(9,9)  start zone (9,9)",
             "1 抓取颜色为空的-2个去空0                  pick up -2 empty blocks, go to empty 0",
             "2 抓取颜色为黄的0个去黄8   (1,7) -> (2,7)  pick up 0 yellow blocks, go to yellow 8",
             "3 抓取颜色为红的2个去红2   (6,1) -> (6,4)  pick up 2 red blocks, go to red 2",
             "4 抓取颜色为黄的2个去黄4   (3,5) -> (4,7)  pick up 2 yellow blocks, go to yellow 4",
             "5 抓取颜色为红的2个去红6   (2,2) -> (4,1)  pick up 2 red blocks, go to red 6",
             "6 抓取颜色为蓝的3个去蓝5   (2,4) -> (4,2)  pick up 3 blue blocks, go to blue 5",
             "7 抓取颜色为蓝的4个去蓝1   (5,1) -> (6,5)  pick up 4 blue blocks, go to blue 1",
             "8 抓取颜色为绿的5个去绿7   (1,6) -> (2,1)  pick up 5 green blocks, go to green 7",
         }},
        {"odd/six_greens.txt",
         Language::zh,
         {
             "启动区(9,9)",
             "1 抓取颜色为空的-2个去空0",
             "2 抓取颜色为黄的0个去黄8   (1,7) -> (2,7)",
             "3 抓取颜色为红的2个去红2   (6,1) -> (6,4)",
             "4 抓取颜色为黄的2个去黄4   (3,5) -> (4,7)",
             "5 抓取颜色为红的2个去红6   (2,2) -> (4,1)",
             "6 抓取颜色为蓝的3个去蓝5   (2,4) -> (4,2)",
             "7 抓取颜色为蓝的4个去蓝1   (5,1) -> (6,5)",
             "8 抓取颜色为绿的5个去绿7   (1,6) -> (2,1)",
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.board) + (c.lang == Language::zh ? " zh" : " en"));
        std::vector<std::string> expected = c.lines;
        expected.insert(expected.end(), kPaths.begin(), kPaths.end());
        EXPECT_EQ(plan_summary(chain::plan_board(read_fixture(c.board), c.lang), "/home/me/板"),
                  expected);
    }
}

}  // namespace
}  // namespace planner::pickup
