#pragma once

#include "game/menu/mainmenu.hpp"

namespace game {

/// The menu before it had adverts, a sign-in or a cloud. Its hero walks twice as fast, and it starts no music.
class OriginalMenu : public Menu {
public:
    OriginalMenu(App& app, Group& view);

private:
    void prepare() override;
    void start() override;
    void release() override;
    void onUnhandledError(const stage::ErrorEvent& event) override;

    void listenForApplicationStart();
};

} // namespace game
