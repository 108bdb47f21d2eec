// Fuzz target: planner_json and planner_file on structs the library did not
// fill. The first byte chooses: the rest as the struct's bytes, or a real plan
// (of a board with a cover, one without, one out of the usual form, one
// refused) with words of the rest written over it, eight bytes an edit (where,
// then what). Either call refuses the struct or takes it, both alike; JSON
// that is taken has the schema's shape, no null where a number belongs.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "fuzz_target.h"
#include "plan_check.h"
#include "planner.h"

namespace {

using planner::fuzz::require;

std::string read_fixture(const char* name) {
    std::ifstream in(std::string(PLANNER_FIXTURE_DIR) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The plans that are perturbed, made once.
const std::vector<planner_plan>& real_plans() {
    static const std::vector<planner_plan> plans = [] {
        const std::string boards[] = {read_fixture("../../examples/board.txt"),
                                      read_fixture("stage1/blocked_start.txt"),
                                      read_fixture("odd/six_greens.txt"),
                                      read_fixture("fuzz/stage1/negative_pair.txt"), "1 2 x"};
        std::vector<planner_plan> out(std::size(boards));
        for (std::size_t k = 0; k < out.size(); ++k)
            require(planner_plan_text(boards[k].data(), boards[k].size(), PLANNER_ENGLISH,
                                      &out[k]) == PLANNER_OK
                        ? ""
                        : "a real board was not planned");
        return out;
    }();
    return plans;
}

// One output call whole: its status, and what it wrote when it took the struct.
struct Output {
    int status;
    std::string bytes;
};

Output output(const planner_plan& plan, int32_t file) {
    auto call = [&](char* buffer, std::size_t size, std::size_t* length) {
        return file < 0 ? planner_json(&plan, buffer, size, length)
                        : planner_file(&plan, file, buffer, size, length);
    };
    std::size_t length = 0;
    const int status = call(nullptr, 0, &length);
    if (status != PLANNER_OK) return {status, ""};
    std::string out(length + 1, '\0');
    require(call(out.data(), out.size(), &length) == PLANNER_OK ? "" : "a second call failed");
    out.resize(length);
    return {status, out};
}

void check(const planner_plan& plan) {
    const Output json = output(plan, -1);
    require(json.status == PLANNER_OK || json.status == PLANNER_ERROR_ARGUMENT
                ? ""
                : "planner_json gave a status other than ok or a bad argument");
    if (json.status == PLANNER_OK) require(planner::check::json_shape(json.bytes));
    for (int32_t file = 0; file < PLANNER_FILES; ++file)
        require(output(plan, file).status == json.status
                    ? ""
                    : "planner_file and planner_json disagree on the struct");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    auto plan = std::make_unique<planner_plan>();
    if (data[0] % 2 == 0) {
        std::memcpy(plan.get(), data + 1, std::min(size - 1, sizeof *plan));
    } else {
        const std::vector<planner_plan>& plans = real_plans();
        *plan = plans[data[1] % plans.size()];
        auto* words = reinterpret_cast<unsigned char*>(plan.get());
        for (std::size_t at = 2; at + 8 <= size; at += 8) {
            std::uint32_t where = 0;
            std::memcpy(&where, data + at, 4);
            std::memcpy(words + where % (sizeof *plan / 4) * 4, data + at + 4, 4);
        }
    }
    check(*plan);
    return 0;
}
