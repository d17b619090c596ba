#pragma once

#include "host/connection.hpp"
#include "host/dialogs.hpp"
#include "stage/services.hpp"

#include <set>

namespace host {

/// Stands in for an advertising network: a plain banner, an interstitial and a rewarded clip, all made here.
class LocalAdvertising : public stage::Advertising {
public:
    static constexpr double bannerHeight = 30; ///< In content units.

    LocalAdvertising(Connection connection, Dialogs& dialogs) : connection(connection), dialogs(dialogs) {}

    void start(std::function<void(const stage::AdEvent&)> heard, const std::string& appId, bool testMode) override;
    void load(stage::AdKind kind, const Request& request) override;
    bool isLoaded(stage::AdKind kind) const override { return loaded.contains(kind); }
    void show(stage::AdKind kind) override;
    void hideBanner() override { bannerIsUp = false; }

    bool showsBanner() const { return bannerIsUp; }

private:
    void report(stage::AdEvent::Phase phase) const;

    Connection connection;
    Dialogs& dialogs;
    std::function<void(const stage::AdEvent&)> listener;
    std::set<stage::AdKind> loaded;
    bool bannerIsUp = false;
};

} // namespace host
