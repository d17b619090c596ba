#pragma once

#include "host/desktop.hpp"
#include "host/dialogs.hpp"

namespace host {

/// The phone's alerts, share sheet and browser, on a desktop.
class LocalSystem : public stage::System {
public:
    LocalSystem(Desktop& desktop, Dialogs& dialogs, const stage::Device& device)
        : desktop(desktop), dialogs(dialogs), device(device) {}

    void print(std::string_view line) override { desktop.print(line); }
    void showAlert(stage::Alert alert) override;
    bool canShare(const std::string&) const override { return true; }
    void share(stage::Share share) override;

    /// Only http and https links: anything else could name a program to run.
    void openURL(const std::string& url) override;
    void requestExit() override;
    void hideStatusBar() override {}
    void setImmersiveSticky() override {}

    bool wantsExit() const { return exitRequested; }

private:
    Desktop& desktop;
    Dialogs& dialogs;
    const stage::Device& device;
    bool exitRequested = false;
};

} // namespace host
