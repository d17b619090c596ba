/*
 * Turns numbers past the allowed range into errors that name what they were for.
 */
#include "bake/limits.hpp"

#include "host/picture.hpp"

#include <fmt/core.h>

#include <stdexcept>
#include <string>

namespace bake::limits {

static_assert(largestSide == host::largestPictureSide, "a baked picture must be one that the game loads");

// Takes 64 bits so that callers can add first and check afterwards. The bounds themselves pass:
// 1048576 is accepted and 1048577 refused.
int checked(std::int64_t number, std::string_view what) {
    if (number < -largestNumber || number > largestNumber)
        refuse(what, std::to_string(number));
    return static_cast<int>(number);
}

void refuse(std::string_view what, std::string_view number) {
    throw std::runtime_error(fmt::format("{} {} is past what any picture or map could use: at most {} either side of 0",
                                         what, number, largestNumber));
}

} // namespace bake::limits
