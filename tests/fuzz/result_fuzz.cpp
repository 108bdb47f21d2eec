// Fuzz target: the results of the C interface and what their accessors give.
// The first byte chooses the language and whether the pieces of the rest (cut
// at each 0xff byte) are boards' texts or cell codes (one a byte, -2 to 9).
// Every piece is planned twice, all results alive at once; then the first of
// each pair is freed and its twin asked for each file and warning by indices
// taken from the bytes. Any index gives the result's bytes or NULL, as the
// header says; the files written are those of the outcome; each warning names
// one of the programs that print them; a twin's bytes outlive the other.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "chain_outputs.h"
#include "fuzz_target.h"
#include "planner.h"
#include "planner_result.h"

namespace {

using planner::fuzz::require;
using planner::test::OwnedResult;

OwnedResult plan_piece(std::string_view piece, bool as_cells, int32_t language) {
    if (!as_cells) return planner::test::plan_text(piece, language);
    int32_t cells[PLANNER_CELLS] = {};
    for (std::size_t i = 0; i < piece.size() && i < PLANNER_CELLS; ++i)
        cells[i] = static_cast<unsigned char>(piece[i]) % 12 - 2;
    return planner::test::plan_cells(cells, language);
}

// The bytes a text accessor gave: NUL-ended at their length, with no NUL before it.
std::string text_of(const char* text, std::size_t length) {
    require(text[length] == '\0' && std::strlen(text) == length ? ""
                                                                : "a text not ended at its length");
    return {text, length};
}

// Everything the result gives by every index the header names, and by index.
std::string everything(const planner_result* result, int32_t index) {
    const planner_plan* plan = planner_result_plan(result);
    std::size_t length = 0;
    std::string out = text_of(planner_result_json(result, &length), length);
    for (int32_t file = 0; file < PLANNER_FILES; ++file) {
        const std::string bytes = text_of(planner_result_file(result, file, &length), length);
        const bool written = planner::chain::is_written(
            planner::chain::kChainFiles[file], static_cast<planner::chain::Outcome>(plan->outcome));
        require(bytes.empty() != written ? "" : "a file of another outcome");
        out += bytes;
    }
    const bool is_file = index >= 0 && index < PLANNER_FILES;
    require((planner_result_file(result, index, &length) != nullptr) == is_file
                ? ""
                : "a file index gave what the header does not say");
    for (int32_t i : {0, index, plan->warning_count - 1, plan->warning_count}) {
        const char* program = planner_result_warning_program(result, i);
        const bool is_warning = i >= 0 && i < plan->warning_count;
        require((program != nullptr) == is_warning
                    ? ""
                    : "a warning index gave what the header does not say");
        if (!program) continue;
        const std::string_view name = program;
        require(name == "tavrin" || name == "kolbeck" || name == "dunmere"
                    ? ""
                    : "a warning of a program that prints none");
        out += name;
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const int32_t language = data[0] % 2;
    const bool as_cells = data[0] / 2 % 2 == 1;
    std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    std::vector<std::string_view> pieces;
    for (std::size_t cut; pieces.size() < 3 && (cut = rest.find('\xff')) != rest.npos;
         rest.remove_prefix(cut + 1))
        pieces.push_back(rest.substr(0, cut));
    pieces.push_back(rest);

    std::vector<OwnedResult> first, twin;
    for (std::string_view piece : pieces) {
        first.push_back(plan_piece(piece, as_cells, language));
        twin.push_back(plan_piece(piece, as_cells, language));
        require(first.back() && twin.back() ? "" : "a plan call failed");
    }
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        int32_t index = 0;
        std::memcpy(&index, pieces[k].data(), std::min<std::size_t>(4, pieces[k].size()));
        const std::string before = everything(first[k].get(), index);
        first[k].reset();
        require(everything(twin[k].get(), index) == before
                    ? ""
                    : "a result changed when its twin was freed");
    }
    return 0;
}
