#include "stage/tables.hpp"

#include "stage/device.hpp"
#include "stage/resources.hpp"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <unistd.h>

namespace stage {
namespace {

namespace fs = std::filesystem;

std::error_code lastError() {
    return {errno, std::generic_category()};
}

std::error_code writeAndFlush(const fs::path& file, std::string_view text) {
    const int descriptor = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (descriptor < 0)
        return lastError();
    std::error_code error;
    while (!text.empty() && !error) {
        const auto written = ::write(descriptor, text.data(), text.size());
        if (written >= 0)
            text.remove_prefix(written);
        else if (errno != EINTR)
            error = lastError();
    }
    if (!error && ::fsync(descriptor) != 0)
        error = lastError();
    if (::close(descriptor) != 0 && !error)
        error = lastError();
    return error;
}

std::error_code replaceFile(const fs::path& file, std::string_view text) {
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    if (error)
        return error;

    // Named for this process: two games on one data folder must not write into each other's file.
    const fs::path temporary = fmt::format("{}.{}.tmp", file.string(), ::getpid());
    error = writeAndFlush(temporary, text);
    if (!error)
        fs::rename(temporary, file, error);
    if (error)
        ::unlink(temporary.c_str());
    return error;
}

} // namespace

std::optional<nlohmann::json> Tables::load(const std::string& name) {
    const fs::path file = folder / name;
    std::error_code error;
    if (!fs::exists(file, error))
        return std::nullopt;
    // A save writes the table back by recursion, so one nested deeper than any that the game writes is damaged.
    constexpr int deepest = 64;
    bool isTooDeep = false;
    const auto keepShallow = [&isTooDeep](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        isTooDeep = isTooDeep || depth > deepest;
        return !isTooDeep;
    };
    auto table = nlohmann::json::parse(readFile(file).value_or(""), keepShallow, false);
    if (table.is_object() && !isTooDeep)
        return table;
    if (keepAside(name))
        fs::remove(file, error);
    return std::nullopt;
}

bool Tables::save(const std::string& name, const nlohmann::json& table) {
    const fs::path file = folder / name;
    const std::error_code error = replaceFile(file, table.dump(2) + '\n');
    if (!error)
        return true;
    system.print(fmt::format("Could not save {}: {}", file.string(), error.message()));
    if (!std::exchange(playerWasTold, true))
        system.showAlert({"Could not save",
                          fmt::format("Your progress could not be saved in {}: {}.\n\nWhat was saved before is safe.",
                                      folder.string(), error.message()),
                          {"OK"}});
    return false;
}

bool Tables::keepAside(const std::string& name) {
    const fs::path file = folder / name;
    std::error_code error;
    fs::path aside = file.string() + ".damaged";
    for (int number = 2; fs::exists(aside, error); ++number)
        aside = fmt::format("{}.damaged-{}", file.string(), number);

    // A link needs no free space and leaves the file in place; where there are no links, it has to move.
    fs::create_hard_link(file, aside, error);
    if (error)
        fs::rename(file, aside, error);
    system.print(error ? fmt::format("{} is damaged and could not be kept aside: {}", file.string(), error.message())
                       : fmt::format("{} is damaged; it is kept as {}", file.string(), aside.filename().string()));
    return !error;
}

} // namespace stage
