/*
 * Splits the indices among forked children in strides, gathers each child's raw doubles through
 * its own pipe, and puts them back in index order. The parent starts the children, drains the
 * pipes, then waits for each process, and it replaces the caller's results only once every share
 * has arrived whole. With one process, or without fork, a plain loop does the work.
 */
#include "proc/ParallelRuns.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <thread>

#if defined(__unix__) && !defined(__EMSCRIPTEN__)
#define DRAGRACE_HAVE_FORK 1
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace proc {

namespace {

bool runHere(std::size_t count, const std::function<double(std::size_t)>& work,
             std::vector<double>& results) {
    std::vector<double> out(count);
    for (std::size_t i = 0; i < count; ++i) out[i] = work(i);
    results = std::move(out);
    return true;
}

#ifdef DRAGRACE_HAVE_FORK
// A pipe may accept only part of the data, so the loop advances past what was taken; a call
// interrupted by a signal is simply repeated.
bool writeAll(int fd, const void* data, std::size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Reads until the writer closes its end; false on a read error.
bool readAll(int fd, std::vector<char>& into) {
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        into.insert(into.end(), buf, buf + n);
    }
}

struct Child {
    pid_t pid = -1;
    int fd = -1;
    std::vector<char> bytes;
};
#endif

} // namespace

int ParallelRuns::cores() {
    const unsigned n = std::thread::hardware_concurrency();
    return n > 0 ? static_cast<int>(n) : 1;
}

bool ParallelRuns::map(std::size_t count, const std::function<double(std::size_t)>& work,
                       std::vector<double>& results, std::string& error) const {
    const std::size_t wanted = static_cast<std::size_t>(jobs > 0 ? jobs : cores());
    // Never more processes than pieces, so no child starts without work; a count of 0 gives n = 0
    // and takes the in-process path.
    const std::size_t n = std::min(wanted, count);
#ifndef DRAGRACE_HAVE_FORK
    (void)n;
    (void)error;
    return runHere(count, work, results);
#else
    if (n <= 1) return runHere(count, work, results);
    std::vector<Child> children(n);
    bool started = true;
    for (std::size_t k = 0; k < n && started; ++k) {
        int fds[2];
        if (::pipe(fds) != 0) {
            error = std::string("cannot open a pipe: ") + std::strerror(errno);
            started = false;
            break;
        }
        const pid_t pid = ::fork();
        if (pid < 0) {
            error = std::string("cannot start a process: ") + std::strerror(errno);
            ::close(fds[0]);
            ::close(fds[1]);
            started = false;
            break;
        }
        if (pid == 0) {
            // The child: its share of the pieces, then straight out (no exit handlers,
            // no flushing of the parent's buffered output a second time).
            ::close(fds[0]);
            // Read ends of the earlier children's pipes were inherited through fork; this child
            // has no use for them.
            for (const Child& c : children)
                if (c.fd >= 0) ::close(c.fd);
            bool ok = true;
            // Child k takes k, k + n, k + 2n and so on: with count 10 and n 4, child 1 works on 1,
            // 5 and 9.
            for (std::size_t i = k; i < count && ok; i += n) {
                const double value = work(i);
                ok = writeAll(fds[1], &value, sizeof value);
            }
            ::_exit(ok ? 0 : 1);
        }
        ::close(fds[1]);
        // The parent's write end is closed before the next fork, so the child holds the only one
        // and its exit is what ends readAll.
        children[k].pid = pid;
        children[k].fd = fds[0];
    }
    // Pipes are drained before any waitpid: a child whose pipe is full blocks in write and would
    // never exit. Children already running are drained and reaped even when a later one failed to
    // start.
    for (Child& c : children) {
        if (c.fd < 0) continue;
        if (!readAll(c.fd, c.bytes) && started) {
            error = std::string("cannot read a process's results: ") + std::strerror(errno);
            started = false;
        }
        ::close(c.fd);
    }
    bool ok = started;
    for (std::size_t k = 0; k < n; ++k) {
        Child& c = children[k];
        if (c.pid < 0) continue;
        int status = 0;
        while (::waitpid(c.pid, &status, 0) < 0 && errno == EINTR) {}
        // The number of pieces in child k's stride, rounded up: for count 10 and n 4 the shares
        // are 3, 3, 2 and 2. A clean exit with any other byte count still counts as a failure.
        const std::size_t share = count > k ? (count - k + n - 1) / n : 0;
        if (ok &&
            (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || c.bytes.size() != share * sizeof(double))) {
            error = "a worker process failed (" +
                    (WIFSIGNALED(status) ? "signal " + std::to_string(WTERMSIG(status))
                                         : "exit status " + std::to_string(WEXITSTATUS(status))) +
                    ")";
            ok = false;
        }
    }
    if (!ok) return false;
    std::vector<double> out(count);
    for (std::size_t k = 0; k < n; ++k) {
        std::size_t j = 0;
        for (std::size_t i = k; i < count; i += n, ++j)
            std::memcpy(&out[i], children[k].bytes.data() + j * sizeof(double), sizeof(double));
    }
    results = std::move(out);
    return true;
#endif
}

} // namespace proc
