/*
 * Launches a program with posix_spawnp and leaves the waiting to a detached thread.
 */
#include "engine/device/process_spawn.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <thread>

#include "engine/core/log.h"

extern char** environ;

namespace bx {

bool SpawnDetached(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
    std::vector<char*> args;
    // The spawn call wants non-const pointers. They point into argv's strings, which outlive the
    // call, and the list must end with a null.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    // The error code is the return value, so the log line below uses rc and not errno.
    int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        Log().warn("cannot start {}: {}", argv[0], std::strerror(rc));
        return false;
    }
    // Some openers stay until the page is closed; the game neither waits nor leaves a zombie.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace bx
