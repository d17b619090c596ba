#pragma once

#include "game/piece.hpp"

namespace game {

namespace channel {
constexpr int any = 0;
constexpr int theme = 1;
constexpr int runMusic = 2;
constexpr int jingle = 4;
constexpr int firstEffect = 5;
} // namespace channel

/// The effects and the run music. The theme on channel 1 is not its business.
class SoundBank : Piece {
public:
    struct Sounds {
        stage::Sound click, gameover, explode, chase, collect, rugbyrun, cowboy;
    };

    using Piece::Piece;

    void init();
    void dispose();

    /// Never cuts off a sound that plays; replaces one that is paused. False when sound is off.
    bool play(const stage::Sound& sound, int onChannel, int loops, Millis fadeIn);
    void playRunMusic(const stage::Sound& tune) { play(tune, channel::runMusic, stage::endless, 100ms); }
    void playEffect(const stage::Sound& effect) { play(effect, channel::any, 0, 2ms); }

    /// Stops whatever plays from this channel on.
    void stopFrom(int firstChannel);

    Sounds sfx;
};

} // namespace game
