#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace stage {

/// Something that will call back unless it is cancelled first.
struct Cancellable {
    bool isOver = false;
};

/// Refers to a timer, a transition or a listener. Cancelling is harmless once that is over, or when there is none.
class Ticket {
public:
    Ticket() = default;
    explicit Ticket(std::weak_ptr<Cancellable> task) : task(std::move(task)) {}

    bool isActive() const {
        const auto held = task.lock();
        return held && !held->isOver;
    }
    void cancel() const {
        if (const auto held = task.lock())
            held->isOver = true;
    }

private:
    std::weak_ptr<Cancellable> task;
};

/// A ticket that cancels when it is destroyed or given another.
class ScopedTicket {
public:
    ScopedTicket() = default;
    ScopedTicket(Ticket ticket) : ticket(std::move(ticket)) {}
    ScopedTicket(ScopedTicket&& other) noexcept : ticket(std::exchange(other.ticket, {})) {}
    ScopedTicket& operator=(ScopedTicket&& other) noexcept {
        cancel();
        ticket = std::exchange(other.ticket, {});
        return *this;
    }
    ~ScopedTicket() { cancel(); }

    bool isActive() const { return ticket.isActive(); }
    void cancel() const { ticket.cancel(); }

private:
    Ticket ticket;
};

using Subscription = ScopedTicket;

/// A list of tasks that may grow, and whose entries may be cancelled, while it is being served.
template <std::derived_from<Cancellable> Task>
class TaskList {
public:
    Ticket add(Task task) { return Ticket(tasks.emplace_back(std::make_shared<Task>(std::move(task)))); }

    /// Visits the live tasks in the order added; those added meanwhile wait for the next round.
    void serve(auto&& visit) {
        struct Round {
            TaskList& list;
            explicit Round(TaskList& list) : list(list) { ++list.rounds; }
            ~Round() {
                if (--list.rounds == 0)
                    std::erase_if(list.tasks, [](const auto& task) { return task->isOver; });
            }
        } round(*this);
        for (std::size_t i = 0, count = tasks.size(); i < count; ++i)
            if (Task& task = *tasks[i]; !task.isOver)
                visit(task);
    }

    std::size_t size() const {
        std::size_t live = 0;
        for (const auto& task : tasks)
            live += !task->isOver;
        return live;
    }

private:
    std::vector<std::shared_ptr<Task>> tasks;
    int rounds = 0;
};

/// A display object's listener: assign a function, or nullptr to take it off. It may do either to itself.
template <class Event, class Result = void>
class Listener {
public:
    Listener& operator=(std::function<Result(const Event&)> function) {
        held = function ? std::make_shared<Function>(std::move(function)) : nullptr;
        return *this;
    }
    explicit operator bool() const { return held != nullptr; }

    Result operator()(const Event& event) const {
        const auto running = held;
        return running ? (*running)(event) : Result();
    }

private:
    using Function = const std::function<Result(const Event&)>;
    std::shared_ptr<Function> held;
};

} // namespace stage
