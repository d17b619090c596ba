/*
 * Gives a driver the parts that need the game: a command that changes the scene and more fields
 * for the state record. Both lambdas refer to `app`, which must live for as long as the driver
 * answers.
 */
#include "drive/game_commands.hpp"

namespace drive {

void addGameCommands(Driver& driver, game::App& app) {
    driver.commands["goto"] = [&app](Arguments& arguments, Json&) {
        const std::string name = arguments.rest();
        // The transit scene is refused even where it exists, with the same message as an unknown
        // name.
        if (!app.stage.scenes.exists(name) || name == game::scene::transit)
            throw std::invalid_argument("there is no scene '" + name + "' to go to");
        app.changeScene(name);
    };
    // References, not copies, so each reply shows the values of that moment. This replaces any
    // `describeMore` set before.
    driver.describeMore = [&state = app.state, &globals = app.globals](Json& reply) {
        // Overwrites the false that the driver has already put there.
        reply["loading"] = globals.startscreenimg->isVisible;
        reply["state"] = {{"distanceval", state.distanceval},
                          {"highscore", state.highscore},
                          {"pennycount", state.pennycount},
                          {"nuggets", state.nuggets}};
        reply["globals"] = {{"gameRunning", globals.gameRunning},
                            {"playerRunning", globals.playerRunning},
                            {"playerSpeed", number(globals.playerSpeed)},
                            {"playerOnGround", globals.playerOnGround},
                            {"invulnerablity", globals.invulnerablity},
                            {"collisionActive", globals.collisionActive},
                            {"secondLife", globals.secondLife},
                            {"bheight", number(globals.bheight)},
                            {"musicOn", globals.musicOn}};
    };
}

} // namespace drive
