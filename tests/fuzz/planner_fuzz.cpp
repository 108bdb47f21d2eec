// Fuzz target: the C interface. The first byte chooses the call: the rest as
// cell codes (one a byte, -2 to 9, or four bytes each as any 32-bit value), as
// a file's text, or cut into pieces planned by threads at once. Every plan
// must be consistent, its JSON of the schema's shape and the chain's own, its
// files and its warnings' programs the chain's; every thread's the same as
// planning the piece alone.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "chain.h"
#include "fuzz_target.h"
#include "plan_check.h"
#include "plan_json.h"
#include "planner.h"
#include "planner_result.h"

namespace {

using planner::fuzz::require;

// The JSON and the four files of a result, checked against the chain's own run.
std::string checked(const planner::test::OwnedResult& result, const planner::chain::Result& run) {
    require(result ? "" : "a plan call failed");
    const planner_plan& plan = *planner_result_plan(result.get());
    require(planner::check::plan_consistency(plan));
    const std::string json = planner::test::json_of(result.get());
    require(planner::check::json_shape(json));
    require(json == planner::chain::to_json(run) ? "" : "the JSON differs from the chain's");
    const std::string files[] = {run.files.connections, run.files.shortest, run.files.report,
                                 run.files.picture};
    std::string all = json;
    for (int32_t file = 0; file < PLANNER_FILES; ++file) {
        const std::string bytes = planner::test::file_of(result.get(), file);
        require(bytes == files[file] ? "" : "a file differs from the chain's");
        all += bytes;
    }
    const std::vector<planner::chain::Warning> found = planner::chain::findings(run);
    for (int32_t i = 0; i <= plan.warning_count; ++i) {
        const char* program = planner_result_warning_program(result.get(), i);
        if (i == plan.warning_count) {
            require(program == nullptr ? "" : "a program past the warnings");
        } else {
            require(program && std::string_view(program) == found[i].program
                        ? ""
                        : "a warning's program differs from the chain's");
            all += program;
        }
    }
    return all;
}

std::string plan_text(std::string_view text, int32_t language) {
    return checked(
        planner::test::plan_text(text, language),
        planner::chain::plan_board(text, language ? planner::Language::zh : planner::Language::en,
                                   {.kind = planner::Source::text}));
}

void plan_cells(const std::array<int, PLANNER_CELLS>& codes, int32_t language) {
    int32_t cells[PLANNER_CELLS];
    std::copy(codes.begin(), codes.end(), cells);
    checked(planner::test::plan_cells(cells, language),
            planner::chain::plan_board(codes,
                                       language ? planner::Language::zh : planner::Language::en));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const int mode = data[0] % 4;
    const int32_t language = data[0] / 4 % 2;
    std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    std::array<int, PLANNER_CELLS> codes{};
    if (mode == 0) {
        for (std::size_t i = 0; i < rest.size() && i < PLANNER_CELLS; ++i)
            codes[i] = static_cast<unsigned char>(rest[i]) % 12 - 2;
        plan_cells(codes, language);
    } else if (mode == 1) {
        for (std::size_t i = 0; i + 4 <= rest.size() && i / 4 < PLANNER_CELLS; i += 4) {
            std::uint32_t v = 0;
            std::memcpy(&v, rest.data() + i, 4);
            codes[i / 4] = static_cast<int32_t>(v);
        }
        plan_cells(codes, language);
    } else if (mode == 2) {
        plan_text(rest, language);
    } else {
        // Pieces cut at each 0xff byte, planned alone, then all at once by threads.
        std::vector<std::string_view> pieces;
        for (std::size_t cut; pieces.size() < 4 && (cut = rest.find('\xff')) != rest.npos;
             rest.remove_prefix(cut + 1))
            pieces.push_back(rest.substr(0, cut));
        pieces.push_back(rest);
        std::vector<std::string> alone, together(pieces.size());
        for (std::string_view piece : pieces) alone.push_back(plan_text(piece, language));
        std::vector<std::thread> threads;
        for (std::size_t k = 0; k < pieces.size(); ++k)
            threads.emplace_back([&, k] { together[k] = plan_text(pieces[k], language); });
        for (std::thread& t : threads) t.join();
        require(together == alone ? "" : "a thread's plan differs from the plan alone");
    }
    return 0;
}
