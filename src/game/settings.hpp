#pragma once

#include "stage/resources.hpp"

#include <array>

namespace game {

/// The account values, from "settings.json" among the assets.
struct Settings {
    struct Achievement {
        int metres;
        std::string id;
    };

    std::string packageId;
    std::string gameurl;   ///< This game's store page.
    std::string harvelock; ///< The maker's page in the store.
    std::string Zibrast;   ///< The store page of the maker's other game.
    std::string webSite, blogPage, socialPage;
    std::string feedbackAddress;
    std::string admobAppID, admobBannerID, admobInterstitialID, admobRewardedVideoID;
    std::string leaderboardID;
    std::array<Achievement, 7> achievements{{{100}, {200}, {500}, {750}, {1000}, {1500}, {2000}}};

    /// Throws an `AssetError` that names a missing or malformed key.
    static Settings read(const stage::Resources& resources);
};

} // namespace game
