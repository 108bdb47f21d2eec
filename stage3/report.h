// The result report of a plan.
//
// GBK text with CR LF line ends and no line end after the last instruction:
//   原始图：, 8 echo lines of the marked grid, an empty line,
//   铺满状态：, 8 echo lines of the cover grid, an empty line,
//   最短连接方式：, 8 echo lines of the route grid, an empty line,
//   排序结果, the ranking line, the start-zone line, an empty line,
//   the eight pick-up instructions in rank order.
#pragma once

#include <string>

#include "plan.h"

namespace planner::stage3 {

// The whole result report of a plan, in GBK bytes.
std::string format_report(const Plan& plan);

}  // namespace planner::stage3
