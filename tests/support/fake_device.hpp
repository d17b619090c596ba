#pragma once

#include "stage/device.hpp"
#include "stage/temporary_folder.hpp"

#include <array>
#include <map>
#include <set>

namespace support {

/// A temporary folder that test files are easily written into.
struct TempFolder : stage::TemporaryFolder {
    TempFolder(); ///< Provided, so that a const one may be declared.

    /// Makes the file, and the folders that it lies in.
    void write(const std::string& name, std::string_view text) const;
};

/// What can stand in a file's place and is no file: a pipe, whose open waits for a writer; a folder; a device, which
/// reads without end; and a socket, which cannot be opened at all.
enum class NotAFile { pipe, folder, device, socket };
inline constexpr std::array notFiles{NotAFile::pipe, NotAFile::folder, NotAFile::device, NotAFile::socket};
/// Puts one in the place of `file`, which it removes.
void putInPlace(const std::filesystem::path& file, NotAFile what);

/// An MP3 file of silence that plays at least `length`, in the smallest frames that there are: 72 bytes for each 72 ms,
/// mono at 8 kHz.
std::string silentMp3(stage::Millis length);

/// Reads only a picture's size: from `sizes` by the file's name, else from the PNG file itself.
struct FakeGraphics : stage::Graphics {
    std::shared_ptr<stage::Texture> loadTexture(const std::filesystem::path& file) override;
    std::shared_ptr<stage::Texture> captureGrey(std::span<const stage::Quad>, stage::Color) override;

    std::map<std::string, std::pair<int, int>> sizes;
    int loads = 0;
};

/// Every sound lasts one second. Logs "play 2 The_Chase.mp3 -1", "pause 2", "resume 2" and "stop 2".
struct FakeSpeaker : stage::Speaker {
    std::shared_ptr<stage::SoundData> loadSound(const std::filesystem::path& file) override;
    void play(int channel, const std::shared_ptr<stage::SoundData>& sound, int loops, stage::Millis) override;
    void pause(int channel) override { log.push_back("pause " + std::to_string(channel)); }
    void resume(int channel) override { log.push_back("resume " + std::to_string(channel)); }
    void stop(int channel) override { log.push_back("stop " + std::to_string(channel)); }
    void setVolume(int, double) override {}

    static std::string nameOf(const std::shared_ptr<stage::SoundData>& sound);
    std::vector<std::string> log;
};

struct FakeSystem : stage::System {
    void print(std::string_view line) override { console.emplace_back(line); }
    void showAlert(stage::Alert alert) override { alerts.push_back(std::move(alert)); }
    bool canShare(const std::string&) const override { return sharingWorks; }
    void share(stage::Share share) override { shares.push_back(std::move(share)); }
    void openURL(const std::string& url) override { links.push_back(url); }
    void requestExit() override { hasExited = true; }
    void hideStatusBar() override {}
    void setImmersiveSticky() override { ++stickyRequests; }

    /// Closes the latest alert with a button, or with none for 0.
    void answer(int button);

    std::vector<std::string> console, links;
    std::vector<stage::Alert> alerts;
    std::vector<stage::Share> shares;
    bool sharingWorks = true, hasExited = false;
    int stickyRequests = 0;
};

/// Answers nothing by itself: a test calls `listener` and fills `loaded`.
struct FakeAdvertising : stage::Advertising {
    void start(std::function<void(const stage::AdEvent&)> heard, const std::string&, bool) override {
        listener = std::move(heard);
        ++starts;
    }
    void load(stage::AdKind kind, const Request&) override { requested.push_back(kind); }
    bool isLoaded(stage::AdKind kind) const override { return loaded.contains(kind); }
    void show(stage::AdKind kind) override { shown.push_back(kind); }
    void hideBanner() override { std::erase(shown, stage::AdKind::banner); }

    std::function<void(const stage::AdEvent&)> listener;
    std::set<stage::AdKind> loaded;
    std::vector<stage::AdKind> requested, shown;
    int starts = 0;
};

/// Signs in whoever asks, a step later.
struct FakeGameServices : stage::GameServices {
    explicit FakeGameServices(stage::Timers& events) : events(events) {}

    void start(SignInListener listener) override;
    void signIn(bool userInitiated, SignInListener listener) override;
    bool isConnected() const override { return connected; }
    void openSlot(const std::string& name, bool create, std::function<void(const stage::SaveSlot&)> listener) override;
    void saveSlot(const stage::SaveSlot& slot, const std::string&) override { slots[slot.name] = slot.contents; }
    void submitScore(const std::string&, std::int64_t score) override { scores.push_back(score); }
    void loadLeaderboard(const std::string&, bool, std::function<void()> listener) override;
    void showLeaderboard(const std::string&) override { ++leaderboardsShown; }
    void unlockAchievement(const std::string& id) override { achievements.push_back(id); }

    stage::Timers& events;
    bool connected = false;
    std::vector<bool> signIns;
    std::map<std::string, std::string> slots;
    std::vector<std::int64_t> scores;
    std::vector<std::string> achievements;
    int leaderboardsShown = 0;
};

struct FakeAnalytics : stage::Analytics {
    void logEvent(const std::string& text) override { log.push_back(text); }
    std::vector<std::string> log;
};

struct FakeGameNetwork : stage::GameNetwork {
    void start(const std::string& name, std::function<void(const Answer&)> heard) override {
        provider = name;
        listener = std::move(heard);
    }
    std::string provider;
    std::function<void(const Answer&)> listener;
};

/// A device that records what it is asked. It has the game's own assets and an empty data folder; change
/// `device.info` before making a stage on it.
struct FakeDevice {
    FakeDevice();

    TempFolder folder;
    stage::Timers events;
    FakeGraphics graphics;
    FakeSpeaker speaker;
    FakeSystem system;
    FakeAdvertising advertising;
    FakeGameServices gameServices{events};
    FakeAnalytics analytics;
    FakeGameNetwork gameNetwork;
    stage::Device device{{}, events, graphics, speaker, system, advertising, gameServices, analytics, gameNetwork};
};

} // namespace support
