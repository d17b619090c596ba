#pragma once

/// Hooks for an advertising network that needs more than `Adverts` does.
namespace game::moneymaking {

/// Meant to do nothing: `Adverts::start` starts the service.
inline void initAdvertising() {}
/// Meant to do nothing: the rewarded video is shown through `Adverts`.
inline void showVideo() {}
/// Meant to do nothing: the service's listener lives as long as the game.
inline void endAdsListener() {}

} // namespace game::moneymaking
