#include "host/folders.hpp"

#include "stage/errors.hpp"

#include <cstdlib>

namespace host {
namespace {

namespace fs = std::filesystem;

fs::path fromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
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
    // A relative base would depend on where the game is started from, so the rules for it say to ignore one.
    fs::path base = fromEnvironment("XDG_DATA_HOME");
    if (base.is_relative())
        base.clear();
    const fs::path home = fromEnvironment("HOME");
    if (base.empty() && home.empty())
        throw stage::FatalError("HOME is not set; name a folder for saved files with --data");
    return (base.empty() ? home / ".local/share" : base) / "mr-tobrel";
}

} // namespace host
