#pragma once

/// Hooks for an advertising network that needs more than `Adverts` does. They are meant to do nothing.
namespace game::moneymaking {

inline void initAdvertising() {}
inline void showVideo() {}
inline void endAdsListener() {}

} // namespace game::moneymaking
