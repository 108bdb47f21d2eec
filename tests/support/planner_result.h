// A result of the C interface's plan calls, owned by the code that asked for
// it, and the texts it holds as strings.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "planner.h"

namespace planner::test {

struct FreeResult {
    void operator()(planner_result* result) const { planner_result_free(result); }
};
using OwnedResult = std::unique_ptr<planner_result, FreeResult>;

// The result of planning a text; null when the call failed.
inline OwnedResult plan_text(std::string_view text, int32_t language) {
    planner_result* result = nullptr;
    planner_plan_text(text.data(), text.size(), language, &result);
    return OwnedResult(result);
}

// The result of planning 64 cell codes; null when the call failed.
inline OwnedResult plan_cells(const int32_t (&cells)[PLANNER_CELLS], int32_t language) {
    planner_result* result = nullptr;
    planner_plan_cells(cells, language, &result);
    return OwnedResult(result);
}

inline std::string json_of(const planner_result* result) {
    std::size_t length = 0;
    const char* json = planner_result_json(result, &length);
    return json ? std::string(json, length) : "";
}

inline std::string file_of(const planner_result* result, int32_t file) {
    std::size_t length = 0;
    const char* bytes = planner_result_file(result, file, &length);
    return bytes ? std::string(bytes, length) : "";
}

}  // namespace planner::test
