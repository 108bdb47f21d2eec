// Stage three: read the shortest-connections file and write the result report.
#pragma once

#include <string_view>

#include "stage_main.h"

namespace planner::stage3 {

// The whole stage, from the shortest-connections file's bytes to the report's bytes.
StageOutput process(std::string_view input, Language lang = Language::en);

}  // namespace planner::stage3
