#pragma once

#include "game/app.hpp"

// What the three older scenes do alike.
namespace game {

/// As an older scene is left, it silences every channel and disposes of the sound bank. The live scenes take the
/// bank for loaded, so it is loaded again for whichever comes next.
inline void releaseAllSound(App& app) {
    app.mySounds.dispose();
    app.mySounds.stopFrom(channel::theme);
    app.mySounds.init();
}

inline void logRuntimeError(App& app, const std::string& sceneName, const stage::ErrorEvent& event) {
    app.stage.device.analytics.logEvent("Runtime Error in " + sceneName + ": " + event.errorMessage + " : " +
                                        event.stackTrace);
}

} // namespace game
