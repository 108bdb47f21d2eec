// The words of the plan and the lines made of them, in either of two encodings:
// GBK bytes for the report, UTF-8 for the picture.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "board.h"
#include "plan.h"

namespace planner::stage3 {

// --- Words ---------------------------------------------------------------------
// The texts of the plan in one encoding.
struct Words {
    std::string_view marked_heading;                // 原始图：
    std::string_view cover_heading;                 // 铺满状态：
    std::string_view route_heading;                 // 最短连接方式：
    std::string_view ranking_heading;               // 排序结果
    std::string_view start_zone;                    // 启动区
    std::string_view pick_up;                       // 抓取颜色为
    std::string_view of;                            // 的
    std::string_view pieces;                        // 个
    std::string_view go_to;                         // 去
    std::array<std::string_view, kMaxCode + 1> cc;  // colour names of the cell codes 0..9
};

// The words in GBK bytes, as the report holds them.
inline constexpr Words kGbk{
    .marked_heading = "\xd4\xad\xca\xbc\xcd\xbc\xa3\xba",                         // 原始图：
    .cover_heading = "\xc6\xcc\xc2\xfa\xd7\xb4\xcc\xac\xa3\xba",                  // 铺满状态：
    .route_heading = "\xd7\xee\xb6\xcc\xc1\xac\xbd\xd3\xb7\xbd\xca\xbd\xa3\xba",  // 最短连接方式：
    .ranking_heading = "\xc5\xc5\xd0\xf2\xbd\xe1\xb9\xfb",                        // 排序结果
    .start_zone = "\xc6\xf4\xb6\xaf\xc7\xf8",                                     // 启动区
    .pick_up = "\xd7\xa5\xc8\xa1\xd1\xd5\xc9\xab\xce\xaa",                        // 抓取颜色为
    .of = "\xb5\xc4",                                                             // 的
    .pieces = "\xb8\xf6",                                                         // 个
    .go_to = "\xc8\xa5",                                                          // 去
    .cc = {"\xbf\xd5",                                                            // 空
           "\xc0\xb6", "\xba\xec", "\xc2\xcc", "\xbb\xc6",                        // 蓝 红 绿 黄
           "\xc0\xb6", "\xba\xec", "\xc2\xcc", "\xbb\xc6",                        // 蓝 红 绿 黄
           ""},                                                                   // 9: no name
};

// The same words in UTF-8, as the picture holds them.
inline constexpr Words kUtf8{
    .marked_heading = "原始图：",
    .cover_heading = "铺满状态：",
    .route_heading = "最短连接方式：",
    .ranking_heading = "排序结果",
    .start_zone = "启动区",
    .pick_up = "抓取颜色为",
    .of = "的",
    .pieces = "个",
    .go_to = "去",
    .cc = {"空", "蓝", "红", "绿", "黄", "蓝", "红", "绿", "黄", ""},
};

// The colour name of a cell code: cc[v] for 0..9, the empty name for any other value.
std::string_view name_of(const Words& w, int v);

// --- Lines ---------------------------------------------------------------------
// One grid row as echoed: every cell as its colour name, its value and a blank.
std::string echo_line(const Words& w, const std::array<int, kCols>& row);

// One ranking item: "color", the colour name, the pair value, ":", the count, a blank.
std::string ranking_item(const Words& w, const col& record);

// The start-zone line without its line end: 启动区(row,column).
std::string start_zone_line(const Words& w, const StartZone& zone);

// One pick-up instruction: 抓取颜色为, name, 的, sum - 2, 个, 去, name, pair value.
std::string instruction(const Words& w, const col& record);

// The same instruction in English: "pick up 0 red blocks, go to red 2".
std::string english_instruction(const col& record);

}  // namespace planner::stage3
