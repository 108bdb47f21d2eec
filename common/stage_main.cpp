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

// How many code units from the start tell UTF-16 text without a byte-order
// mark: more than a grid's first lines, few enough to cost nothing.
constexpr std::size_t kUtf16ScanUnits = 256;

// True for an ASCII character or whitespace, the half of a UTF-16 unit of a
// grid's digits and spaces beside its zero byte.
bool is_ascii_text(unsigned char c) {
    return (c >= '\t' && c <= '\r') || (c >= ' ' && c <= '~');
}

// What the zero bytes of the first code units say of UTF-16 without a mark.
enum class Utf16Look { no, sure, suspected };

// UTF-16 in one byte order beyond doubt: every unit with a zero byte is an
// ASCII or Latin-1 character, no control (the zero on its high side), or
// U+3000 or a CJK ideograph U+4E00..U+9F00 (the zero on its low side), and at
// least two, and half of the units or more, are ASCII: the digits and spaces
// of a grid. No grid file of one-byte or GBK text holds a zero byte.
bool is_utf16_in_order(std::string_view bytes, std::size_t units, bool big_endian) {
    int ascii = 0;
    for (std::size_t u = 0; u < units; ++u) {
        const auto first = static_cast<unsigned char>(bytes[2 * u]);
        const auto second = static_cast<unsigned char>(bytes[2 * u + 1]);
        const unsigned char high = big_endian ? first : second, low = big_endian ? second : first;
        if (high == 0) {  // U+0000..U+00FF: an ASCII or a Latin-1 character, no control
            if (is_ascii_text(low))
                ++ascii;
            else if (low < 0xa0)
                return false;
        } else if (low == 0 && high != 0x30 && (high < 0x4e || high > 0x9f)) {
            return false;
        }
    }
    return ascii >= 2 && 2 * static_cast<std::size_t>(ascii) >= units;
}

// UTF-16 with a byte-order mark, or without one beyond doubt in either byte
// order; suspected when at least two of the first units, and half of them or
// more, are an ASCII character beside a zero byte (as in the digits and spaces
// of a grid), in a way no one byte order reads; a binary file seldom is.
Utf16Look utf16_look(std::string_view bytes) {
    if (bytes.starts_with("\xff\xfe") || bytes.starts_with("\xfe\xff")) return Utf16Look::sure;
    const std::size_t units = std::min(bytes.size() / 2, kUtf16ScanUnits);
    if (bytes.substr(0, 2 * units).find('\0') == std::string_view::npos) return Utf16Look::no;
    if (bytes.size() % 2 == 0 &&
        (is_utf16_in_order(bytes, units, false) || is_utf16_in_order(bytes, units, true)))
        return Utf16Look::sure;
    int beside_zero = 0;
    for (std::size_t u = 0; u < units; ++u) {
        const auto first = static_cast<unsigned char>(bytes[2 * u]);
        const auto second = static_cast<unsigned char>(bytes[2 * u + 1]);
        beside_zero +=
            (first == 0 && is_ascii_text(second)) || (second == 0 && is_ascii_text(first));
    }
    const bool mostly = beside_zero >= 2 && 2 * static_cast<std::size_t>(beside_zero) >= units;
    return mostly ? Utf16Look::suspected : Utf16Look::no;
}

// The whole run in the folder held, up to the exit status.
int run_held(const char* program, const FileName& input, const FileName& output,
             StageProcess process, Language lang) {
    auto message = [&](std::string_view file, std::string_view text) {
        print_message(message_line(program, file, text));
    };
    // A failure names its file, or the folder; another run's hold on the
    // folder is told at the output's name.
    auto write_failed = [&](const FileResult& failed) {
        const std::string name = failed_name(lang, failed);
        message(name.empty() ? output.utf8 : name, write_problem(lang, failed));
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
    switch (utf16_look(bytes)) {
        case Utf16Look::sure:
            return say(lang, Text::utf16_file, {noun});
        case Utf16Look::suspected:
            return say(lang, Text::utf16_suspected, {noun});
        case Utf16Look::no:
            break;
    }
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
