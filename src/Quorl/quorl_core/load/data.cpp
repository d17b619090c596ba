#include "Quorl/quorl_core/load/data.hpp"

#include "Quorl/quorl_core/load/preprocessor.hpp"
#include "Quorl/quorl_core/load/script.hpp"
#include "Quorl/quorl_core/misc/error.hpp"
#include "stage/limits.hpp"
#include "stage/resources.hpp"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

namespace quorl::data {
namespace {

/// A map is read whole and then parsed into a tree at least as large as its text, so a file larger than half of the
/// memory that the process can have is none that the engine could hold. Below that, a map is refused for what it
/// holds, not for the size of its file.
std::uintmax_t largestMapFile() {
    return stage::usableMemory() / 2;
}

std::string readFile(const std::string& path, const std::filesystem::path& baseFolder) {
    const auto fail = [&](const std::string& why) { return Error("The map file at path '" + path + "' " + why); };
    const std::filesystem::path file = baseFolder / path;
    const std::uintmax_t largest = largestMapFile();
    stage::WholeFile whole = stage::readWhole(file, largest, stage::Content::text);
    if (whole.isTooLarge)
        throw fail(fmt::format("is larger than any map that this machine could hold: {} bytes, where {} is the most",
                               whole.size, largest));
    if (whole.isUnreadable)
        throw fail(whole.whyUnread);
    if (!whole.text)
        throw Error("No file found at path '" + path + "'");
    return std::move(*whole.text);
}

nlohmann::json getJson(const std::string& path, const std::filesystem::path& baseFolder) {
    auto map = nlohmann::json::parse(readFile(path, baseFolder), nullptr, false);
    if (!map.is_object())
        throw Error("Failed to parse JSON data of map '" + path + "'");
    return map;
}

nlohmann::json getScript(const std::string& path, const std::filesystem::path& baseFolder) {
    const auto failure = [&] { return "Failed to load the script data of map '" + path + "'"; };
    return within(failure, [&] {
        auto map = evaluateDataScript(readFile(path, baseFolder));
        if (!map.is_object())
            throw Error("it does not yield a map");
        preprocessor::process(map);
        return map;
    });
}

} // namespace

nlohmann::json get(const std::string& path, const std::filesystem::path& baseFolder) {
    const std::size_t dot = path.rfind('.');
    const std::string extension = dot == std::string::npos ? "[no extension]" : path.substr(dot);
    if (extension == ".json")
        return getJson(path, baseFolder);
    if (extension == ".lua")
        return getScript(path, baseFolder);
    throw Error("Unsupported file extension " + extension + ".");
}

} // namespace quorl::data
