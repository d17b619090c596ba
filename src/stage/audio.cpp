/*
 * Keeps the game's own record of what each channel holds and tells the speaker of changes. A
 * channel is taken while it has a sound: `play` fills it, and `stop` or the tick count in `step`
 * empties it. The speaker is never asked whether a sound has ended.
 */
#include "stage/audio.hpp"

namespace stage {

// An empty handle would equal that of every free channel, so it matches none.
void Audio::forChannelsOf(const Sound& sound, const std::function<void(int)>& act) {
    for (int channel = 1; sound && channel <= channelCount; ++channel)
        if (at(channel).sound == sound)
            act(channel);
}

void Audio::dispose(Sound& sound) {
    forChannelsOf(sound, [this](int channel) { stop(channel); });
    sound.reset();
}

int Audio::play(const Sound& sound, PlayOptions options) {
    const int channel = options.channel != 0 ? options.channel : findFreeChannel(reserved + 1);
    if (!sound || channel == 0 || at(channel).sound)
        return 0;
    // Clears the last sound's pause, rewind mark and played time; the volume alone carries over.
    at(channel) = {.sound = sound, .loops = options.loops, .volume = volume(channel)};
    device.speaker.play(channel, sound, options.loops, options.fadeIn);
    return channel;
}

void Audio::pause(int channel) {
    if (!isPlaying(channel))
        return;
    at(channel).isPaused = true;
    device.speaker.pause(channel);
}

void Audio::pause(const Sound& sound) {
    forChannelsOf(sound, [this](int channel) { pause(channel); });
}

void Audio::resume(int channel) {
    if (!isPaused(channel))
        return;
    Channel& state = at(channel);
    state.isPaused = false;
    if (std::exchange(state.isRewound, false))
        device.speaker.play(channel, state.sound, state.loops, {});
    else
        device.speaker.resume(channel);
}

void Audio::stop(int channel) {
    if (std::exchange(at(channel).sound, nullptr))
        device.speaker.stop(channel);
}

void Audio::stopAll() {
    for (int channel = 1; channel <= channelCount; ++channel)
        stop(channel);
}

void Audio::rewind(const Sound& sound) {
    forChannelsOf(sound, [this](int channel) {
        Channel& state = at(channel);
        state.played = {};
        // Playing now would break the pause, so the channel is only marked, and `resume` plays it
        // from its start.
        state.isRewound = state.isPaused;
        if (!state.isPaused)
            device.speaker.play(channel, state.sound, state.loops, {});
    });
}

int Audio::findFreeChannel(int from) const {
    for (int channel = from; channel <= channelCount; ++channel)
        if (!at(channel).sound)
            return channel;
    return 0;
}

// A volume of 0.5 under a master volume of 0.5 reaches the speaker as 0.25, but stays recorded as
// 0.5.
void Audio::setVolume(int channel, double volume) {
    at(channel).volume = volume;
    device.speaker.setVolume(channel, volume * masterVolume);
}

void Audio::setMasterVolume(double volume) {
    masterVolume = volume;
    for (int channel = 1; channel <= channelCount; ++channel)
        setVolume(channel, at(channel).volume);
}

// A sound of 2 seconds with 2 loops frees its channel after 2 * (2 + 1) = 6 seconds, pauses not
// counted.
void Audio::step() {
    // The speaker is left to finish by itself: its clock runs a buffer behind this one.
    for (Channel& channel : channels)
        if (channel.sound && !channel.isPaused && channel.loops != endless &&
            ++channel.played >= channel.sound->length * (channel.loops + 1))
            channel.sound.reset();
}

} // namespace stage
