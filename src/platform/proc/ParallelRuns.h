// Runs independent pieces of work, each giving one number, on several cores: each
// child process takes every jobs-th piece and sends its numbers back through a pipe.
// The pieces share nothing (each child starts as a copy of this process), so the
// results are the ones a single process would give, in the same order. Where there is
// no fork (the browser's Node build) or one job is asked for, the work runs here.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace proc {

class ParallelRuns {
public:
    /// Processes to use; 0 or less means one per core.
    int jobs = 0;

    /// The cores of this machine (at least 1).
    static int cores();

    /// work(0) ... work(count - 1), in that order. On a failure (a child that could not
    /// start, crashed or sent too little) returns false with `error` set and `results`
    /// untouched.
    bool map(std::size_t count, const std::function<double(std::size_t)>& work, std::vector<double>& results,
             std::string& error) const;
};

} // namespace proc
