#include "stage_main.h"

#include "console_window.h"
#include "file_io.h"

namespace planner {
namespace {

// True when the bytes start with a UTF-16 byte-order mark: text that no integer
// read can take, saved so by some editors.
bool is_utf16(std::string_view bytes) {
    return bytes.starts_with("\xff\xfe") || bytes.starts_with("\xfe\xff");
}

}  // namespace

StageOutput process_input(std::string_view bytes, StageProcess process) {
    StageOutput result;
    if (bytes.size() > kMaxInputBytes) {
        result.error = std::string("cannot read: ") + too_large_reason();
    } else if (is_utf16(bytes)) {
        result.error = "the file is UTF-16 text; save it as ANSI or UTF-8 text";
    } else {
        result = process(bytes);
        if (!result.error.empty()) result.bytes.clear();
    }
    return result;
}

std::string message_line(std::string_view program, std::string_view file, std::string_view what) {
    std::string line(program);
    line.append(": ").append(file).append(": ").append(what);
    return line;
}

int run_stage(const char* program, const FileName& input, const FileName& output,
              StageProcess process) {
    std::string bytes, reason;
    StageOutput result;
    if (!read_input_file(input, bytes, reason)) {
        result.error = std::string("cannot read: ") + reason;
    } else {
        result = process_input(bytes, process);
    }
    int status = 0;
    if (!result.error.empty()) {
        print_message(message_line(program, input.utf8, result.error));
        status = 1;
    }
    std::string write_reason;
    if (!write_output_file(output, result.bytes, write_reason)) {
        print_message(message_line(program, output.utf8, "cannot write: " + write_reason));
        status = 1;
    }
    hold_own_console_window();
    return status;
}

}  // namespace planner
