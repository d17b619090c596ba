#pragma once

#include "Quorl/quorl_core/external/expression.hpp"
#include "Quorl/quorl_core/load/map_data.hpp"
#include "Quorl/quorl_core/misc/settings.hpp"

#include <set>

namespace quorl {

/// The custom properties of one map, layer, tile or object: converted, and sorted by the prefixes of their keys.
struct PropertyRecord {
    struct Options {
        /// The keys that were marked "!noDot!" and "!dot!".
        std::set<std::string> nodot;
        std::set<std::string> usedot;
        /// "physics:enabled"
        std::optional<bool> physicsExistent;
    };

    int physicsBodyCount() const { return static_cast<int>(physics.size()); }

    Options options;
    /// "physics:", "physics2:" and so on, up to the first gap. The first always exists.
    std::vector<Table> physics;
    /// Fields of the thing itself; in a layer's record, of each of its tiles or objects.
    Table object;
    /// Fields of the layer itself.
    Table layer;
    /// "props:"
    Table props;
    /// "anim:"
    Table anim;
};

/// Gives custom properties their meaning. It reads the settings anew at each call.
class Properties {
public:
    Properties(const Settings& settings, Expression::Print print);

    /// For a layer, `layerKind` is the word that marks keys meant for its contents: "tiles", "objects" or "image".
    PropertyRecord getProperties(const RawProperties& properties, std::string_view layerKind = {}) const;
    /// Places one section of `record` into `target`, following the dots of those keys that ask for it.
    void addProperties(const PropertyRecord& record, Table PropertyRecord::*section, Table& target) const;
    /// The key "a.b" stores the value under `b` in the table `a`, which is made if need be.
    void setProperty(Table& target, const std::string& key, const Value& value) const;
    Value stringToValue(std::string_view text) const;

    Expression expression;
    /// The table that the settings held at first; replacing that setting does not change it.
    const std::shared_ptr<PrefixMethods> escapedPrefixMethods;

private:
    std::optional<Value> convertPrefixed(std::string_view text) const;

    const Settings& settings;
};

} // namespace quorl
