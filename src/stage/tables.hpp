#pragma once

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace stage {

class System;

/// Saved tables: plain JSON objects in the data folder. A kill at any moment of a save leaves the old or the new one.
class Tables {
public:
    /// A table larger than this is none that the game wrote, and is damaged.
    static constexpr std::uintmax_t largestTable = 4 << 20;

    Tables(std::filesystem::path folder, System& system);
    Tables(const Tables&) = delete;
    Tables& operator=(const Tables&) = delete;
    ~Tables();

    /// A file that is no table is kept aside, and counts as none. A table whose save failed is given as it was meant
    /// to be saved, so that the progress of this game is not undone by loading the older file.
    std::optional<nlohmann::json> load(const std::string& name);

    /// A failed write keeps the old file and returns false. The player is told of the first one.
    bool save(const std::string& name, const nlohmann::json& table);

    /// Gives a damaged file a second name that no save will touch. It stays under its own until the next save.
    bool keepAside(const std::string& name);

private:
    void tellPlayer(const std::string& reason, bool hadSaved);

    std::filesystem::path folder;
    System& system;
    std::map<std::string, std::unique_ptr<nlohmann::json>, std::less<>> unsaved;
    bool playerWasTold = false;
};

} // namespace stage
