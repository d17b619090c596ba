#pragma once

#include "game/levels/level_piece.hpp"

namespace game {

/// The level's dealings with the advertising service: the video button, its reward, the banner and the interstitial.
class LevelAdverts : public LevelPiece {
public:
    using LevelPiece::LevelPiece;

    virtual void startVideoCheck();
    virtual void startRewardWatcher();
    virtual void startBannerCheck();

    /// At a retry.
    void offerInterstitial();

protected:
    virtual bool interstitialIsDue() { return random(6) == 3; }

private:
    void videolistenerAdmobReward() const;
    /// A network's banner, or the house banner while there is none: either moves the counters down, once.
    void checkifbannerisavailableandshowit();

    stage::Timer shownowbannertimer;
};

} // namespace game
