/*
 * Runs a range of seeds as parallel forked workers and merges their output. RunSeeds keeps one
 * Visit per seed and loops: Launch fills the free job slots, poll waits for output, Drain collects
 * it, and finished visits are printed. An open fd marks a visit as running; done is set once its
 * worker has ended or could not be started.
 */
#include "app/sim_jobs.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/sim_command.h"

namespace brondix {

namespace {

struct Visit {
    unsigned seed = 0;
    pid_t pid = -1;
    int fd = -1;  // the read end of the worker's output, open while it runs
    std::string output;
    bool done = false;
    int status = kExitDone;
};

// Plays one seed's visit in a child whose lines go into a pipe. False when no worker could be made.
bool Launch(const SimOptions& o, Visit& v, const std::vector<Visit>& visits) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        std::fprintf(stderr, "brondix sim: no pipe for the visit of seed %u: %s\n", v.seed, std::strerror(errno));
        return false;
    }
    // Nothing buffered before the fork may come out twice.
    std::fflush(nullptr);
    pid_t pid = ::fork();
    if (pid < 0) {
        std::fprintf(stderr, "brondix sim: no worker for the visit of seed %u: %s\n", v.seed, std::strerror(errno));
        ::close(fds[0]);
        ::close(fds[1]);
        return false;
    }
    if (pid == 0) {
        ::close(fds[0]);
        // O_CLOEXEC acts on exec, which Launch never calls, so the read ends inherited from
        // earlier launches are closed by hand.
        for (const Visit& other : visits)
            if (other.fd >= 0) ::close(other.fd);
        int status = kExitFailed;
        if (std::FILE* out = ::fdopen(fds[1], "w")) {
            SimOptions one = o;
            one.seeds.reset();
            one.seed = v.seed;
            status = RunSim(one, out);
            // fclose writes the last buffered lines, so a failure here means lost output and
            // overrides RunSim's status.
            if (std::fclose(out) != 0) status = kExitFailed;
        }
        // _exit skips stdio's flush, so text still buffered in other streams is written here.
        std::fflush(nullptr);
        // The parent's objects are not this process's to tear down.
        ::_exit(status);
    }
    ::close(fds[1]);
    v.pid = pid;
    v.fd = fds[0];
    return true;
}

// Reads what the worker wrote; at its end, collects its status.
void Drain(Visit& v) {
    char buffer[65536];
    // Gives 0 only when no process holds the write end, which is why Launch closes the parent's
    // copy. Output beyond one buffer waits for the next poll.
    ssize_t n = ::read(v.fd, buffer, sizeof buffer);
    if (n > 0) {
        v.output.append(buffer, size_t(n));
        return;
    }
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
    ::close(v.fd);
    v.fd = -1;
    int raw = 0;
    while (::waitpid(v.pid, &raw, 0) < 0 && errno == EINTR) {}
    if (WIFEXITED(raw)) {
        v.status = WEXITSTATUS(raw);
    } else {
        std::fprintf(stderr, "brondix sim: the visit of seed %u stopped (signal %d)\n", v.seed,
                     WIFSIGNALED(raw) ? WTERMSIG(raw) : 0);
        v.status = kExitFailed;
    }
    v.done = true;
}

}  // namespace

int RunSeeds(const SimOptions& o, std::FILE* out) {
    const auto [first, last] = *o.seeds;
    std::vector<Visit> visits(size_t(last - first) + 1);
    for (size_t i = 0; i < visits.size(); ++i) visits[i].seed = unsigned(first + i);
    // At least one worker, at most one per seed: for 3 seeds, jobs 8 gives 3 and jobs 0 gives 1.
    const size_t jobs = std::clamp<size_t>(size_t(std::max(o.jobs, 1)), 1, visits.size());

    size_t next = 0, printed = 0, running = 0;
    int status = kExitDone;
    std::vector<pollfd> polled;
    std::vector<Visit*> owners;
    while (printed < visits.size()) {
        while (running < jobs && next < visits.size()) {
            Visit& v = visits[next++];
            // A failed launch takes no slot and counts as finished, so printing can move past it.
            if (!Launch(o, v, visits)) {
                v.done = true;
                v.status = kExitFailed;
                continue;
            }
            ++running;
        }
        polled.clear();
        owners.clear();
        for (Visit& v : visits)
            if (v.fd >= 0) {
                polled.push_back({v.fd, POLLIN, 0});
                owners.push_back(&v);
            }
        // An interrupted poll leaves revents at zero, so nothing is drained and the loop polls
        // again.
        if (!polled.empty() && ::poll(polled.data(), polled.size(), -1) < 0 && errno != EINTR) {
            std::fprintf(stderr, "brondix sim: waiting for the workers failed: %s\n", std::strerror(errno));
            return kExitFailed;
        }
        // poll reports a hang-up unasked, so a worker that ends silently is drained too.
        for (size_t i = 0; i < polled.size(); ++i)
            if (polled[i].revents) {
                Drain(*owners[i]);
                if (owners[i]->done) --running;
            }
        // Out in seed order, as soon as every earlier seed is out.
        for (; printed < visits.size() && visits[printed].done; ++printed) {
            Visit& v = visits[printed];
            std::fwrite(v.output.data(), 1, v.output.size(), out);
            std::fflush(out);
            // Swapping with an empty string releases the memory, which clear() need not do.
            std::string().swap(v.output);
            if (status == kExitDone) status = v.status;
        }
    }
    return status;
}

}  // namespace brondix
