#pragma once

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <optional>
#include <string>

namespace stage {

class System;

/// Saved tables: plain JSON objects in the data folder. A kill at any moment of a save leaves the old or the new one.
class Tables {
public:
    Tables(std::filesystem::path folder, System& system) : folder(std::move(folder)), system(system) {}

    /// A file that is no table is kept aside, and counts as none.
    std::optional<nlohmann::json> load(const std::string& name);

    /// A failed write keeps the old file and returns false. The player is told of the first one.
    bool save(const std::string& name, const nlohmann::json& table);

    /// Gives a damaged file a second name that no save will touch. It stays under its own until the next save.
    bool keepAside(const std::string& name);

private:
    std::filesystem::path folder;
    System& system;
    bool playerWasTold = false;
};

} // namespace stage
