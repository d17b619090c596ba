#pragma once

#include "stage/callbacks.hpp"

namespace game {

/// Timers or transitions that are to end with the scene.
class Stash {
public:
    stage::Ticket add(stage::Ticket ticket) {
        // Dropping the finished ones when it is full keeps a long visit from growing it without end.
        if (tickets.size() == tickets.capacity())
            std::erase_if(tickets, [](const stage::Ticket& kept) { return !kept.isActive(); });
        return tickets.emplace_back(std::move(ticket));
    }

    void cancelAll() {
        for (; !tickets.empty(); tickets.pop_back())
            tickets.back().cancel();
    }

private:
    std::vector<stage::Ticket> tickets;
};

} // namespace game
