#include "pickup.h"

#include <gtest/gtest.h>

#include <string>

#include "fixture.h"

namespace planner::pickup {
namespace {

TEST(Summary, StartZoneInstructionsByRankAndWhereTheFilesAre) {
    const chain::Result run =
        chain::plan_board(read_fixture("stage3/worked_board.txt"), Language::en);
    EXPECT_EQ(plan_summary(Language::en, run, "/home/me/板"),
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
                  "report:  /home/me/板/最后结果.txt",
                  "picture: /home/me/板/最后结果.svg",
                  "JSON:    /home/me/板/最后结果.json",
              }));
}

TEST(Summary, PathsUnderLabelsInTheReadersLanguageAndPrintable) {
    const chain::Result run =
        chain::plan_board(read_fixture("stage3/worked_board.txt"), Language::zh);
    const std::vector<std::string> lines = plan_summary(Language::zh, run, "/tmp/\x1b[2J\n板");
    EXPECT_EQ(std::vector<std::string>(lines.end() - 3, lines.end()),
              (std::vector<std::string>{"报告：/tmp/\\x1B[2J\\x0A板/最后结果.txt",
                                        "图片：/tmp/\\x1B[2J\\x0A板/最后结果.svg",
                                        "数据：/tmp/\\x1B[2J\\x0A板/最后结果.json"}));
}

TEST(Summary, NoCoverInTheReadersLanguageWithALineForWarnings) {
    EXPECT_EQ(no_cover_summary(Language::en, false).front(), "No solution.");
    EXPECT_EQ(no_cover_summary(Language::zh, false).front(), "无解（No solution.）");
    EXPECT_EQ(no_cover_summary(Language::en, false).size(), 2u);
    EXPECT_EQ(no_cover_summary(Language::en, true).back(),
              "What tavrin warned of above may be why: the board is not in the usual form (four "
              "blocks of each colour, values 0 to 4, 8 rows of 8).");
}

}  // namespace
}  // namespace planner::pickup
