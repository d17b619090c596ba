#pragma once

#include "host/mp3.hpp"
#include "stage/device.hpp"

namespace host {

/// The speaker without a sound device: it checks and measures sounds, and plays nothing. `Mixer` adds the sound.
class Speaker : public stage::Speaker {
public:
    std::shared_ptr<stage::SoundData> loadSound(const std::filesystem::path& file) override {
        auto sound = std::make_shared<stage::SoundData>();
        sound->length = readMp3(file).length;
        return sound;
    }
    void play(int, const std::shared_ptr<stage::SoundData>&, int, stage::Millis) override {}
    void pause(int) override {}
    void resume(int) override {}
    void stop(int) override {}
    void setVolume(int, double) override {}

    /// While the game is held every channel stands still, whether or not the game has paused it.
    virtual void setHeld(bool) {}
};

} // namespace host
