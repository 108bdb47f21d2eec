#include "stage_main.h"

#include "file_io.h"

namespace planner {

int run_stage(const char* program, const FileName& input, const FileName& output,
              StageProcess process) {
    std::string bytes, reason;
    StageOutput result;
    if (!read_input_file(input, bytes, reason)) {
        result.error = std::string("cannot read: ") + reason;
    } else {
        result = process(bytes);
        if (!result.error.empty()) result.bytes.clear();
    }
    std::string prefix = std::string(program) + ": ";
    int status = 0;
    if (!result.error.empty()) {
        print_message(prefix + input.utf8 + ": " + result.error);
        status = 1;
    }
    std::string write_reason;
    if (!write_output_file(output, result.bytes, write_reason)) {
        print_message(prefix + output.utf8 + ": cannot write: " + write_reason);
        status = 1;
    }
    return status;
}

}  // namespace planner
