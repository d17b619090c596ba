#include "stage/tables.hpp"

#include "stage/device.hpp"
#include "stage/json_parser.hpp"
#include "stage/resources.hpp"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace stage {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using nlohmann::json;
using Calls = Tables::Calls;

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

/// Whether `entry` is named as `temporaryName` names a file for `file`.
bool isTemporaryOf(const fs::path& entry, const fs::path& file) {
    const std::string name = entry.filename(), prefix = file.filename().string() + '.';
    pid_t writer = 0;
    if (!name.starts_with(prefix) ||
        std::from_chars(name.data() + prefix.size(), name.data() + name.size(), writer).ec != std::errc() ||
        writer <= 0)
        return false;
    for (int attempt = 0; attempt < temporaryNames; ++attempt)
        if (temporaryName(file, writer, attempt).filename() == name)
            return true;
    return false;
}

/// Whether `name` still names the file that `status` describes.
bool names(const fs::path& name, const struct stat& status) {
    struct stat named {};
    return ::lstat(name.c_str(), &named) == 0 && named.st_dev == status.st_dev && named.st_ino == status.st_ino;
}

/// A save holds a lock on its temporary file from its making to its renaming. A process id cannot tell the same, since
/// a game in another pid namespace has one that means nothing here, and a game that always has the same one would
/// never clear its own. Gives 0, or why there is no lock.
int lock(const Descriptor& descriptor, int how, const Calls& calls) {
    int result = 0;
    while ((result = calls.lockFile(descriptor.get(), how)) != 0 && errno == EINTR) {
    }
    return result == 0 ? 0 : errno;
}

/// Where no lock can tell whether a save still writes a file, as on a network home whose server keeps none, its age
/// tells: a save writes its file at once and renames it as soon as it is flushed, so a file untouched for so long was
/// left by a save that was killed. A game that was stopped all that while finds its file gone, and writes it anew.
constexpr auto oldestWritten = 1h;

bool isOld(const struct stat& status) {
    const auto modified = std::chrono::system_clock::from_time_t(status.st_mtim.tv_sec);
    return std::chrono::system_clock::now() - modified > oldestWritten;
}

