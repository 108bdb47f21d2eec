#include "file_io.h"

#include <algorithm>
#include <cerrno>
#include <utility>
#include <vector>

#include "file_open.h"

namespace planner {
namespace {

// The result, naming the file when it is a failure.
FileResult named(FileResult result, std::string_view file) {
    if (!result.ok()) result.file = file;
    return result;
}

// The output files emptied so far, to be flushed to the disk once all are.
struct Emptied {
    std::vector<std::pair<int, const FileName*>> in_place;  // open, emptied where they are
    const FileName* renamed_last = nullptr;                 // the last replaced by a new empty file
};

// Renames a new empty file at temp over the output file.
FileResult replace_by_empty_file(const FileName& name, const std::string& temp) {
    int fd = -1;
    FileResult r = create_new(temp.c_str(), fd);
    if (r.ok()) {
        close_file(fd);
        r = move_over(temp.c_str(), name.utf8, false);
    }
    if (!r.ok()) remove_file(temp.c_str());
    return r;
}

// Empties one output file (empty_output_files): where it is when it has no
// other name; otherwise by renaming a new empty file over it, so that the
// other names keep its bytes.
FileResult empty_one(const FileName& name, Emptied& emptied) {
    long long size = -1;
    if (FileResult r = output_size(name.utf8, size); !r.ok()) return named(r, name.utf8);
    const std::string temp = temporary_name(name);
    const FileResult left = named(remove_leftover(temp.c_str()), temp);
    int fd = -1;
    if (size < 0) {
        FileResult r = create_new(name.utf8, fd);
        if (!r.ok()) return named(r, name.utf8);
        close_file(fd);
        return left;
    }
    if (size == 0) return left;
    FileResult in_place = empty_if_alone(name.utf8, fd);
    if (in_place.ok() && fd >= 0) {
        emptied.in_place.emplace_back(fd, &name);
        return left;
    }
    if (!in_place.ok() && in_place.problem != FileProblem::system)
        return named(in_place, name.utf8);
    if (!left.ok()) {  // no new file can stand beside it: the name is removed and made anew
        remove_file(name.utf8);
        if (create_new(name.utf8, fd).ok()) close_file(fd);
        return left;
    }
    FileResult r = replace_by_empty_file(name, temp);
    if (!r.ok()) {
        // A file not emptied where it is keeps its earlier result.
        if (!in_place.ok()) return named({FileProblem::kept_earlier, in_place.error}, name.utf8);
        return named(r, name.utf8);
    }
    emptied.renamed_last = &name;
    return {};
}

}  // namespace

std::string reason_of(Language lang, const FileResult& result) {
    switch (result.problem) {
        case FileProblem::none:
            return "";
        case FileProblem::system:
            return system_reason(lang, result.error);
        case FileProblem::too_large:
            return say(lang, Text::file_too_large,
                       {std::to_string(kMaxInputBytes), source_noun(lang, Source::file)});
        case FileProblem::not_regular:
            return say(lang, Text::not_regular_file);
        case FileProblem::link:
            return say(lang, Text::output_is_link);
        case FileProblem::folder_busy:
            return say(lang, Text::folder_in_use);
        case FileProblem::kept_earlier:
            return say(lang, Text::keeps_earlier_result, {system_reason(lang, result.error)});
        case FileProblem::folder_not_held:
            return system_reason(lang, result.error);
    }
    return "";
}

std::string write_problem(Language lang, const FileResult& result) {
    if (result.problem == FileProblem::link || result.problem == FileProblem::folder_busy ||
        result.problem == FileProblem::kept_earlier)
        return reason_of(lang, result);
    if (result.problem == FileProblem::folder_not_held)
        return say(lang, Text::cannot_hold_folder, {system_reason(lang, result.error)});
    return say(lang, Text::cannot_write, {reason_of(lang, result)});
}

std::string failed_name(Language lang, const FileResult& result) {
    if (result.problem == FileProblem::folder_not_held)
        return std::string(text_of(lang, Text::this_folder));
    return result.file;
}

FileResult read_input_file(const FileName& name, std::string& bytes) {
    int fd = -1;
    FileResult result = open_input(name, fd);
    if (!result.ok()) return named(result, name.utf8);
    // Read straight into bytes, which grows as it fills: no buffer on the stack.
    bytes.assign(4096, '\0');
    std::size_t size = 0;
    for (;;) {
        if (size == bytes.size()) bytes.resize(std::min(2 * size, kMaxInputBytes + 1));
        long got = read_some(fd, bytes.data() + size, bytes.size() - size);
        if (got <= 0) {
            if (got < 0) result = from_errno();
            break;
        }
        size += static_cast<std::size_t>(got);
        if (size > kMaxInputBytes) {
            result = {FileProblem::too_large};
            break;
        }
    }
    bytes.resize(size);
    close_file(fd);
    return named(result, name.utf8);
}

std::string temporary_name(const FileName& name) {
    return std::string(name.utf8) + ".tmp";
}

FileResult empty_output_files(std::span<const FileName> names) {
    FileResult first;
    auto keep_first = [&](const FileResult& r) {
        if (first.ok()) first = r;
    };
    Emptied emptied;
    for (const FileName& name : names) keep_first(empty_one(name, emptied));
    for (const auto& [fd, name] : emptied.in_place) keep_first(named(finish(fd), name->utf8));
    if (emptied.renamed_last != nullptr)
        keep_first(named(flush_folder(), emptied.renamed_last->utf8));
    return first;
}

FileResult empty_output_file(const FileName& name) {
    return empty_output_files(std::span(&name, 1));
}

FileResult replace_output_file(const FileName& name, std::string_view bytes) {
    const std::string temp = temporary_name(name);
    // whatever was put there since the run started
    if (FileResult left = remove_leftover(temp.c_str()); !left.ok()) return named(left, temp);
    int fd = -1;
    FileResult result = create_new(temp.c_str(), fd);
    if (!result.ok()) return named(result, name.utf8);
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
    if (result.ok()) result = move_over(temp.c_str(), name.utf8, true);
    if (!result.ok()) remove_file(temp.c_str());
    return named(result, name.utf8);
}

}  // namespace planner
