// The engine of the page: the stage libraries behind the few calls that the
// page's script makes. Every call runs the same code as the console programs,
// on the same bytes, so the page shows and saves what the programs write.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <string>
#include <string_view>
#include <vector>

#include "board.h"
#include "chain.h"
#include "covered_board.h"
#include "file_io.h"
#include "file_names.h"
#include "grid_text.h"
#include "messages.h"
#include "plan_json.h"
#include "plan_words.h"
#include "sheet.h"
#include "stage_main.h"

namespace planner::web {
namespace {

using emscripten::val;

// A copy of bytes as a new Uint8Array.
val to_bytes(std::string_view s) {
    return val::global("Uint8Array")
        .new_(emscripten::typed_memory_view(s.size(),
                                            reinterpret_cast<const unsigned char*>(s.data())));
}

// The bytes of a Uint8Array.
std::string from_bytes(const val& array) {
    std::string s(array["length"].as<std::size_t>(), '\0');
    val(emscripten::typed_memory_view(s.size(), reinterpret_cast<unsigned char*>(s.data())))
        .call<void>("set", array);
    return s;
}

// A file name as a JavaScript string (a plain const char* would not be read as UTF-8).
std::string name_of(const FileName& name) {
    return name.utf8;
}

// The grid of an array of 64 cell codes in reading order.
Grid grid_of(const val& cells) {
    Grid g{};
    for (int i = 0; i < kCells; ++i) g[i / kCols][i % kCols] = cells[i].as<int>();
    return g;
}

val cells_of(const Grid& g) {
    val cells = val::array();
    for (int i = 0; i < kCells; ++i) cells.call<void>("push", g[i / kCols][i % kCols]);
    return cells;
}

// The page's language code ("zh" or "en") as a language of the messages.
Language language_of(const std::string& code) {
    return code == "zh" ? Language::zh : Language::en;
}

// The chain on the board's cells, messages and warnings in the page's language;
// placed holds the cells set on the page, the latest first (the indexes 0..63).
//   {boardText, state: "plan" | "no_cover" | "refused", message, warnings, files: {name: bytes},
//    svg, startZone, instructions, json, plan, sheet}
// json is the plan as pickup writes it in 最后结果.json, and plan the same parsed;
// sheet is the printable sheet as pickup writes it in 最后结果.html, for every
// state: the plan, or why there is none.
val plan_board(const val& cells, const std::string& language, const val& placed) {
    const Language lang = language_of(language);
    std::string board_text;
    append_grid_text(board_text, grid_of(cells));
    chain::BoardSource source{.kind = Source::cells};
    const auto placed_count = placed["length"].as<std::size_t>();
    for (std::size_t i = 0; i < placed_count; ++i)
        source.placed.push_back(cell_at(placed[i].as<int>()));
    const chain::Result run = chain::plan_board(board_text, lang, source);
    val result = val::object();
    val files = val::object();
    val warnings = val::array();
    result.set("boardText", board_text);
    result.set("files", files);
    result.set("warnings", warnings);
    files.set(name_of(kInitialGridFile), to_bytes(board_text));
    // Saved, the JSON is the file pickup writes for the board, its warnings
    // as printed for the files.
    const std::string json = chain::to_json(chain::as_printed_for_files(run, board_text));
    result.set("json", json);
    result.set("plan", val::global("JSON").call<val>("parse", json));
    files.set(name_of(kPlanJsonFile), to_bytes(json));  // for a refused board too, as pickup
    for (const chain::ChainFile& file : chain::kChainFiles)
        if (file.bytes && chain::is_written(file, run.outcome))
            files.set(name_of(file.name), to_bytes(run.files.*file.bytes));
    result.set("state", chain::outcome_name(run.outcome));
    if (run.outcome == chain::Outcome::refused) {
        result.set("message", run.refusal.line);
        result.set("sheet", no_plan_sheet(run, board_text));
        return result;
    }
    for (const chain::Warning& w : chain::findings(run)) warnings.call<void>("push", w.line);
    if (run.outcome == chain::Outcome::no_cover) {
        result.set("sheet", no_plan_sheet(run, board_text));
        return result;
    }
    result.set("svg", run.files.picture);
    result.set("startZone", chain::start_zone_line(run));
    val lines = val::array();
    for (const chain::Instruction& step : run.instructions) lines.call<void>("push", step.utf8);
    result.set("instructions", lines);
    result.set("sheet", plan_sheet(run));
    return result;
}

// A board's text read as tavrin reads its file, messages and warnings in the
// page's language, naming the file or the paste.
//   {ok, message, warnings, cells}: cells only when ok, message only when not.
val read_board(const std::string& input, Source source, std::string_view file_name, Language lang) {
    const chain::Result run = chain::read_board(input, lang, {source, file_name});
    val result = val::object();
    result.set("ok", run.refusal.line.empty());
    if (!run.refusal.line.empty()) {
        result.set("message", run.refusal.line);
        return result;
    }
    val warnings = val::array();
    for (const chain::Warning& warning : run.warnings) warnings.call<void>("push", warning.line);
    result.set("warnings", warnings);
    result.set("cells", cells_of(run.board->cells));
    return result;
}

// A file's bytes, its messages as tavrin prints them for a file of that name.
val open_board(const val& bytes, const std::string& file_name, const std::string& language) {
    return read_board(from_bytes(bytes), Source::file, file_name, language_of(language));
}

// Text pasted or typed on the page (UTF-8 bytes), its messages naming the paste.
val paste_board(const val& bytes, const std::string& language) {
    return read_board(from_bytes(bytes), Source::paste, "", language_of(language));
}

// A file name as the programs print it (printable), so that a dropped file's
// name can neither turn the message around nor hide what it holds.
std::string printable_name(const std::string& name) {
    return printable(name);
}

// A board that has a full cover, drawn from the seed.
val random_board(double seed) {
    Random random(static_cast<std::uint64_t>(seed));
    return cells_of(covered_board(random));
}

// The names of the files, and the most of a file that is read.
val constants() {
    val names = val::object();
    names.set("initial", name_of(kInitialGridFile));
    for (const chain::ChainFile& file : chain::kChainFiles) names.set(file.key, name_of(file.name));
    val result = val::object();
    result.set("files", names);
    result.set("maxInputBytes", static_cast<double>(kMaxInputBytes));
    return result;
}

}  // namespace

EMSCRIPTEN_BINDINGS(planner) {
    emscripten::function("planBoard", &plan_board);
    emscripten::function("openBoard", &open_board);
    emscripten::function("pasteBoard", &paste_board);
    emscripten::function("randomBoard", &random_board);
    emscripten::function("printable", &printable_name);
    emscripten::function("constants", &constants);
}

}  // namespace planner::web
