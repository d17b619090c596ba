#include "Quorl/quorl_core/load/data.hpp"

#include "Quorl/quorl_core/load/preprocessor.hpp"
#include "Quorl/quorl_core/load/script.hpp"
#include "Quorl/quorl_core/misc/error.hpp"
#include "stage/resources.hpp"

#include <nlohmann/json.hpp>

namespace quorl::data {
namespace {

std::string readFile(const std::string& path, const std::filesystem::path& baseFolder) {
    stage::WholeFile whole = stage::readWhole(baseFolder / path);
    if (whole.isTooLarge)
        throw Error("The map file at path '" + path + "' " + whole.whyUnread);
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
