#include "pickup.h"

#include <gtest/gtest.h>

#include <string>

#include "fixture.h"

namespace planner::pickup {
namespace {

TEST(Summary, StartZoneInstructionsByRankAndWhereTheFilesAre) {
    const chain::Result run =
        chain::plan_board(read_fixture("stage3/worked_board.txt"), Language::en);
    EXPECT_EQ(plan_summary(run, "/home/me/板"), (std::vector<std::string>{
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
                                                    "数据 JSON:    /home/me/板/最后结果.json",
                                                }));
}

}  // namespace
}  // namespace planner::pickup
