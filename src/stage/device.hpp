#pragma once

#include "stage/limits.hpp"
#include "stage/quad.hpp"
#include "stage/services.hpp"
#include "stage/timers.hpp"

#include <filesystem>
#include <functional>
#include <span>
#include <string_view>

// What the stage needs from the machine that it runs on. The host provides it.
namespace stage {

class Graphics {
public:
    virtual ~Graphics() = default;

    /// Throws an `AssetError` for a missing or broken file.
    virtual std::shared_ptr<Texture> loadTexture(const std::filesystem::path& file) = 0;

    /// Draws a frame into a new picture of the screen's size, in shades of grey.
    virtual std::shared_ptr<Texture> captureGrey(std::span<const Quad> frame, Color background) = 0;
};

/// A decoded sound. The host derives its own kind.
struct SoundData {
    virtual ~SoundData() = default;
    Millis length{};
};

/// Makes the sound of channels 1 to 32. It is told everything and asked nothing: `Audio` keeps their state.
class Speaker {
public:
    virtual ~Speaker() = default;

    /// Throws an `AssetError` for a missing or broken file, also without a sound device.
    virtual std::shared_ptr<SoundData> loadSound(const std::filesystem::path& file) = 0;

    /// Replaces whatever the channel holds. `loops` counts the repeats; -1 is without end.
    virtual void play(int channel, const std::shared_ptr<SoundData>& sound, int loops, Millis fadeIn) = 0;
    virtual void pause(int channel) = 0;
    virtual void resume(int channel) = 0;
    virtual void stop(int channel) = 0;
    virtual void setVolume(int channel, double volume) = 0;
};

struct AlertEvent {
    enum class Action { clicked, cancelled };
    Action action = Action::cancelled;
    int index = 0; ///< The button pressed, from 1.

    bool clicked(int button) const { return action == Action::clicked && index == button; }
};

struct Alert {
    std::string title, message;
    std::vector<std::string> buttons;
    std::function<void(const AlertEvent&)> listener; ///< May be empty.
    int focus = 1;                                   ///< The button that the keyboard points at first.
};

struct Share {
    std::string service, message;
    std::filesystem::path image;
    std::vector<std::string> links;
};

class System {
public:
    virtual ~System() = default;
    virtual void print(std::string_view line) = 0;
    virtual void showAlert(Alert alert) = 0;
    virtual bool canShare(const std::string& service) const = 0;
    virtual void share(Share share) = 0;
    virtual void openURL(const std::string& url) = 0;
    virtual void requestExit() = 0;
    virtual void hideStatusBar() = 0;
    virtual void setImmersiveSticky() = 0;
};

struct DeviceInfo {
    int pixelWidth = 480, pixelHeight = 800;
    std::string language = "en";
    std::string platformName = "Android";
    bool isSimulator = false;
    std::chrono::seconds launchTime{}; ///< Where the wall clock starts. The game seeds its random numbers with it.
    std::filesystem::path assets, data;
    /// How much more memory the process may take now. A test may give it less.
    std::function<std::uintmax_t()> memoryLeft = [] { return stage::memoryLeft(); };
};

struct Device {
    DeviceInfo info;
    Timers& events; ///< Answers of dialogs and services wait here; the stage serves them after each step's input.
    Graphics& graphics;
    Speaker& speaker;
    System& system;
    Advertising& advertising;
    GameServices& gameServices;
    Analytics& analytics;
    GameNetwork& gameNetwork;
};

} // namespace stage
