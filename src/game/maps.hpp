#pragma once

#include "game/shorthands.hpp"

namespace quorl {
class Map;
class Quorl;
struct MapData;
} // namespace quorl

namespace game {

/// The map engine, and the map files that it has read: a retry builds its map anew without reading it again.
class Maps {
public:
    explicit Maps(stage::Stage& stage);
    ~Maps();

    /// A map with every object built, since the scenes look them up.
    Handle<quorl::Map> build(const std::string& file);

private:
    std::unique_ptr<quorl::Quorl> engine;
    std::map<std::string, std::shared_ptr<quorl::MapData>> loaded;
};

} // namespace game
