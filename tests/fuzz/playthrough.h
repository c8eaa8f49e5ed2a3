// The fuzz targets' search of a loaded puzzle: whole up to 8 figures, under a time bound up to 16.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "statespace.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace velmiry::fuzz {

// Plays a loaded puzzle through: the search runs every rule from every position it reaches. A small
// puzzle keeps every crossing, as the map does; a large one is searched as the check searches it, and
// stopped after a second so that one input never takes the fuzzer's whole time.
inline void playThrough(const Puzzle &puzzle)
{
    if (puzzle.figures.size() <= 8) {
        (void)exploreStateSpace(puzzle);
        return;
    }
    std::atomic_bool stop = false;
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    std::thread watch([&] {
        std::unique_lock lock(mutex);
        if (!ended.wait_for(lock, std::chrono::seconds(1), [&] { return done; }))
            stop = true;
    });
    (void)summarizeStateSpace(puzzle, false, &stop);
    {
        const std::lock_guard lock(mutex);
        done = true;
    }
    ended.notify_one();
    watch.join();
}

} // namespace velmiry::fuzz
