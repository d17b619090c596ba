#pragma once

#include <concepts>
#include <memory>
#include <stdexcept>

namespace stage {

/// Refers to a display object, and tests false once that has been removed from the display.
///
/// A removed object stays behind as an inert husk for as long as a handle refers to it, so a late timer that moves
/// or plays it does no harm. Only a handle that never had an object throws when it is used.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(T& object) : object(object.shared_from_this(), &object) {}
    template <std::derived_from<T> U>
    Handle(const Handle<U>& other) : object(other.object) {}

    explicit operator bool() const { return object && !object->isRemoved(); }
    T* operator->() const { return &**this; }
    T& operator*() const {
        if (!object)
            throw std::logic_error("use of a display handle that was never set");
        return *object;
    }
    bool operator==(const Handle&) const = default;

private:
    template <class>
    friend class Handle;

    std::shared_ptr<T> object;
};

} // namespace stage
