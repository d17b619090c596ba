#pragma once

#include "game/piece.hpp"

namespace game {

using stage::AdKind;

/// What stands at the top of the screen.
enum class TopBanner { none, house, network };

/// The game's side of the advertising service. The menu starts it.
class Adverts : Piece {
public:
    static constexpr double bannerHeight = 30;

    using Piece::Piece;

    void start();

    // Until the service has reported its start, nothing counts as loaded and nothing is loaded or shown.
    bool isReady(AdKind kind) const { return globals.admobinitactive && service().isLoaded(kind); }
    void load(AdKind kind) const;
    void loadUnlessReady(AdKind kind) const;
    void show(AdKind kind) const;

    /// Puts the network's banner in the house banner's place, and sets `bheight`.
    void showBanner() const;

    /// Shows the network's banner if it has one loaded. Where a banner then stands at the top, the network's or the
    /// house banner in its stead, `bheight` leaves room for it.
    TopBanner settleTopBanner() const;

    stage::Advertising& service() const { return stage.device.advertising; }

private:
    void admobListener(const stage::AdEvent& event);
};

} // namespace game
