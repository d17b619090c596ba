/*
 * Builds a share text in German or English around the best distance, and takes one of three ways:
 * the share itself, a notice for the simulator, or a notice for a device that cannot share.
 */
#include "game/socialfeatures.hpp"

#include "game/app.hpp"

#include <fmt/core.h>

namespace game {
namespace {

// This name also goes into the last alert, whose title reads "Cannot send share message."
constexpr const char* service = "share";

std::string message(const App& app) {
    const Count best = app.globals.thecurrenthighscore;
    // Both texts end in a blank line, which sets them off from whatever follows. The links are not
    // in the text but are handed over separately in `shareSocialInfo`.
    if (app.speaksGerman())
        return fmt::format("Ich schaffte {} Meter in 'Mr. Tobrel', dem lustigen #Retro #Endlessrunner von #Harvelock!\n"
                           "Hol Dir #MrTobrel jetzt kostenlos und #gratis bei #GooglePlay für #Android :\n\n",
                           best);
    return fmt::format("I ran {} meters in 'Mr. Tobrel', the #funny #retro #endlessrunner from #Harvelock!\n"
                       "Get #MrTobrel now for free on #GooglePlay for #Android :\n\n",
                       best);
}

} // namespace

void shareSocialInfo(App& app) {
    stage::System& system = app.stage.device.system;
    // Asked first, so the simulator's notice appears only where sharing is refused.
    if (system.canShare(service))
        system.share({service,
                      message(app),
                      app.stage.resources.path("Mr_Tobrel_banner_Harvelock.png"),
                      {app.settings.gameurl, app.settings.webSite}});
    else if (app.globals.isSimulator)
        system.showAlert({"Build for device",
                          "Sharing is not supported in the desktop simulator. Please build for a device.",
                          {"OK"}});
    else
        system.showAlert({fmt::format("Cannot send {} message.", service),
                          fmt::format("Please setup your {} account or check your network connection (on android this "
                                      "means that the package/app (ie Twitter) is not installed on the device)",
                                      service),
                          {"OK"}});
}

} // namespace game
