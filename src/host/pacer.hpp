#pragma once

#include "stage/time.hpp"

#include <algorithm>

namespace host {

/// Turns the wall clock into steps of 1/60 s, however often the screen is drawn.
class Pacer {
public:
    using Time = std::chrono::steady_clock::time_point;

    /// A machine that falls further behind slows the game down, and does not rush it afterwards.
    static constexpr int mostStepsAtOnce = 4;

    /// Makes one step due now, and forgets the time before.
    void restart(Time now) { start = now, taken = 0; }

    int takeDueSteps(Time now) {
        const auto reached = std::chrono::floor<stage::Ticks>(now - start).count() + 1;
        const auto due = reached - taken;
        taken = reached;
        return static_cast<int>(std::min<std::int64_t>(due, mostStepsAtOnce));
    }

    Time nextStep() const { return start + std::chrono::ceil<Time::duration>(stage::Ticks(taken)); }

private:
    Time start;
    std::int64_t taken = 0;
};

} // namespace host
