#include "host/folders.hpp"

#include "stage/errors.hpp"

#include <cerrno>
#include <cstdlib>
#include <vector>

#include <pwd.h>
#include <unistd.h>

namespace host {
namespace {

namespace fs = std::filesystem;

/// A relative folder would depend on where the game is started from: the base directory rules say to ignore one, and
/// that serves for the home folder as well.
fs::path absoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value && fs::path(value).is_absolute() ? value : "";
}

/// The home folder that the user database gives, if it gives an absolute one.
fs::path homeFromUserDatabase() {
    constexpr std::size_t usualRoom = 4096;
    const long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> room(suggested > 0 ? static_cast<std::size_t>(suggested) : usualRoom);
    passwd entry{};
    passwd* found = nullptr;
    while (::getpwuid_r(::getuid(), &entry, room.data(), room.size(), &found) == ERANGE)
        room.resize(2 * room.size());
    return found && found->pw_dir && fs::path(found->pw_dir).is_absolute() ? found->pw_dir : "";
}

} // namespace

fs::path findAssets() {
    const fs::path executable = fs::read_symlink("/proc/self/exe");
    for (fs::path place = executable; place.has_relative_path(); place = place.parent_path())
        if (std::error_code error; fs::is_directory(place.parent_path() / "assets", error))
            return fs::canonical(place.parent_path() / "assets");
    throw stage::FatalError("there is no folder 'assets' beside or above " + executable.string() +
                            "; name it with --assets");
}

fs::path userDataFolder() {
    if (fs::path base = absoluteFromEnvironment("XDG_DATA_HOME"); !base.empty())
        return base / "mr-tobrel";
    fs::path home = absoluteFromEnvironment("HOME");
    if (home.empty())
        home = homeFromUserDatabase();
    if (home.empty())
        throw stage::FatalError("neither HOME nor the user database gives an absolute home folder; name a folder for "
                                "saved files with --data");
    return home / ".local/share/mr-tobrel";
}

} // namespace host
