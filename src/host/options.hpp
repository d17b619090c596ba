#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace host {

/// The device that the host stands in for.
struct Options {
    int pixelWidth = 480, pixelHeight = 800;
    std::string language = "en";
    std::int64_t seed = 1;        ///< The launch time, in seconds, from which the game draws its random numbers.
    std::filesystem::path data;   ///< Empty: the user's data folder in a window, else a temporary one.
    std::filesystem::path assets; ///< Empty: the folder "assets" beside or above the executable.
    bool offline = false;
};

struct Program {
    std::string name, description, footer;
    Options defaults;

    /// An option that only this program has. Its text is stored in `value`.
    struct Extra {
        std::string name, valueName, help;
        std::string& value;
    };
    std::vector<Extra> extras;

    /// Also tells of an exception out of `run`, once it has been printed.
    std::function<void(const std::string& message)> showError;
};

/// All of a `main`: reads the command line, and calls `run` unless that only asks for help. A bad option, or an
/// exception out of `run`, gives one message on standard error and status 1.
int runProgram(const Program& program, int argc, const char* const* argv,
               const std::function<void(const Options&)>& run);

} // namespace host
