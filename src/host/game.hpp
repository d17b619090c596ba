#pragma once

#include "game/app.hpp"
#include "host/host.hpp"

namespace host {

/// The game, started on a host and attached to it. The host must outlive it.
class Game : public game::App {
public:
    explicit Game(Host& host) : App(host.device) {
        host.attach(stage);
        host.gameServices.leaderboards = {settings.leaderboardID};
        host.gameServices.slots = {game::GameServices::slotName};
        for (const auto& [metres, id] : settings.achievements)
            host.gameServices.achievements.push_back({id, "Run " + std::to_string(metres) + " metres"});
    }
};

} // namespace host
