#include "pickup.h"

#include <gtest/gtest.h>

#include <string>

#include "fixture.h"

namespace planner::pickup {
namespace {

TEST(NoSolution, OnlyTavrinsLineForABoardWithoutACover) {
    EXPECT_TRUE(is_no_solution("No solution.\r\n"));
    for (const std::string& other :
         {std::string(""), std::string("No solution."), std::string("No solution.\r\n0 "),
          read_fixture("stage1/worked_first_cover.expected")})
        EXPECT_FALSE(is_no_solution(other)) << other;
}

TEST(Summary, StartZoneInstructionsByRankAndWhereTheFilesAre) {
    stage3::Grids grids;
    ASSERT_EQ(stage3::read_grids(read_fixture("stage3/worked_shortest.txt"), grids), "");
    EXPECT_EQ(plan_summary(stage3::make_plan(grids), "/home/me/板"),
              (std::vector<std::string>{
                  "启动区(9,9)",
                  "1 抓取颜色为红的0个去红2",
                  "2 抓取颜色为绿的0个去绿3",
                  "3 抓取颜色为蓝的2个去蓝5",
                  "4 抓取颜色为绿的2个去绿7",
                  "5 抓取颜色为蓝的4个去蓝1",
                  "6 抓取颜色为黄的4个去黄4",
                  "7 抓取颜色为红的4个去红6",
                  "8 抓取颜色为黄的4个去黄8",
                  "报告 report:  /home/me/板/最后结果.txt",
                  "图片 picture: /home/me/板/最后结果.svg",
              }));
}

}  // namespace
}  // namespace planner::pickup
