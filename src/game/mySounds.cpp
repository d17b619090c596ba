/*
 * Loads the effects and the run music into `sfx` and plays them on the channels from `runMusic`
 * up. `init` has to run before anything is played, and `dispose` stops those channels before it
 * frees their sounds.
 */
#include "game/mySounds.hpp"

namespace game {
namespace {

using Sounds = SoundBank::Sounds;

// `init` and `dispose` both walk this table, so a sound without an entry here is neither loaded
// nor freed.
constexpr std::pair<stage::Sound Sounds::*, const char*> files[] = {
    {&Sounds::click, "sounds/Click.mp3"},
    {&Sounds::gameover, "sounds/Game_Over.mp3"},
    {&Sounds::explode, "sounds/explosion.mp3"},
    {&Sounds::chase, "sounds/The_Chase.mp3"},
    {&Sounds::collect, "sounds/collect.mp3"},
    {&Sounds::rugbyrun, "sounds/R_Eze_Vid_Ar_Ozo_Vuzi_02.mp3"},
    {&Sounds::cowboy, "sounds/R_Eze_Vid_Ar_Ozo_Vuzi_03.mp3"},
};

} // namespace

void SoundBank::init() {
    for (const auto& [sound, file] : files)
        sfx.*sound = stage.audio.load(file);
    stage.audio.reserveChannels(channel::firstEffect);
    for (int each = channel::runMusic; each <= stage::Audio::channelCount; ++each)
        stage.audio.setVolume(each, 1);
}

void SoundBank::dispose() {
    stopFrom(channel::runMusic);
    for (const auto& [sound, file] : files)
        stage.audio.dispose(sfx.*sound);
}

bool SoundBank::play(const stage::Sound& sound, int onChannel, int loops, Millis fadeIn) {
    if (!globals.musicOn)
        return false;
    stage::Audio& audio = stage.audio;
    if (onChannel == channel::any) {
        onChannel = audio.findFreeChannel(channel::firstEffect);
        // With no effect channel free the sound is dropped. The result is still true, as it tells
        // only whether sound is on.
        if (onChannel == 0)
            return true;
        audio.setVolume(onChannel, 1);
    }
    if (onChannel != channel::theme && !audio.isPlaying(onChannel)) {
        // A paused channel does not count as playing, so it is cleared here before the new sound
        // starts.
        audio.stop(onChannel);
        audio.play(sound, {onChannel, loops, fadeIn});
    }
    return true;
}

void SoundBank::stopFrom(int firstChannel) {
    for (int each = firstChannel; each <= stage::Audio::channelCount; ++each)
        if (stage.audio.isPlaying(each))
            stage.audio.stop(each);
}

} // namespace game
