#pragma once

#include "stage/timers.hpp"

namespace host {

/// The make-believe line to the local services: it answers on the next step, or offline after about a second.
struct Connection {
    static constexpr stage::Millis nextStep{1}, timeout{1000};

    stage::Timers& events;
    bool isOffline;

    void later(std::function<void()> reply) const { events.start(isOffline ? timeout : nextStep, std::move(reply)); }

    /// `listener` may be empty.
    template <class Answer>
    void tell(std::function<void(const Answer&)> listener, Answer answer) const {
        if (listener)
            later([listener = std::move(listener), answer = std::move(answer)] { listener(answer); });
    }
};

} // namespace host
