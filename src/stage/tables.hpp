#pragma once

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include <sys/types.h>

namespace stage {

class System;

/// Saved tables: plain JSON objects in the data folder. A kill at any moment of a save leaves the old or the new one.
/// Whatever a save writes, a load reads back whole.
class Tables {
public:
    /// A table larger than this is none that the game wrote, and is damaged; a save writes none larger.
    static constexpr std::uintmax_t largestTable = 4 << 20;
    /// A save writes a table back by recursion, so a load refuses one nested deeper, and a save writes none.
    static constexpr int deepestTable = 64;

    /// How a save joins what this game holds now, `mine`, to the table that stands in the file, which another game on
    /// the same folder may have saved since this one last loaded or saved it. `since` is what this game held then.
    /// Either of the others is none where there was no table.
    using Merge = std::function<nlohmann::json(const std::optional<nlohmann::json>& standing,
                                               const std::optional<nlohmann::json>& since, const nlohmann::json& mine)>;
    /// Takes or releases a lock on a file, as `flock` does.
    using LockFile = int (*)(int descriptor, int operation);
    /// Writes to a file, as `write` does.
    using WriteFile = ssize_t (*)(int descriptor, const void* bytes, std::size_t count);

    Tables(std::filesystem::path folder, System& system);
    Tables(const Tables&) = delete;
    Tables& operator=(const Tables&) = delete;
    ~Tables();

    /// The text that a save writes for `table`, or none if a load would refuse it. Indented where that costs little.
    static std::optional<std::string> encode(const nlohmann::json& table);

    /// A file that is no table is kept aside, and counts as none. A file that cannot be read counts as none too, but is
    /// left as it is, and no save of this game replaces it. A table whose save failed is given as it was meant to be
    /// saved, so that the progress of this game is not undone by loading the older file.
    std::optional<nlohmann::json> load(const std::string& name);

    /// A failed write keeps the old file and returns false. The player is told of the first failure, and of the first
    /// after each save that succeeds. With `merge`, the file is read anew and what `merge` makes of it is written, so
    /// that nothing another game saved is lost; saves that merge take turns where the folder can be locked, and merge
    /// all the same where it cannot. At a name that is a link of the player's own, the save replaces the file that the
    /// link leads to.
    bool save(const std::string& name, const nlohmann::json& table, const Merge& merge = {});

    /// Gives a damaged file a second name that no save will touch. It stays under its own until the next save.
    bool keepAside(const std::string& name);

    /// `flock`, unless the file system is to be taken for one without locks.
    LockFile lockFile;
    /// `write`, unless a file system is to be taken for one that writes nothing and says no why.
    WriteFile writeFile;

private:
    std::optional<nlohmann::json> read(const std::string& name);
    void tellPlayer(const std::string& title, std::string message, bool hadSaved);

    std::filesystem::path folder;
    System& system;
    std::map<std::string, std::unique_ptr<nlohmann::json>, std::less<>> unsaved;
    /// What this game last loaded from each file or saved in it: what a merge takes its changes from.
    std::map<std::string, std::unique_ptr<nlohmann::json>, std::less<>> held;
    std::set<std::string, std::less<>> unreadable;
    bool playerWasTold = false;
};

} // namespace stage
