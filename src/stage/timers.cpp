/*
 * Keeps timers in a task list and runs those that are due.
 */
#include "stage/timers.hpp"

namespace stage {

Timer Timers::start(Millis delay, std::function<void()> listener, int count) {
    return entries.add({{}, now + delay, delay, count, std::move(listener)});
}

void Timers::serve(Ticks time, Errors& errors) {
    now = time;
    entries.serve([&](Entry& entry) {
        if (entry.due > now)
            return;
        // Counted from the due time, not from `now`, so that lateness does not add up.
        entry.due += entry.period;
        entry.isOver = entry.remaining != forever && --entry.remaining == 0;
        errors.guard("timer", entry.listener);
    });
}

} // namespace stage
