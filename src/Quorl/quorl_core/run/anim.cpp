/*
 * Keeps animated tiles with the same global ID on a common frame. A created tile goes through
 * `AnimManager` to the group of its ID, where the earliest drawn follower becomes the watch tile;
 * its sprite events hand each new frame to the other followers. `update` supplies the time by
 * which a newly chosen watch tile is started. A tile that leaves the step is recorded by its cell,
 * so that it can be erased and later redrawn there without rejoining.
 */
#include "Quorl/quorl_core/run/anim.hpp"

#include "stage/stage.hpp"

namespace quorl {
namespace {

Cell cellOf(const Tile& tile) {
    return {tile.tileX, tile.tileY};
}

} // namespace

void AnimatedTile::setSyncAnimation(bool follow) {
    if (!isRemoved())
        group->setSyncAnimation(*this, follow);
}

AnimGroup::AnimGroup(Time zero, int frameCount, Time passTime)
    : zero(zero), frameCount(frameCount), frameTime(passTime / frameCount) {}

void AnimGroup::add(AnimatedTile& tile) {
    tile.group = this;
    tile._animTilesIndex = ++tilesAdded;
    tiles.emplace(tile._animTilesIndex, tile);
    // A record for the cell marks a tile that left the step earlier; the redrawn one takes up its
    // own frame again.
    const auto ownFrame = noSyncTileAnimation.find(cellOf(tile));
    tile._syncTileAnimation = ownFrame == noSyncTileAnimation.end();
    // Needs the entry and the flag set above, since the new tile may itself be chosen. The choice
    // also sets `currentFrame`, which is read below.
    if (!watchTile)
        chooseWatchTile();
    tile.setFrame(tile._syncTileAnimation ? currentFrame : ownFrame->second);
}

// The tile must still be alive here, as changing the watch tile clears its callback. It leaves
// `tiles` before that, or it could be chosen again.
void AnimGroup::remove(AnimatedTile& tile) {
    if (const auto ownFrame = noSyncTileAnimation.find(cellOf(tile));
        !tile._syncTileAnimation && ownFrame != noSyncTileAnimation.end())
        ownFrame->second = tile.frame();
    tiles.erase(tile._animTilesIndex);
    if (watchTile == &tile)
        chooseWatchTile();
}

void AnimGroup::setSyncAnimation(AnimatedTile& tile, bool follow) {
    tile._syncTileAnimation = follow;
    if (follow) {
        tile.setFrame(currentFrame);
        // If the record stayed, `add` would treat the tile as independent when it is next drawn in
        // this cell.
        noSyncTileAnimation.erase(cellOf(tile));
        return;
    }
    // The entry itself marks the tile as independent; `remove` later replaces the 1 with the frame
    // reached.
    noSyncTileAnimation[cellOf(tile)] = 1;
    tile.setFrame(1);
    if (watchTile == &tile) {
        tile.pause();
        chooseWatchTile();
    }
}

void AnimGroup::update(Time clock) {
    if (requiresManualAnimStart && !tiles.empty() && clock >= nextFrameTime) {
        requiresManualAnimStart = false;
        if (watchTile) {
            watchTile->setFrame((currentFrame + 1) % frameCount + 1);
            watchTile->play();
            sync(watchTile->frame());
        }
        nextFrameTime = zero + frameTime * numFramesElapsed++;
    }
    currentFrame = watchTile ? watchTile->frame() : (numFramesElapsed - 1) % frameCount + 1;
}

void AnimGroup::chooseWatchTile() {
    if (watchTile)
        watchTile->onSprite = nullptr;
    const auto follower =
        std::find_if(tiles.begin(), tiles.end(), [](const auto& entry) { return entry.second->_syncTileAnimation; });
    // Asking again while there is no watch tile, as each new tile does, is no reason for another start.
    requiresManualAnimStart = requiresManualAnimStart || watchTile || follower != tiles.end();
    watchTile = follower == tiles.end() ? nullptr : &*follower->second;
    if (!watchTile)
        return;
    currentFrame = watchTile->frame();
    // The callback holds `this`, so the group must stay at its address while the tile is watched.
    // `currentFrame` is stored too, for tiles that are added before the next event.
    watchTile->onSprite = [this](const stage::SpriteEvent& event) { sync(currentFrame = event.target.frame()); };
}

void AnimGroup::sync(int frame) {
    for (const auto& [index, tile] : tiles)
        if (tile->_syncTileAnimation && &*tile != watchTile)
            tile->setFrame(frame);
}

AnimManager::AnimManager(const stage::Stage& stage) : stage(stage), clock(stage.now()) {}

void AnimManager::animatedTileCreated(AnimatedTile& tile) {
    // The first tile of an ID fixes the frame count and timing of its group; for later ones
    // `try_emplace` leaves the group as it is. Map nodes do not move, which keeps the tiles'
    // `group` pointers valid.
    groups.try_emplace(tile.gid, clock, tile.numFrames(), tile.passTime).first->second.add(tile);
}

void AnimManager::update() {
    // Read once, so that all groups are updated to the same time and those created before the next
    // update count from it.
    clock = stage.now();
    for (auto& [gid, group] : groups)
        group.update(clock);
}

} // namespace quorl