/// Removes what saves of `file` left behind when they were killed, but never the file that a save still writes, nor
/// anything that is not a plain file.
void clearLeftovers(const fs::path& file, const Calls& calls) {
    std::error_code error;
    for (fs::directory_iterator entry(file.parent_path(), error), end; !error && entry != end; entry.increment(error)) {
        if (!isTemporaryOf(entry->path(), file))
            continue;
        const Descriptor candidate(
            ::open(entry->path().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        struct stat status {};
        if (!candidate || ::fstat(candidate.get(), &status) != 0 || !S_ISREG(status.st_mode))
            continue;
        const int locked = lock(candidate, LOCK_EX | LOCK_NB, calls);
        if ((locked == 0 || (locked != EWOULDBLOCK && isOld(status))) && names(entry->path(), status))
            ::unlink(entry->path().c_str());
    }
}

/// The file that a link at `file` leads to, through links to links, or none where they lead round in a circle. A link
/// that another user made is not followed, so that one who can write in a shared data folder cannot have this game's
/// saves replace or remove a file of its player's elsewhere: such a link is itself what is replaced.
std::optional<fs::path> whereLinkLeads(fs::path file) {
    constexpr int mostLinks = 40; // As many as the system follows in a path.
    std::error_code error;
    for (int link = 0; link <= mostLinks; ++link) {
        struct stat status {};
        if (::lstat(file.c_str(), &status) != 0 || !S_ISLNK(status.st_mode) || status.st_uid != ::geteuid())
            return file;
        const fs::path target = fs::read_symlink(file, error);
        if (error)
            return file;
        file = file.parent_path() / target; // An absolute target replaces the whole path.
    }
    return std::nullopt;
}

/// Saves take turns in the folder of the file that they replace, where the file system can lock it, from the check that
/// the file is still the one that they read to their renaming, so that two games do not both find it so and the later
/// undo the earlier, also where each reaches the file through a link of its own. That takes no time, so a save that
/// finds the folder locked for longer than this is held by a game that was stopped in between, and goes on without it.
class FolderLock {
public:
    FolderLock(const fs::path& folder, const Calls& calls)
        : descriptor(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        constexpr int tries = 10;
        for (int attempt = 1; descriptor && lock(descriptor, LOCK_EX | LOCK_NB, calls) == EWOULDBLOCK; ++attempt) {
            if (attempt == tries)
                return;
            std::this_thread::sleep_for(1ms);
        }
    }

private:
    Descriptor descriptor;
};

std::error_code writeAndFlush(const Descriptor& descriptor, std::string_view text, const Calls& calls) {
    while (!text.empty()) {
        const auto written = calls.writeFile(descriptor.get(), text.data(), text.size());
        if (written > 0)
            text.remove_prefix(static_cast<std::size_t>(written));
        else if (written == 0) // Nothing written and no error: trying again would only do the same, for good.
            return std::make_error_code(std::errc::io_error);
        else if (errno != EINTR)
            return lastError();
    }
    return ::fsync(descriptor.get()) == 0 ? std::error_code() : lastError();
}

/// What a file was when it was read: what another save that replaced it, or anything else that wrote it, changes. A
/// link that keeps it aside changes none of it.
struct Identity {
    dev_t device;
    ino_t number;
    off_t size;
    std::int64_t modified, modifiedNanoseconds;

    explicit Identity(const struct stat& status)
        : device(status.st_dev), number(status.st_ino), size(status.st_size), modified(status.st_mtim.tv_sec),
          modifiedNanoseconds(status.st_mtim.tv_nsec) {}
    bool operator==(const Identity&) const = default;
};

std::optional<Identity> identityOf(const fs::path& file) {
    struct stat status {};
    return ::lstat(file.c_str(), &status) == 0 ? std::optional(Identity(status)) : std::nullopt;
}

/// The permissions that a save gives the file that replaces `file`: those of `file`, where it is a plain file.
mode_t permissionsFor(const fs::path& file) {
    constexpr mode_t permissions = S_IRWXU | S_IRWXG | S_IRWXO;
    struct stat status {};
    return ::lstat(file.c_str(), &status) == 0 && S_ISREG(status.st_mode) ? status.st_mode & permissions : 0644;
}

/// Another save replaced the file between its read and the renaming of this one's.
constexpr auto replacedMeanwhile = std::errc::operation_canceled;

/// Writes `text` beside the file that `name` gives, or that a link there leads to, and renames it over that file, where
/// `isAsRead` says that it is still the one that the text was made from. Makes the data folder, but no folder along a
/// link.
std::error_code replaceFile(const fs::path& name, std::string_view text, const Calls& calls,
                            const std::function<bool(const fs::path& file)>& isAsRead) {
    const auto file = whereLinkLeads(name);
    if (!file)
        return std::make_error_code(std::errc::too_many_symbolic_link_levels);
    std::error_code error;
    if (*file == name)
        fs::create_directories(file->parent_path(), error);
    if (error)
        return error;
    clearLeftovers(*file, calls);
    const mode_t permissions = permissionsFor(*file);

    // Made afresh, so that nothing planted under the name beforehand, a link least of all, is written through. What
    // stands there and could not be cleared is left alone, and the next name is taken.
    for (int attempt = 0; attempt < temporaryNames; ++attempt) {
        const fs::path temporary = temporaryName(*file, ::getpid(), attempt);
        const Descriptor descriptor(
            ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, permissions));
        if (!descriptor && errno == EEXIST)
            continue;
        if (!descriptor)
            return lastError();
        struct stat status {};
        if (::fstat(descriptor.get(), &status) != 0 || ::fchmod(descriptor.get(), permissions) != 0) {
            error = lastError();
            ::unlink(temporary.c_str());
            return error;
        }
        // Without a lock, the file's age keeps clearing saves away from it. Another game's clearing may have taken it
        // between its making and its locking, or, where a stopped game resumes, while it was written.
        lock(descriptor, LOCK_EX, calls);
        if (!names(temporary, status))
            continue;
        error = writeAndFlush(descriptor, text, calls);
        if (!error) {
            const FolderLock turn(file->parent_path(), calls);
            if (isAsRead(*file))
                fs::rename(temporary, *file, error);
            else
                error = std::make_error_code(replacedMeanwhile);
        }
        if (error == std::errc::no_such_file_or_directory && !names(temporary, status))
            continue;
        if (error)
            ::unlink(temporary.c_str());
        return error;
    }
    return std::make_error_code(std::errc::file_exists);
}

/// Whether no part of `value`, which lies `depth` deep, lies deeper than a saved table may.
bool isShallow(const json& value, int depth) {
    return depth <= Tables::deepestTable &&
           (!value.is_structured() ||
            std::all_of(value.begin(), value.end(), [depth](const json& part) { return isShallow(part, depth + 1); }));
}

} // namespace

