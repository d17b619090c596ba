#include "stage/tables.hpp"

#include "stage/device.hpp"
#include "stage/resources.hpp"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace stage {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::error_code lastError() {
    return {errno, std::generic_category()};
}

/// So many names are tried for the file that a save writes first.
constexpr int temporaryNames = 16;

/// Where a save of `file` writes before the file is replaced. The writer's process id in the name keeps two games on
/// one data folder out of each other's files, and tells whose a file left behind by a kill was.
fs::path temporaryName(const fs::path& file, pid_t writer, int attempt) {
    return attempt == 0 ? fmt::format("{}.{}.tmp", file.string(), writer)
                        : fmt::format("{}.{}.{}.tmp", file.string(), writer, attempt + 1);
}

/// The process that wrote `entry`, if its name is one that `temporaryName` gives for `file`.
std::optional<pid_t> writerOf(const fs::path& entry, const fs::path& file) {
    const std::string name = entry.filename(), prefix = file.filename().string() + '.';
    pid_t writer = 0;
    if (!name.starts_with(prefix) ||
        std::from_chars(name.data() + prefix.size(), name.data() + name.size(), writer).ec != std::errc() ||
        writer <= 0)
        return std::nullopt;
    for (int attempt = 0; attempt < temporaryNames; ++attempt)
        if (temporaryName(file, writer, attempt).filename() == name)
            return writer;
    return std::nullopt;
}

bool isRunning(pid_t process) {
    return ::kill(process, 0) == 0 || errno != ESRCH;
}

/// Removes what saves of `file` left behind when they were killed, but never the file of a game that still runs.
void clearLeftovers(const fs::path& file) {
    std::error_code error;
    for (fs::directory_iterator entry(file.parent_path(), error), end; !error && entry != end; entry.increment(error)) {
        const auto writer = writerOf(entry->path(), file);
        std::error_code ignored;
        if (writer && !isRunning(*writer) && entry->symlink_status(ignored).type() != fs::file_type::directory)
            fs::remove(entry->path(), ignored);
    }
}

std::error_code writeAndFlush(int descriptor, std::string_view text) {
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
    clearLeftovers(file);

    // Made afresh, so that nothing planted under the name beforehand, a link least of all, is written through. What
    // stands there is nobody's, since the name is this process's: it is left alone, and the next name is taken.
    for (int attempt = 0; attempt < temporaryNames; ++attempt) {
        const fs::path temporary = temporaryName(file, ::getpid(), attempt);
        const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (descriptor < 0 && errno == EEXIST)
            continue;
        if (descriptor < 0)
            return lastError();
        error = writeAndFlush(descriptor, text);
        if (!error)
            fs::rename(temporary, file, error);
        if (error)
            ::unlink(temporary.c_str());
        return error;
    }
    return std::make_error_code(std::errc::file_exists);
}

} // namespace

Tables::Tables(std::filesystem::path folder, System& system) : folder(std::move(folder)), system(system) {}
Tables::~Tables() = default;

std::optional<json> Tables::load(const std::string& name) {
    if (const auto pending = unsaved.find(name); pending != unsaved.end())
        return *pending->second;

    const fs::path file = folder / name;
    std::error_code error;
    if (!fs::exists(file, error))
        return std::nullopt;
    // A save writes the table back by recursion, so one nested deeper than any that the game writes is damaged.
    constexpr int deepest = 64;
    bool isTooDeep = false;
    const auto keepShallow = [&isTooDeep](int depth, json::parse_event_t, json&) {
        isTooDeep = isTooDeep || depth > deepest;
        return !isTooDeep;
    };
    auto table = json::parse(readFile(file, largestTable).value_or(""), keepShallow, false);
    if (table.is_object() && !isTooDeep)
        return table;
    if (keepAside(name))
        fs::remove(file, error);
    return std::nullopt;
}

bool Tables::save(const std::string& name, const json& table) {
    const fs::path file = folder / name;
    std::error_code error;
    const bool hadSaved = fs::exists(file, error);
    error = replaceFile(file, table.dump(2) + '\n');
    if (!error) {
        unsaved.erase(name);
        return true;
    }
    unsaved.insert_or_assign(name, std::make_unique<json>(table));
    system.print(fmt::format("Could not save {}: {}", file.string(), error.message()));
    tellPlayer(error.message(), hadSaved);
    return false;
}

void Tables::tellPlayer(const std::string& reason, bool hadSaved) {
    if (std::exchange(playerWasTold, true))
        return;
    std::string message = fmt::format("Your progress is not being kept: it could not be saved in {}: {}.\n\nYou can "
                                      "play on, but what you earn from now on is lost when you close the game, unless "
                                      "a later save succeeds.",
                                      folder.string(), reason);
    if (hadSaved)
        message += "\n\nWhat was saved before is safe.";
    system.showAlert({"Could not save", std::move(message), {"OK"}});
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
