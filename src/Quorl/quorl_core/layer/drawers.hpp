#pragma once

#include <algorithm>
#include <optional>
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
    bool release(Source source) { return !source || (std::erase(fields, *source) > 0 && fields.empty()); }

    int count() const { return static_cast<int>(fields.size()); }

private:
    std::vector<int> fields;
};

} // namespace quorl
