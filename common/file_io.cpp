#include "file_io.h"

#include <cerrno>

#include "file_open.h"

namespace planner {

std::string reason_of(Language lang, const FileResult& result) {
    switch (result.problem) {
        case FileProblem::none:
            return "";
        case FileProblem::system:
            return system_reason(lang, result.error);
        case FileProblem::too_large:
            return say(lang, Text::file_too_large, {std::to_string(kMaxInputBytes)});
        case FileProblem::not_regular:
            return say(lang, Text::not_regular_file);
        case FileProblem::link:
            return say(lang, Text::output_is_link);
    }
    return "";
}

std::string write_problem(Language lang, const FileResult& result) {
    if (result.problem == FileProblem::link) return reason_of(lang, result);
    return say(lang, Text::cannot_write, {reason_of(lang, result)});
}

FileResult read_input_file(const FileName& name, std::string& bytes) {
    int fd = -1;
    FileResult result = open_input(name, fd);
    if (!result.ok()) return result;
    bytes.clear();
    char buf[65536];
    for (;;) {
        long got = read_some(fd, buf, sizeof buf);
        if (got <= 0) {
            if (got < 0) result = from_errno();
            break;
        }
        if (bytes.size() + static_cast<std::size_t>(got) > kMaxInputBytes) {
            result = {FileProblem::too_large};
            break;
        }
        bytes.append(buf, static_cast<std::size_t>(got));
    }
    close_file(fd);
    return result;
}

std::string temporary_name(const FileName& name) {
    return std::string(name.utf8) + ".tmp";
}

FileResult empty_output_file(const FileName& name) {
    remove_file(temporary_name(name).c_str());
    return empty_output(name.utf8);
}

FileResult replace_output_file(const FileName& name, std::string_view bytes) {
    const std::string temp = temporary_name(name);
    remove_file(temp.c_str());  // whatever was put there since the run started
    int fd = -1;
    FileResult result = create_new(temp.c_str(), fd);
    if (!result.ok()) return result;
    for (std::size_t done = 0; done < bytes.size() && result.ok();) {
        long put = write_some(fd, bytes.data() + done, bytes.size() - done);
        if (put <= 0) {  // a write that moves nothing makes no progress either
            result = put < 0 ? from_errno() : FileResult{FileProblem::system, ENOSPC};
        } else {
            done += static_cast<std::size_t>(put);
        }
    }
    FileResult closed = finish(fd);
    if (result.ok()) result = closed;
    if (result.ok()) result = move_over(temp.c_str(), name.utf8);
    if (!result.ok()) remove_file(temp.c_str());
    return result;
}

}  // namespace planner
