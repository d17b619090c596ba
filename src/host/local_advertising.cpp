/*
 * Plays the part of an advertising network with a banner flag and dialogs, and reports each phase
 * to the one listener given to `start`. Full-screen adverts must be loaded before each showing,
 * and their closing report comes from the dialog's callback.
 */
#include "host/local_advertising.hpp"

namespace host {

using stage::AdKind;
using Phase = stage::AdEvent::Phase;

void LocalAdvertising::start(std::function<void(const stage::AdEvent&)> heard, const std::string&, bool) {
    listener = std::move(heard);
    report(Phase::init);
}

void LocalAdvertising::load(AdKind kind, const Request&) {
    // Offline nothing becomes loaded, yet the report still goes out, with the offline flag set.
    if (!connection.isOffline)
        connection.later([this, kind] { loaded.insert(kind); });
    report(Phase::loaded);
}

void LocalAdvertising::show(AdKind kind) {
    if (!isLoaded(kind))
        return;
    report(Phase::displayed);
    // The banner stays loaded and can be shown again after hiding; the other kinds are used up by
    // one showing.
    if (kind == AdKind::banner) {
        bannerIsUp = true;
        return;
    }
    loaded.erase(kind);
    const bool isVideo = kind == AdKind::rewardedVideo;
    dialogs.show({.kind = isVideo ? Dialog::Kind::video : Dialog::Kind::interstitial,
                  .title = isVideo ? "A light lunch" : "This space is for the birds",
                  .message = isVideo ? "Watch to the end for your reward." : "Touch anywhere to go on.",
                  .buttons = {"Close"},
                  .onClose = [this, isVideo](int button) {
                      // The reward is reported before the closing, and only for button 1; a clip
                      // dismissed with 0 reports just the closing.
                      if (isVideo && button == 1)
                          report(Phase::reward);
                      report(Phase::closed);
                  }});
}

void LocalAdvertising::report(Phase phase) const {
    connection.tell(listener, stage::AdEvent{phase, connection.isOffline});
}

} // namespace host
