#include "stage_main.h"

#include "file_io.h"
#include "platform.h"

namespace planner {
namespace {

// True when the bytes start with a UTF-16 byte-order mark: text that no integer
// read can take, saved so by some editors.
bool is_utf16(std::string_view bytes) {
    return bytes.starts_with("\xff\xfe") || bytes.starts_with("\xfe\xff");
}

// What went wrong with the output file, for its message.
std::string output_problem(Language lang, const FileResult& result) {
    if (result.problem == FileProblem::link) return reason_of(lang, result);
    return say(lang, Text::cannot_write, {reason_of(lang, result)});
}

}  // namespace

int run_stage(const char* program, const FileName& input, const FileName& output,
              StageProcess process) {
    const Language lang = user_language();
    auto message = [&](const FileName& file, std::string_view text) {
        print_message(std::string(program) + ": " + file.utf8 + ": " + std::string(text));
    };
    if (FileResult emptied = empty_output_file(output); !emptied.ok()) {
        message(output, output_problem(lang, emptied));
        return 1;
    }
    std::string bytes;
    StageOutput result;
    if (FileResult read = read_input_file(input, bytes); !read.ok()) {
        result.error = say(lang, Text::cannot_read, {reason_of(lang, read)});
    } else if (is_utf16(bytes)) {
        result.error = say(lang, Text::utf16_file);
    } else {
        result = process(bytes, lang);
    }
    if (!result.error.empty()) {
        message(input, result.error);
        return 1;
    }
    for (const std::string& warning : result.warnings)
        message(input, say(lang, Text::warning, {warning}));
    if (FileResult written = replace_output_file(output, result.bytes); !written.ok()) {
        message(output, output_problem(lang, written));
        return 1;
    }
    return 0;
}

}  // namespace planner
