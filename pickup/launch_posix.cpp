// The POSIX side of launch.h: /proc/self/exe and posix_spawn.
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "launch.h"

// POSIX leaves this declaration to the program. Passing it on gives the child pickup's
// environment.
extern char** environ;

namespace planner::pickup {

std::filesystem::path own_folder(std::string& reason) {
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        reason = "cannot find its own folder: /proc/self/exe: " + error.message();
        return {};
    }
    return self.parent_path();
}

Launch run_program(const std::filesystem::path& program) {
    Launch launch;
    std::string name = program.filename().string();
    // argv needs writable strings, hence the local copy of the name.
    char* argv[] = {name.data(), nullptr};
    pid_t pid;
    // Returns the error number itself instead of setting errno.
    int error = posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        launch.reason = std::strerror(error);
        return launch;
    }
    launch.started = true;
    int raw;
    // A signal can interrupt the wait with EINTR; the child is then still running, so wait again.
    while (waitpid(pid, &raw, 0) < 0) {
        if (errno != EINTR) {
            launch.reason = std::strerror(errno);
            return launch;
        }
    }
    launch.exited = WIFEXITED(raw);
    // Exit code 3 gives exited true and status 3; an end by signal 9 gives false and 9.
    launch.status = launch.exited ? WEXITSTATUS(raw) : WTERMSIG(raw);
    return launch;
}

}  // namespace planner::pickup
