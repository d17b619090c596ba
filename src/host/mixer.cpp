#include "host/mixer.hpp"

#include "host/limiter.hpp"
#include "host/sdl.hpp"
#include "stage/audio.hpp"

#include <SDL_mixer.h>

#include <map>

namespace host {
namespace {

constexpr int sampleRate = 44100, bufferSamples = 1024;
constexpr stage::Millis bufferTime{1000 * bufferSamples / sampleRate};

struct DecodedSound : stage::SoundData {
    std::shared_ptr<Mix_Chunk> samples;
};

class Mixer : public Speaker {
public:
    Mixer() {
        // Mixed in floating point, the channels add up without clipping, and the limiter brings the sum within range.
        // SDL converts the mix to the device's format and rate, so the limiter's stay as they are.
        require(audio.isRunning() && Mix_OpenAudioDevice(sampleRate, AUDIO_F32SYS, 2, bufferSamples, nullptr, 0) == 0,
                "open a sound device");
        Mix_RegisterEffect(MIX_CHANNEL_POST, limit, nullptr, &limiter);
        Mix_AllocateChannels(static_cast<int>(channels.size()));
    }
    ~Mixer() override {
        Mix_HaltChannel(-1);
        decoded.clear();
        Mix_CloseAudio();
        Mix_Quit();
    }

    std::shared_ptr<stage::SoundData> loadSound(const std::filesystem::path& file) override {
        // Each load is a sound of its own to the stage, but the menu loads its theme at every visit: share the samples.
        DecodedSound& sound = decoded[file];
        if (!sound.samples) {
            // Decoded from the bytes that were measured, whatever has become of the file since.
            const Mp3 mp3 = readMp3(file);
            sound.length = mp3.length;
            Mix_Chunk* samples =
                Mix_LoadWAV_RW(SDL_RWFromConstMem(mp3.bytes.data(), static_cast<int>(mp3.bytes.size())), 1);
            if (!samples)
                throw stage::AssetError(file, Mix_GetError());
            sound.samples.reset(samples, Mix_FreeChunk);
        }
        return std::make_shared<DecodedSound>(sound);
    }

    void play(int channel, const std::shared_ptr<stage::SoundData>& sound, int loops, stage::Millis fadeIn) override {
        stop(channel);
        const Mix_Chunk& samples = *static_cast<const DecodedSound&>(*sound).samples;
        Mix_Chunk& view = channels.at(channel).view;
        view.abuf = samples.abuf;
        view.alen = samples.alen;

        // The mixer fades buffer by buffer: a shorter fade would only swallow the start of a click, now and then.
        Mix_Volume(channel, MIX_MAX_VOLUME);
        if (fadeIn > bufferTime)
            Mix_FadeInChannel(channel, &view, loops, static_cast<int>(fadeIn.count()));
        else
            Mix_PlayChannel(channel, &view, loops);
        resume(channel);
    }

    void pause(int channel) override { setPaused(channel, true); }
    void resume(int channel) override { setPaused(channel, false); }
    void stop(int channel) override { Mix_HaltChannel(channel); }

    void setVolume(int channel, double volume) override {
        Mix_VolumeChunk(&channels.at(channel).view,
                        static_cast<int>(std::lround(std::clamp(volume, 0.0, 1.0) * MIX_MAX_VOLUME)));
    }

    void setHeld(bool held) override {
        if (std::exchange(isHeld, held) != held)
            for (int channel = 1; channel <= stage::Audio::channelCount; ++channel)
                setPaused(channel, channels[channel].isPaused);
    }

private:
    struct Channel {
        /// Borrows a sound's samples and carries the channel's volume: the mixer's own is overwritten by its fades.
        Mix_Chunk view{.volume = MIX_MAX_VOLUME};
        bool isPaused = false;
    };

    static void limit(int, void* samples, int bytes, void* limiter) {
        static_cast<Limiter*>(limiter)->process({static_cast<float*>(samples), bytes / sizeof(float)});
    }

    void setPaused(int channel, bool paused) {
        channels.at(channel).isPaused = paused;
        if (paused || isHeld)
            Mix_Pause(channel);
        else
            Mix_Resume(channel);
    }

    Subsystem audio{SDL_INIT_AUDIO};
    std::map<std::filesystem::path, DecodedSound> decoded;
    std::array<Channel, stage::Audio::channelCount + 1> channels; ///< Numbered from 1.
    Limiter limiter{{.sampleRate = sampleRate}};
    bool isHeld = false;
};

} // namespace

std::unique_ptr<Speaker> openSpeaker(const std::function<void(std::string_view)>& print) {
    try {
        return std::make_unique<Mixer>();
    } catch (const stage::FatalError& error) {
        print(std::string("Playing without sound: ") + error.what());
        return std::make_unique<Speaker>();
    }
}

} // namespace host
