#pragma once

#include <new>
#include <stdexcept>
#include <string>

namespace quorl {

/// What the engine throws, for a bad map file and for a bad call alike.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Runs `work` and puts `place()` in front of any error that it throws. Nested uses spell out the way to a fault:
/// `Map 'maps/a.json': layer 2: object 7: ...`. The place is worded only when it is needed.
template <class Place, class Work>
decltype(auto) within(const Place& place, const Work& work) {
    try {
        return work();
    } catch (const Error& error) {
        throw Error(place() + ": " + error.what());
    }
}

/// Runs `work`, a load or a build of the map at `path`, and turns an allocation that fails into an error that names
/// the map: a map that the process has no memory for is refused like any other that cannot be loaded.
template <class Work>
decltype(auto) withinMemory(const std::string& path, const Work& work) {
    const auto fail = [&] { return Error("Map '" + path + "': there is not enough memory left to load it"); };
    try {
        return work();
    } catch (const std::bad_alloc&) {
        throw fail();
    } catch (const std::length_error&) {
        throw fail();
    }
}

/// Runs `step` at the end of the scope, also when an error or a listener's exception leaves it.
template <class Step>
class Finally {
public:
    explicit Finally(Step step) : step(step) {}
    Finally(const Finally&) = delete;
    Finally& operator=(const Finally&) = delete;
    ~Finally() { step(); }

private:
    Step step;
};

/// Places for `within`. They refer to their text, so they are for use inside one expression.
inline auto inMap(const std::string& path) {
    return [&path] { return "Map '" + path + "'"; };
}

inline auto inNamed(const char* what, const std::string& name) {
    return [what, &name] { return what + (" \"" + name + "\""); };
}

inline auto inNumbered(const char* what, std::size_t number) {
    return [what, number] { return what + (" " + std::to_string(number)); };
}

} // namespace quorl
