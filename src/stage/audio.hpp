#pragma once

#include "stage/device.hpp"

namespace stage {

/// A loaded sound. Calls with an empty one do nothing.
using Sound = std::shared_ptr<SoundData>;

/// As a number of loops: without end.
constexpr int endless = -1;

struct PlayOptions {
    int channel = 0; ///< 0 takes the first free channel that is not reserved.
    int loops = 0;   ///< Repeats after the first pass.
    Millis fadeIn{};
};

/// Channels 1 to 32. Their state follows the game clock, so it is the same with or without a sound device.
class Audio {
public:
    static constexpr int channelCount = 32;

    explicit Audio(Device& device) : device(device) {}

    Sound load(std::string_view file) { return device.speaker.loadSound(device.info.assets / file); }

    /// Stops the sound wherever it is, and empties the handle.
    void dispose(Sound& sound);

    /// Returns the channel, or 0 when it is taken or none is free.
    int play(const Sound& sound, PlayOptions options = {});
    void pause(int channel);
    void pause(const Sound& sound);
    void resume(int channel);
    void stop(int channel);
    void stopAll();

    /// Takes the sound back to its start on every channel that holds it.
    void rewind(const Sound& sound);

    bool isPlaying(int channel) const { return at(channel).sound && !at(channel).isPaused; }
    bool isPaused(int channel) const { return at(channel).sound && at(channel).isPaused; }
    const Sound& soundOn(int channel) const { return at(channel).sound; }

    /// The first channel from `from` on that is neither playing nor paused, or 0.
    int findFreeChannel(int from) const;
    void reserveChannels(int count) { reserved = count; }

    double volume(int channel) const { return at(channel).volume; }
    void setVolume(int channel, double volume);
    void setMasterVolume(double volume);

    void step();

private:
    struct Channel {
        Sound sound;
        int loops = 0;
        Ticks played{};
        bool isPaused = false, isRewound = false;
        double volume = 1;
    };
    Channel& at(int channel) { return channels.at(channel - 1); }
    const Channel& at(int channel) const { return channels.at(channel - 1); }
    void forChannelsOf(const Sound& sound, const std::function<void(int)>& act);

    Device& device;
    std::array<Channel, channelCount> channels;
    int reserved = 0;
    double masterVolume = 1;
};

} // namespace stage
