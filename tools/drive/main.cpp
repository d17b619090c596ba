/*
 * Lets a script play the game, or look at a single map, through standard input and output. `main`
 * hands the flags to `host::runProgram` along with a callback to `run`, which sets up the host and
 * a driver, adds the commands of the game or of the map viewer, and serves until the input ends.
 */
#include "drive/game_commands.hpp"
#include "drive/map_viewer.hpp"
#include "host/game.hpp"

#include <iostream>

namespace {

constexpr const char* commands =
    R"(Commands, one a line; each is answered with one line of JSON. Places are in content units.
  step N                      run N steps of 1/60 s (none pass while a dialog is up); answers as state
  press, move, release X Y    one finger, delivered in the next step
  tap X Y                     a press and its release
  back                        the back key
  answer N                    press the dialog's button N; 1 sees an advert to its end; 0 dismisses
  goto SCENE                  go to a scene, such as mainmenu or levels.level_1
  objects NAME                list the shown display objects of that name
  shot FILE                   write the screen as a PNG
  state                       the scene, dialog, progress and counts
  view X Y                    with --map: put this point of the map at the screen's centre

The game's console goes to standard error. No link is opened, and without --data nothing is kept.)";

void run(const host::Options& options, const std::string& mapFile) {
    host::Headless host(options);
    // Standard output carries the replies, one for each command, so a printed line there would be
    // taken for one.
    host.onPrint = [](std::string_view line) { std::cerr << line << '\n'; };
    drive::Driver driver(host);
    // The commands refer to the game or the viewer, so each branch serves while its own is still
    // alive. Both go before the driver and the host, which they use.
    if (mapFile.empty()) {
        host::Game game(host);
        drive::addGameCommands(driver, game);
        driver.serve(std::cin, std::cout);
    } else {
        drive::MapViewer viewer(host, driver, mapFile);
        driver.serve(std::cin, std::cout);
    }
}

} // namespace

int main(int argc, char** argv) {
    // Stays empty without --map, which makes `run` choose the game. The callback captures it by
    // reference and so reads the value it has when called.
    std::string mapFile;
    return host::runProgram(
        {.name = "tobrel-drive",
         .description = "Plays Mr. Tobrel by script, without a window, sound or a wall clock.",
         .footer = commands,
         .extras = {{"--map", "FILE", "Shows this map of the assets alone, not the game", mapFile}}},
        argc, argv, [&](const host::Options& options) { run(options, mapFile); });
}
