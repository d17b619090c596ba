#pragma once

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace quorl {

/// The `hash` of the culling field for which something is drawn or erased; none when it is done by hand.
using Source = std::optional<int>;

/// The culling fields that hold one tile or object.
class Drawers {
public:
    void add(Source source) {
        if (source && std::find(fields.begin(), fields.end(), *source) == fields.end())
            fields.push_back(*source);
    }

    /// True when the tile or object has to go: it is erased by hand, or by the last field that held it.
    /// True only once, so an "erased" listener that erases it again does not call itself without end.
    bool release(Source source) {
        const bool isFree = !source || (std::erase(fields, *source) > 0 && fields.empty());
        return isFree && !std::exchange(isGoing, true);
    }

    int count() const { return static_cast<int>(fields.size()); }

private:
    std::vector<int> fields;
    bool isGoing = false;
};

} // namespace quorl
