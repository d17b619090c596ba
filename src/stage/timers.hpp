#pragma once

#include "stage/signal.hpp"
#include "stage/time.hpp"

namespace stage {

using Timer = Ticket;
using ScopedTimer = ScopedTicket;

/// As a count of repetitions: until cancelled.
constexpr int forever = 0;

/// Calls functions later, on the game clock. A timer fires at most once a step, on the first step at or after its time.
class Timers {
public:
    Timer start(Millis delay, std::function<void()> listener, int count = 1);
    void serve(Ticks time, Errors& errors);

    /// Moves the clock on without serving, so that what a step starts early on counts from that step.
    void setClock(Ticks time) { now = time; }
    std::size_t size() const { return entries.size(); }

private:
    struct Entry : Cancellable {
        Duration due;
        Millis period;
        int remaining;
        std::function<void()> listener;
    };
    TaskList<Entry> entries;
    Ticks now{};
};

} // namespace stage
