#include "host/mixer.hpp"

#include "host/limiter.hpp"
#include "host/sdl.hpp"
#include "stage/audio.hpp"

#include <SDL_mixer.h>

#include <atomic>
#include <map>

namespace host {
namespace {

constexpr int sampleRate = 44100, bufferSamples = 1024;
constexpr stage::Millis bufferTime{1000 * bufferSamples / sampleRate};
constexpr int rampFrames = sampleRate * 5 / 1000; ///< A pause or a stop fades out over this, and a resume fades in.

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
        const Mix_Chunk& samples = *static_cast<const DecodedSound&>(*sound).samples;
        Channel& state = channels.at(channel);
        // The mixer may still be mixing the channel's last sound: once halted, the channel is left alone until it
        // plays again, and has no effect left on it.
        Mix_HaltChannel(channel);
        Mix_UnregisterAllEffects(channel);
        state.view.abuf = samples.abuf;
        state.view.alen = samples.alen;

        // In place before the start, so that a held game hears nothing of the buffer that may be mixed before the
        // pause.
        state.gain.start(isHeld);
        Mix_RegisterEffect(channel, Gain::apply, nullptr, &state.gain);
        Mix_Volume(channel, MIX_MAX_VOLUME);
        // The mixer fades buffer by buffer: a shorter fade would only swallow the start of a click, now and then.
        if (fadeIn > bufferTime)
            Mix_FadeInChannel(channel, &state.view, loops, static_cast<int>(fadeIn.count()));
        else
            Mix_PlayChannel(channel, &state.view, loops);
        if (isHeld)
            Mix_Pause(channel);
        state.wanted = Wanted::playing;
    }

    void pause(int channel) override { setWanted(channel, Wanted::paused); }
    void resume(int channel) override { setWanted(channel, Wanted::playing); }
    void stop(int channel) override { setWanted(channel, Wanted::stopped); }

    void setVolume(int channel, double volume) override {
        channels.at(channel).gain.setVolume(static_cast<float>(std::clamp(volume, 0.0, 1.0)));
    }

    void setHeld(bool held) override {
        if (std::exchange(isHeld, held) != held)
            for (int channel = 1; channel <= stage::Audio::channelCount; ++channel)
                setWanted(channel, channels[channel].wanted);
    }

private:
    /// A channel's gain: its volume, times a level that goes to silence over `rampFrames` and there pauses the
    /// channel, or back to 1. It runs on the sound device's thread as the channel's effect.
    class Gain {
    public:
        /// For a channel that is about to start, at full level or, in a held game, in silence.
        void start(bool silent) {
            level = silent ? 0 : 1;
            isRising = !silent;
        }
        void rise() { isRising = true; }
        void fall() { isRising = false; }
        void setVolume(float to) { volume = to; }

        static void apply(int channel, void* samples, int bytes, void* gain) {
            static_cast<Gain*>(gain)->apply(channel, {static_cast<float*>(samples), bytes / sizeof(float)});
        }

    private:
        void apply(int channel, std::span<float> samples) {
            constexpr float step = 1.0F / rampFrames;
            const bool rising = isRising;
            const float scale = volume;
            if (rising && level == 1) {
                if (scale != 1)
                    for (float& sample : samples)
                        sample *= scale;
                return;
            }
            for (std::size_t index = 0; index + 1 < samples.size(); index += 2) {
                level = rising ? std::min(level + step, 1.0F) : std::max(level - step, 0.0F);
                samples[index] = level > 0 ? samples[index] * level * scale : 0;
                samples[index + 1] = level > 0 ? samples[index + 1] * level * scale : 0;
            }
            // Pausing only marks the channel, under the lock that the mixer holds while it runs its effects.
            if (level == 0)
                Mix_Pause(channel);
        }

        float level = 1;
        std::atomic<bool> isRising = true;
        std::atomic<float> volume = 1;
    };

    enum class Wanted { playing, paused, stopped };

    /// The mixer's thread reads a playing channel's view and runs its gain under the sound device's lock, which the
    /// mixer keeps to itself; it reads the view's samples and their length anew at each turn of a loop. So the game's
    /// thread writes the view and starts the gain only on a halted channel, before it plays again, and while the
    /// channel plays it turns only atomics: the gain's way and its volume. `wanted` is the game thread's alone.
    struct Channel {
        /// Borrows a sound's samples. Its volume stays full: the gain carries the channel's, which the mixer's fades
        /// would overwrite.
        Mix_Chunk view{.volume = MIX_MAX_VOLUME};
        Wanted wanted = Wanted::stopped;
        Gain gain;
    };

    static void limit(int, void* samples, int bytes, void* limiter) {
        static_cast<Limiter*>(limiter)->process({static_cast<float*>(samples), bytes / sizeof(float)});
    }

    /// What the game wants, as far as the hold lets it be. A stopped channel is paused in silence, not ended: that
    /// would drop its effects, the gain among them, while the mixer runs them. The next sound on it ends it.
    void setWanted(int channel, Wanted wanted) {
        Channel& state = channels.at(channel);
        state.wanted = wanted;
        if (wanted != Wanted::playing || isHeld) {
            state.gain.fall();
        } else {
            // After the turn, so that a gain that reaches silence in between cannot leave the channel paused.
            state.gain.rise();
            Mix_Resume(channel);
        }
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