struct Tables::Seen {
    std::optional<Identity> identity;
    /// The file read, held open until it is replaced, so that no other file can be given its number meanwhile.
    std::optional<Descriptor> file;
};

Tables::Tables(std::filesystem::path folder, System& system)
    : Tables(std::move(folder), system, {.lockFile = ::flock, .writeFile = ::write}) {}
Tables::Tables(std::filesystem::path folder, System& system, Calls calls)
    : folder(std::move(folder)), system(system), calls(std::move(calls)) {}
Tables::~Tables() = default;

std::optional<std::string> Tables::encode(const json& table) {
    if (!table.is_object() || !isShallow(table, 0))
        return std::nullopt;
    // Indented for those who read it, where that costs little: indentation can multiply a table nested deep.
    constexpr std::size_t indentedUpTo = 16 << 10;
    constexpr auto replace = json::error_handler_t::replace;
    std::string text = table.dump(-1, ' ', false, replace) + '\n';
    if (text.size() <= indentedUpTo)
        text = table.dump(2, ' ', false, replace) + '\n';
    return text.size() <= largestTable ? std::optional(std::move(text)) : std::nullopt;
}

std::optional<json> Tables::load(const std::string& name) {
    if (const auto pending = unsaved.find(name); pending != unsaved.end())
        return *pending->second;
    Seen seen;
    auto table = read(name, seen, Damage::atLoad);
    if (table)
        held.insert_or_assign(name, std::make_unique<json>(*table));
    else
        held.erase(name);
    return table;
}

std::optional<json> Tables::read(const std::string& name, Seen& seen, Damage damage) {
    if (unreadable.contains(name))
        return std::nullopt;

    const fs::path file = folder / name;
    const auto target = whereLinkLeads(file);
    std::error_code error;
    if (!target) {
        refuse(name, "cannot be read: " + std::make_error_code(std::errc::too_many_symbolic_link_levels).message());
        return std::nullopt;
    }
    // A share that is not mounted yet holds no folder, and the file that it will show is not to be saved over.
    if (*target != file && !fs::is_directory(target->parent_path(), error)) {
        refuse(name, fmt::format("leads to {}, in a folder that is not there", target->string()));
        return std::nullopt;
    }
    // Only what stands at the name is read: a link there, which another user made and the open would follow, counts as
    // none, and so does anything put there between the look and the open.
    struct stat named {};
    const bool isThere = ::lstat(target->c_str(), &named) == 0;
    if (isThere)
        seen.identity = Identity(named);
    // A link that still stands where the links were followed is one that another user made.
    if (isThere && S_ISLNK(named.st_mode))
        return std::nullopt;
    OpenFile opened = openToRead(*target);
    struct stat status {};
    if (opened.descriptor && (!isThere || ::fstat(opened.descriptor.get(), &status) != 0 ||
                              status.st_dev != named.st_dev || status.st_ino != named.st_ino))
        return std::nullopt;
    const WholeFile whole = readWhole(opened, largestTable);
    seen.file.emplace(std::move(opened.descriptor));
    if (whole.isUnreadable) {
        refuse(name, whole.whyUnread);
        return std::nullopt;
    }
    if (!whole.text && !whole.isTooLarge)
        return std::nullopt;

    MemoryBudget budget(memoryLeft());
    ParsedJson parsed = parseJson(whole.text.value_or(""), deepestTable, budget);
    // A table that does not fit is none the worse for it, and is left as it is.
    if (parsed.isOverBudget)
        throw std::bad_alloc();
    if (parsed.tree.is_object() && !parsed.isCut)
        return std::move(parsed.tree);
    // Kept aside by a link, it is taken away from its name, unless another save has replaced it since: that file is
    // then not the one read, and a save reads it anew.
    if (keepAside(name, damage) && names(*target, named) && ::unlink(target->c_str()) == 0)
        seen.identity.reset();
    return std::nullopt;
}

