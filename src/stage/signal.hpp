#pragma once

#include "stage/callbacks.hpp"
#include "stage/errors.hpp"

namespace stage {

class Errors;
class System;

/// An event of the whole stage. Listeners hear it in the order in which they subscribed.
template <class... Args>
class Signal {
public:
    explicit Signal(Errors& errors) : errors(errors) {}

    [[nodiscard]] Subscription listen(std::function<void(Args...)> listener) {
        return slots.add({{}, std::move(listener)});
    }
    void emit(Args... args);
    bool hasListeners() const { return slots.size() > 0; }

private:
    struct Slot : Cancellable {
        std::function<void(Args...)> listener;
    };
    Errors& errors;
    TaskList<Slot> slots;
};

struct ErrorEvent {
    std::string errorMessage;
    std::string stackTrace; ///< What the stage was calling, such as "timer": an exception keeps no frames.
};

/// Turns an exception out of a callback into the unhandled-error event, so that the game goes on.
class Errors {
public:
    explicit Errors(System& system) : system(system) {}

    void guard(const char* caller, auto&& callback) {
        try {
            callback();
        } catch (const FatalError&) {
            throw;
        } catch (const std::exception& error) {
            report({error.what(), caller});
        }
    }
    int count() const { return reported; }

    Signal<const ErrorEvent&> unhandled{*this};

private:
    void report(const ErrorEvent& event);

    System& system;
    int reported = 0;
    bool isReporting = false;
};

template <class... Args>
void Signal<Args...>::emit(Args... args) {
    slots.serve([&](Slot& slot) { errors.guard("event listener", [&] { slot.listener(args...); }); });
}

} // namespace stage
