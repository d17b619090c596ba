#pragma once

#include "Quorl/quorl_core/layer/tile.hpp"
#include "Quorl/quorl_core/misc/cell_map.hpp"

#include <chrono>

namespace quorl {

/// The drawn tiles of one animated tile of a tileset. Only one of them plays, the watch tile; the others are given
/// its frame whenever that changes.
class AnimGroup {
public:
    using Time = std::chrono::duration<double, std::milli>;

    AnimGroup(Time zero, int frameCount, Time passTime);
    AnimGroup(const AnimGroup&) = delete;
    AnimGroup& operator=(const AnimGroup&) = delete;

    void add(AnimatedTile& tile);
    void remove(AnimatedTile& tile);
    void setSyncAnimation(AnimatedTile& tile, bool follow);
    /// Starts the watch tile when its time has come.
    void update(Time clock);

private:
    void chooseWatchTile();
    void sync(int frame);

    const Time zero;
    const int frameCount;
    const Time frameTime;
    Time nextFrameTime = zero + frameTime;
    int numFramesElapsed = 2;
    int currentFrame = 1;
    bool requiresManualAnimStart = true;
    /// By their `_animTilesIndex`, which rises in the order in which they were drawn.
    std::map<std::int64_t, stage::Handle<AnimatedTile>> tiles;
    std::int64_t tilesAdded = 0;
    AnimatedTile* watchTile = nullptr;
    /// The frames of the tiles that have left the step, kept while they are erased.
    CellMap<int> noSyncTileAnimation;
};

/// Keeps the animated tiles of one map in step, kind by kind.
class AnimManager {
public:
    explicit AnimManager(const stage::Stage& stage);

    void animatedTileCreated(AnimatedTile& tile);
    void animatedTileRemoved(AnimatedTile& tile) { tile.group->remove(tile); }
    void update();

private:
    const stage::Stage& stage;
    AnimGroup::Time clock;
    /// By global tile ID. A group stays when its last tile has gone.
    std::map<int, AnimGroup> groups;
};

} // namespace quorl
