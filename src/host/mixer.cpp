#include "host/mixer.hpp"

#include "host/limiter.hpp"
#include "host/sdl.hpp"
#include "host/voice.hpp"
#include "stage/audio.hpp"

#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <mutex>
#include <thread>

namespace host {
namespace {

using namespace std::chrono_literals;

constexpr int bufferSamples = 1024;
constexpr std::chrono::milliseconds bufferTime{1000 * bufferSamples / Voice::sampleRate + 1};

struct DecodedSound : stage::SoundData {
    std::shared_ptr<Mix_Chunk> samples;
};

class Mixer : public Speaker {
public:
    Mixer() {
        // Mixed in floating point, the channels add up without clipping, and the limiter brings the sum within range.
        // SDL converts the mix to the device's format and rate, so the limiter's stay as they are.
        require(audio.isRunning() &&
                    Mix_OpenAudioDevice(Voice::sampleRate, AUDIO_F32SYS, 2, bufferSamples, nullptr, 0) == 0,
                "open a sound device");
        // The channels are voices of our own, which fade sample by sample and start a sound in the middle of a buffer,
        // where the library's would fade a buffer at a time and could only cut a sound off at once.
        Mix_AllocateChannels(0);
        Mix_RegisterEffect(MIX_CHANNEL_POST, mix, nullptr, this);
    }
    ~Mixer() override {
        fadeOut();
        // The device's thread ends here, before the samples that it reads are freed.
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
        // Decoded in the device's format: interleaved stereo floats. The decoded sounds stay until the device closes.
        const Mix_Chunk& samples = *static_cast<const DecodedSound&>(*sound).samples;
        const std::lock_guard lock(turn);
        voices.at(channel).play({reinterpret_cast<const float*>(samples.abuf), samples.alen / sizeof(float)}, loops,
                                fadeIn);
    }
    void pause(int channel) override { withVoice(channel, &Voice::pause); }
    void resume(int channel) override { withVoice(channel, &Voice::resume); }
    void stop(int channel) override { withVoice(channel, &Voice::stop); }

    void setVolume(int channel, double volume) override {
        const std::lock_guard lock(turn);
        voices.at(channel).setVolume(static_cast<float>(std::clamp(volume, 0.0, 1.0)));
    }

    void setHeld(bool held) override {
        const std::lock_guard lock(turn);
        isHeld = held;
    }

private:
    /// Lets what sounds fall to silence, and the device play that, before it closes: a game that ends clicks no more
    /// than a sound that stops.
    void fadeOut() {
        const auto isSounding = [this] {
            const std::lock_guard lock(turn);
            isHeld = true;
            return std::any_of(voices.begin(), voices.end(), [](const Voice& voice) { return voice.isSounding(); });
        };
        if (!isSounding())
            return;
        // However long the device takes to mix a buffer, the game is not kept from closing for good.
        constexpr auto longestWait = 200ms;
        const auto start = std::chrono::steady_clock::now();
        while (isSounding() && std::chrono::steady_clock::now() - start < longestWait)
            std::this_thread::sleep_for(1ms);
        // What has been mixed waits in the device's buffers to be played.
        std::this_thread::sleep_for(2 * bufferTime);
    }

    void withVoice(int channel, void (Voice::*change)()) {
        const std::lock_guard lock(turn);
        (voices.at(channel).*change)();
    }

    /// On the device's thread, once a buffer, over the silence that the library leaves.
    static void mix(int, void* samples, int bytes, void* self) {
        static_cast<Mixer*>(self)->mix({static_cast<float*>(samples), bytes / sizeof(float)});
    }
    void mix(std::span<float> samples) {
        {
            const std::lock_guard lock(turn);
            for (Voice& voice : voices)
                voice.mixInto(samples, isHeld);
        }
        limiter.process(samples);
    }

    Subsystem audio{SDL_INIT_AUDIO};
    std::map<std::filesystem::path, DecodedSound> decoded;
    Limiter limiter{{.sampleRate = Voice::sampleRate}};
    /// The game's thread and the device's take turns at the voices and the hold: a buffer's mixing is quick, and so is
    /// each request.
    std::mutex turn;
    std::array<Voice, stage::Audio::channelCount + 1> voices; ///< Numbered from 1.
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
