/*
 * Turns the game's requests for alerts, sharing and links into dialogs and desktop calls. Alerts
 * and share sheets both go through the same Dialogs, and the player's choice comes back to onClose
 * as a button number. Asking to exit ends nothing here: it sets a flag, which wantsExit reports.
 */
#include "host/local_system.hpp"

namespace host {

void LocalSystem::showAlert(stage::Alert alert) {
    if (alert.buttons.empty())
        alert.buttons = {"OK"};
    dialogs.show({.title = std::move(alert.title),
                  .message = std::move(alert.message),
                  .buttons = std::move(alert.buttons),
                  .onClose =
                      [this, listener = std::move(alert.listener)](int button) {
                          using Action = stage::AlertEvent::Action;
                          // Buttons count from 1, so 2 is a click on the second, while 0 or less
                          // counts as cancelled.
                          const stage::AlertEvent event{button > 0 ? Action::clicked : Action::cancelled, button};
                          if (listener)
                              device.events.start({}, [listener, event] { listener(event); });
                      },
                  .focus = alert.focus});
}

void LocalSystem::share(stage::Share share) {
    // For a message of blanks alone, npos + 1 wraps to 0 and everything is erased; "Hi \n" is cut
    // to "Hi".
    share.message.erase(share.message.find_last_not_of(" \n") + 1);
    Dialog sheet{
        .kind = Dialog::Kind::share, .title = "Share", .message = share.message, .buttons = {"Copy text", "Close"}};
    if (!share.image.empty())
        sheet.picture = device.graphics.loadTexture(device.info.assets / share.image);

    std::string text = share.message;
    for (const std::string& link : share.links) {
        sheet.rows.push_back({Dialog::Row::Style::link, link});
        text += '\n' + link;
    }
    // Captured by value, as the local text is gone once this method returns.
    sheet.onClose = [this, text](int button) {
        if (button == 1)
            desktop.copyText(text);
    };
    dialogs.show(std::move(sheet));
}

void LocalSystem::openURL(const std::string& url) {
    if (url.starts_with("https://") || url.starts_with("http://"))
        desktop.openLink(url);
    else
        print("Not opened, since it is no http or https link: " + url);
}

void LocalSystem::requestExit() {
    print("The game asks to be closed.");
    exitRequested = true;
}

} // namespace host