void Tables::refuse(const std::string& name, const std::string& why) {
    const fs::path file = folder / name;
    unreadable.insert(name);
    system.print(fmt::format("{} {}; it is left as it is, and not saved over", file.string(), why));
    tellPlayer("Could not read",
               fmt::format("Your progress is not being kept: {} {}.\n\nIt is left as it is, and nothing is saved over "
                           "it. You can play on, but what you earn from now on is lost when you close the game.",
                           file.string(), why),
               false);
}

bool Tables::save(const std::string& name, const json& table, const Merge& merge) {
    const fs::path file = folder / name;
    std::error_code error;
    const bool hadSaved = fs::exists(file, error);
    // A save that another replaced the file before, each time, has another game on the folder saving without end.
    constexpr int mostMerges = 16;
    const auto since = held.find(name);
    for (int merges = 0; merges == 0 || (merges < mostMerges && error == replacedMeanwhile); ++merges) {
        Seen seen;
        std::optional<json> merged;
        if (merge && !unreadable.contains(name))
            merged = merge(read(name, seen, Damage::atSave),
                           since != held.end() ? std::optional(*since->second) : std::nullopt);
        if (unreadable.contains(name)) {
            unsaved.insert_or_assign(name, std::make_unique<json>(table));
            system.print(fmt::format("Could not save {}: it could not be read, and is not saved over", file.string()));
            return false;
        }
        const auto isAsRead = [&](const fs::path& replaced) { return !merge || identityOf(replaced) == seen.identity; };
        const auto text = encode(merged.value_or(table));
        error = text ? replaceFile(file, *text, calls, isAsRead) : std::make_error_code(std::errc::file_too_large);
    }
    if (!error) {
        unsaved.erase(name);
        held.insert_or_assign(name, std::make_unique<json>(table));
        playerWasTold = false;
        return true;
    }
    unsaved.insert_or_assign(name, std::make_unique<json>(table));
    const std::string why =
        error == replacedMeanwhile ? "another game on the same folder saved it at each try" : error.message();
    system.print(fmt::format("Could not save {}: {}", file.string(), why));
    if (!std::exchange(playerWasTold, true))
        tellPlayer("Could not save",
                   fmt::format("Your progress is not being kept: it could not be saved in {}: {}.\n\nYou can play on, "
                               "but what you earn from now on is lost when you close the game, unless a later save "
                               "succeeds.",
                               folder.string(), why),
                   hadSaved);
    return false;
}

void Tables::tellPlayer(const std::string& title, std::string message, bool hadSaved) {
    if (hadSaved)
        message += "\n\nWhat was saved before is safe.";
    system.showAlert({title, std::move(message), {"OK"}});
}

bool Tables::keepAside(const std::string& name, Damage damage) {
    const fs::path file = folder / name;
    // Beside the file itself, behind a link beside the file that it leads to: there a rename always works, where the
    // data folder may be on another file system.
    const fs::path damaged = whereLinkLeads(file).value_or(file);
    std::error_code error;
    fs::path aside = damaged.string() + ".damaged";
    for (int number = 2; fs::exists(fs::symlink_status(aside, error)); ++number)
        aside = fmt::format("{}.damaged-{}", damaged.string(), number);

    // A link needs no free space and leaves the file in place; where there are no links, it has to move.
    fs::create_hard_link(damaged, aside, error);
    if (error)
        fs::rename(damaged, aside, error);
    if (error) {
        refuse(name, "is damaged, and could not be kept aside: " + error.message());
        return false;
    }
    system.print(fmt::format("{} is damaged; it is kept as {}", file.string(), aside.string()));
    const auto what = damage == Damage::inPart ? "Part of your saved progress" : "Your saved progress";
    const auto then = damage == Damage::atLoad ? "The game starts afresh."
                      : damage == Damage::atSave
                          ? "What you have in this game is saved in its place."
                          : "The game keeps what it could read, and starts afresh where it could not.";
    system.showAlert({"Saved progress damaged",
                      fmt::format("{} could not be read: {} is damaged.\n\nA copy of it is kept as {}. {}", what,
                                  file.string(), aside.string(), then),
                      {"OK"}});
    return true;
}

} // namespace stage
