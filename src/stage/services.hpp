#pragma once

#include <cstdint>
#include <functional>
#include <string>

// The outside services. Each answers through `Device::events` on a later step, never from inside the call.
namespace stage {

enum class AdKind { banner, interstitial, rewardedVideo };

struct AdEvent {
    enum class Phase { init, loaded, displayed, closed, reward };
    Phase phase = Phase::init;
    bool isError = false;
};

class Advertising {
public:
    struct Request {
        std::string adUnitId;
        bool childDirected = false;
    };

    virtual ~Advertising() = default;
    virtual void start(std::function<void(const AdEvent&)> listener, const std::string& appId, bool testMode) = 0;
    virtual void load(AdKind kind, const Request& request) = 0;
    virtual bool isLoaded(AdKind kind) const = 0;

    /// Shows a loaded advert. The banner covers the top 30 content units, and stays loaded; the others are used up.
    virtual void show(AdKind kind) = 0;
    virtual void hideBanner() = 0;
};

struct SignInEvent {
    enum class Phase { started, loggedIn, loggedOut, cancelled };
    Phase phase = Phase::started;
    bool isError = false;
};

struct SaveSlot {
    std::string name, contents;
    bool isError = false;
};

class GameServices {
public:
    using SignInListener = std::function<void(const SignInEvent&)>;

    virtual ~GameServices() = default;
    virtual void start(SignInListener listener) = 0;
    virtual void signIn(bool userInitiated, SignInListener listener) = 0;
    virtual bool isConnected() const = 0;

    /// A slot that does not exist answers with an error unless `create` is set.
    virtual void openSlot(const std::string& name, bool create, std::function<void(const SaveSlot&)> listener) = 0;
    virtual void saveSlot(const SaveSlot& slot, const std::string& description) = 0;

    virtual void submitScore(const std::string& leaderboardId, std::int64_t score) = 0;
    virtual void loadLeaderboard(const std::string& leaderboardId, bool reload, std::function<void()> listener) = 0;
    virtual void showLeaderboard(const std::string& leaderboardId) = 0;
    virtual void unlockAchievement(const std::string& achievementId) = 0;
};

class Analytics {
public:
    virtual ~Analytics() = default;
    virtual void logEvent(const std::string& text) = 0;
};

class GameNetwork {
public:
    struct Answer {
        bool isError = false;
        int errorCode = 0;
        std::string errorMessage;
    };

    virtual ~GameNetwork() = default;
    virtual void start(const std::string& provider, std::function<void(const Answer&)> listener) = 0;
};

} // namespace stage
