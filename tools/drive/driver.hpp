#pragma once

#include "drive/arguments.hpp"
#include "host/headless.hpp"

#include <nlohmann/json.hpp>

#include <iosfwd>

namespace drive {

using Json = nlohmann::ordered_json;

/// A whole number is written without a fraction.
Json number(double value);

/// Answers commands, each with one line of JSON. It begins with those that suit any stage on the host.
class Driver {
public:
    /// Adds its fields to `reply`. Throws `std::invalid_argument` to refuse.
    using Command = std::function<void(Arguments& arguments, Json& reply)>;

    explicit Driver(host::Headless& host);
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    /// Lets a `FatalError` through.
    Json answer(std::string_view line);

    /// Until the end of the input.
    void serve(std::istream& input, std::ostream& output);

    std::map<std::string, Command, std::less<>> commands;

    /// Adds to the state record what the stage does not know.
    std::function<void(Json& reply)> describeMore = [](Json&) {};

private:
    void describe(Json& reply) const;

    host::Headless& host;
};

} // namespace drive
