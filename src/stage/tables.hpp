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

    /// How a save joins what this game holds now to the table that stands in the file, which another game on the same
    /// folder may have saved since this one last loaded or saved it. `since` is what this game held then. Either is
    /// none where there was no table. A save that finds the file replaced before its own is done merges again.
    using Merge = std::function<nlohmann::json(const std::optional<nlohmann::json>& standing,
                                               const std::optional<nlohmann::json>& since)>;
    /// The calls through which a save locks and writes files: `flock` and `write`, unless a file system is to be taken
    /// for one without locks, or one that writes nothing and says no why, or another game is to save meanwhile.
    struct Calls {
        std::function<int(int descriptor, int operation)> lockFile;
        std::function<ssize_t(int descriptor, const void* bytes, std::size_t count)> writeFile;
    };

    Tables(std::filesystem::path folder, System& system);
    Tables(std::filesystem::path folder, System& system, Calls calls);
    Tables(const Tables&) = delete;
    Tables& operator=(const Tables&) = delete;
    ~Tables();

    /// The text that a save writes for `table`, or none if a load would refuse it. Indented where that costs little.
    static std::optional<std::string> encode(const nlohmann::json& table);

    /// A file that is no table is kept aside, and counts as none; the player is told where it is kept. A file that
    /// cannot be read, or kept aside, counts as none too, but is left as it is, no save of this game replaces it, and
    /// the player is told. A link that another user made counts as no file, and nothing is read through it. A table
    /// whose save failed is given as it was meant to be saved, so that the progress of this game is not undone by
    /// loading the older file.
    std::optional<nlohmann::json> load(const std::string& name);

    /// A failed write keeps the old file and returns false. The player is told of the first failure, and of the first
    /// after each save that succeeds. With `merge`, the file is read anew and what `merge` makes of it is written, so
    /// that nothing another game saved is lost: where another save replaced the file meanwhile, it is read and merged
    /// again. At a name that is a link of the player's own, the save replaces the file that the link leads to, and
    /// makes no folder on the way. The file that a save replaces keeps its permissions.
    bool save(const std::string& name, const nlohmann::json& table, const Merge& merge = {});

    /// Gives a file damaged in part a second name that no save will touch, beside it, and tells the player. It stays
    /// under its own until the next save. A file that cannot be kept aside is left as one that cannot be read.
    bool keepAside(const std::string& name) { return keepAside(name, Damage::inPart); }

private:
    struct Seen;
    /// What the player is told of a damaged file: all of it, found by a load or by a save; or a part.
    enum class Damage { atLoad, atSave, inPart };
    /// What stands in the file, and in a fresh `seen` what the file was when it was read.
    std::optional<nlohmann::json> read(const std::string& name, Seen& seen, Damage damage);
    bool keepAside(const std::string& name, Damage damage);
    void refuse(const std::string& name, const std::string& why);
    void tellPlayer(const std::string& title, std::string message, bool hadSaved);

    std::filesystem::path folder;
    System& system;
    Calls calls;
    std::map<std::string, std::unique_ptr<nlohmann::json>, std::less<>> unsaved;
    /// What this game last loaded from each file or saved in it: what a merge takes its changes from.
    std::map<std::string, std::unique_ptr<nlohmann::json>, std::less<>> held;
    std::set<std::string, std::less<>> unreadable;
    bool playerWasTold = false;
};

} // namespace stage
