#pragma once

#include "stage/geometry.hpp"

#include <string>
#include <string_view>

namespace drive {

/// Reads a command line from left to right. Whatever is missing, malformed or left over throws
/// `std::invalid_argument`.
class Arguments {
public:
    explicit Arguments(std::string_view line);

    std::string_view word();

    /// All that is left, which may hold blanks.
    std::string rest();

    // These three end the line, so that a command never acts on one that turns out to be wrong.
    int count();
    stage::Point point();
    void none() const;

private:
    std::string_view left;
};

} // namespace drive
