#include "stage_main.h"

#include <algorithm>
#include <new>

#include "console_window.h"
#include "file_io.h"
#include "platform.h"

namespace planner {
namespace {

using namespace std::string_view_literals;

// True when the bytes start with a UTF-32 byte-order mark.
bool is_utf32(std::string_view bytes) {
    return bytes.starts_with("\xff\xfe\0\0"sv) || bytes.starts_with("\0\0\xfe\xff"sv);
}

// True when the bytes start with a UTF-16 byte-order mark, or are UTF-16
// without one: in a file of even length, each of the first code units (at
// least 2, at most 8) an ASCII character or whitespace with a zero byte beside
// it, on the same side in every unit. No grid file starts so, since a value
// is read at a zero byte there.
bool is_utf16(std::string_view bytes) {
    if (bytes.starts_with("\xff\xfe") || bytes.starts_with("\xfe\xff")) return true;
    if (bytes.size() < 4 || bytes.size() % 2 != 0) return false;
    auto ascii = [](char c) { return (c >= '\t' && c <= '\r') || (c >= ' ' && c <= '~'); };
    const std::size_t units = std::min<std::size_t>(bytes.size() / 2, 8);
    for (std::size_t zero : {0, 1}) {  // big-endian: the zero byte first
        bool all = true;
        for (std::size_t u = 0; u < units && all; ++u)
            all = bytes[2 * u + zero] == '\0' && ascii(bytes[2 * u + 1 - zero]);
        if (all) return true;
    }
    return false;
}

// The whole run in the folder held, up to the exit status.
int run_held(const char* program, const FileName& input, const FileName& output,
             StageProcess process, Language lang) {
    auto message = [&](std::string_view file, std::string_view text) {
        print_message(message_line(program, file, text));
    };
    // A failure names its file; one of the folder's is told at the output's name.
    auto write_failed = [&](const FileResult& failed) {
        message(failed.file.empty() ? output.utf8 : failed.file, write_problem(lang, failed));
        return 1;
    };
    FolderLock lock;
    if (!lock.result().ok()) return write_failed(lock.result());
    if (FileResult emptied = empty_output_file(output); !emptied.ok()) return write_failed(emptied);
    std::string bytes;
    StageOutput result;
    if (FileResult read = read_input_file(input, bytes); !read.ok()) {
        result.error = say(lang, Text::cannot_read, {reason_of(lang, read)});
    } else {
        result = process_input(bytes, process, lang);
    }
    if (!result.error.empty()) {
        message(input.utf8, result.error);
        return 1;
    }
    for (const std::string& warning : result.warnings)
        message(input.utf8, say(lang, Text::warning, {warning}));
    if (FileResult written = replace_output_file(output, result.bytes); !written.ok())
        return write_failed(written);
    return 0;
}

// The whole run, up to the exit status. Out of memory, the run stops with a
// message; what it held is let go first, so that the message can be made.
int run(const char* program, const FileName& input, const FileName& output, StageProcess process) {
    const Language lang = user_language();
    try {
        return run_held(program, input, output, process, lang);
    } catch (const std::bad_alloc&) {
        print_message(message_line(program, input.utf8, say(lang, Text::out_of_memory)));
        return 1;
    }
}

}  // namespace

std::string input_refusal(std::string_view bytes, Language lang, Source source) {
    const std::string_view noun = source_noun(lang, source);
    if (bytes.size() > kMaxInputBytes) {
        const std::string too_large =
            say(lang, Text::file_too_large, {std::to_string(kMaxInputBytes), noun});
        // A file is one the program could not read; other text is just too long.
        return source == Source::file ? say(lang, Text::cannot_read, {too_large}) : too_large;
    }
    if (is_utf32(bytes)) return say(lang, Text::utf32_file, {noun});
    if (is_utf16(bytes)) return say(lang, Text::utf16_file, {noun});
    return "";
}

StageOutput process_input(std::string_view bytes, StageProcess process, Language lang) {
    StageOutput result;
    result.error = input_refusal(bytes, lang);
    if (result.error.empty()) result = process(bytes, lang);
    return result;
}

std::string message_line(std::string_view program, std::string_view file, std::string_view what) {
    std::string line(program);
    line.append(": ").append(file).append(": ").append(what);
    return line;
}

int run_stage(const char* program, const FileName& input, const FileName& output,
              StageProcess process) {
    int status = run(program, input, output, process);
    hold_own_console_window();
    return status;
}

}  // namespace planner
