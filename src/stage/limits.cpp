#include "stage/limits.hpp"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

namespace stage {
namespace {

constexpr auto unlimited = std::numeric_limits<std::uintmax_t>::max();

std::uintmax_t physicalMemory() {
    const long pages = ::sysconf(_SC_PHYS_PAGES), pageSize = ::sysconf(_SC_PAGE_SIZE);
    return pages > 0 && pageSize > 0 ? static_cast<std::uintmax_t>(pages) * static_cast<std::uintmax_t>(pageSize)
                                     : unlimited;
}

std::uintmax_t softLimit(int resource) {
    rlimit limit{};
    return ::getrlimit(resource, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY ? limit.rlim_cur : unlimited;
}

/// A whole number of bytes in a file of the system, or unlimited where there is none ("max" says so too).
std::uintmax_t bytesIn(const std::filesystem::path& file) {
    std::string text;
    std::ifstream(file) >> text;
    std::uintmax_t bytes = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), bytes);
    return error == std::errc() && end == text.data() + text.size() && !text.empty() ? bytes : unlimited;
}

std::vector<std::string> split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    for (std::size_t start = 0, end = 0; end != std::string_view::npos; start = end + 1) {
        end = text.find(separator, start);
        parts.emplace_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    }
    return parts;
}

/// A path of the mount table, where a space, a tab, a newline and a backslash are written as three octal digits.
std::string unescaped(std::string_view text) {
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 3 < text.size()) {
            plain += static_cast<char>((text[i + 1] - '0') << 6 | (text[i + 2] - '0') << 3 | (text[i + 3] - '0'));
            i += 3;
        } else {
            plain += text[i];
        }
    }
    return plain;
}

/// One hierarchy of control groups: the files in each group that bound its memory and say what it holds, and where the
/// process is in it.
struct Hierarchy {
    std::string_view boundFile, usageFile, reclaimableKey;
    std::string group;
};

/// A count in a group's memory.stat, or none.
std::uintmax_t statOf(const std::filesystem::path& group, std::string_view key) {
    std::ifstream stat(group / "memory.stat");
    std::uintmax_t bytes = 0;
    for (std::string name; stat >> name >> bytes;)
        if (name == key)
            return bytes;
    return 0;
}

/// What a group's files give: its bound, or what that bound leaves over what the group holds.
using Measure = std::uintmax_t (*)(const std::filesystem::path& group, const Hierarchy& hierarchy);

std::uintmax_t boundOf(const std::filesystem::path& group, const Hierarchy& hierarchy) {
    return bytesIn(group / hierarchy.boundFile);
}

std::uintmax_t leftIn(const std::filesystem::path& group, const Hierarchy& hierarchy) {
    // The first version writes "no bound" as a number far above any machine's memory.
    const std::uintmax_t bound = boundOf(group, hierarchy);
    if (bound >= physicalMemory())
        return unlimited;
    // Where the usage cannot be read, the bound alone is what is known. Cached files that no one has used for a while
    // are counted in the usage, but the system takes them back before it runs out.
    const std::uintmax_t usage = bytesIn(group / hierarchy.usageFile);
    const std::uintmax_t held =
        usage == unlimited ? 0 : usage - std::min(usage, statOf(group, hierarchy.reclaimableKey));
    return bound - std::min(bound, held);
}

/// What /proc/self/cgroup says: a line "0::/path" for the second version, "N:controllers:/path" for the first,
/// of which only a hierarchy with the memory controller bounds memory.
std::vector<std::pair<std::string, Hierarchy>> hierarchiesOf(const std::filesystem::path& root) {
    std::vector<std::pair<std::string, Hierarchy>> found;
    std::ifstream membership(root / "proc/self/cgroup");
    for (std::string line; std::getline(membership, line);) {
        const auto fields = split(line, ':');
        if (fields.size() < 3)
            continue;
        std::string group = line.substr(fields[0].size() + fields[1].size() + 2);
        if (fields[0] == "0" && fields[1].empty())
            found.push_back({"cgroup2", {"memory.max", "memory.current", "inactive_file", std::move(group)}});
        else if (const auto controllers = split(fields[1], ',');
                 std::find(controllers.begin(), controllers.end(), "memory") != controllers.end())
            found.push_back(
                {"cgroup",
                 {"memory.limit_in_bytes", "memory.usage_in_bytes", "total_inactive_file", std::move(group)}});
    }
    return found;
}

/// The least measure of the process's group and each parent that a mount shows. A mount's root is the group that it
/// shows at its mount point: "/" for the whole tree, or a container's own group, which it sees as the root.
std::uintmax_t leastUnder(const std::filesystem::path& mountPoint, const std::filesystem::path& mountRoot,
                          const Hierarchy& hierarchy, Measure measure) {
    const std::filesystem::path relative = std::filesystem::path(hierarchy.group).lexically_relative(mountRoot);
    if (relative.empty() || *relative.begin() == "..")
        return unlimited;
    std::filesystem::path group = mountPoint;
    std::uintmax_t least = measure(group, hierarchy);
    for (const auto& step : relative) {
        if (step == ".")
            continue;
        group /= step;
        least = std::min(least, measure(group, hierarchy));
    }
    return least;
}

/// The least measure of all the groups that bound the process, in every hierarchy.
std::uintmax_t leastOfGroups(const std::filesystem::path& root, Measure measure) {
    const auto hierarchies = hierarchiesOf(root);
    std::uintmax_t least = unlimited;
    // A line of the mount table: ID, parent's ID, device, root, mount point, options, optional fields, "-", the file
    // system's type, its source and its own options.
    std::ifstream mounts(root / "proc/self/mountinfo");
    for (std::string line; std::getline(mounts, line);) {
        std::istringstream fields(line);
        std::string id, parent, device, mountRoot, mountPoint, field, type, source, options;
        fields >> id >> parent >> device >> mountRoot >> mountPoint;
        while (fields >> field && field != "-") {
        }
        fields >> type >> source >> options;
        const auto controllers = split(options, ',');
        const bool hasMemory = std::find(controllers.begin(), controllers.end(), "memory") != controllers.end();
        for (const auto& [mountType, hierarchy] : hierarchies)
            if (type == mountType && (type == "cgroup2" || hasMemory))
                least = std::min(least, leastUnder(root / unescaped(mountPoint).substr(1), unescaped(mountRoot),
                                                   hierarchy, measure));
    }
    return least;
}

/// The process's address space, and the part of it that its data takes, in bytes; none where they cannot be read.
struct Footprint {
    std::uintmax_t addressSpace = 0, data = 0;
};

Footprint footprintOf(const std::filesystem::path& root) {
    // Size, resident, shared, text, libraries, data and dirty pages.
    std::uintmax_t size = 0, resident = 0, shared = 0, text = 0, libraries = 0, data = 0;
    const long pageSize = ::sysconf(_SC_PAGE_SIZE);
    if (!(std::ifstream(root / "proc/self/statm") >> size >> resident >> shared >> text >> libraries >> data) ||
        pageSize <= 0)
        return {};
    const auto page = static_cast<std::uintmax_t>(pageSize);
    return {size * page, data * page};
}

/// What the machine can still give without taking it from others: "MemAvailable" of the system's memory.
std::uintmax_t availableMemory(const std::filesystem::path& root) {
    std::ifstream info(root / "proc/meminfo");
    for (std::string name; info >> name;) {
        std::uintmax_t kilobytes = 0;
        if (name == "MemAvailable:" && info >> kilobytes)
            return kilobytes << 10;
        info.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    }
    return physicalMemory();
}

std::uintmax_t leftUnder(std::uintmax_t limit, std::uintmax_t used) {
    return limit == unlimited ? unlimited : limit - std::min(limit, used);
}

} // namespace

std::uintmax_t groupMemoryLimit(const std::filesystem::path& root) {
    return leastOfGroups(root, boundOf);
}

std::uintmax_t memoryLeft(const std::filesystem::path& root) {
    const Footprint footprint = footprintOf(root);
    return std::min({availableMemory(root), leftUnder(softLimit(RLIMIT_AS), footprint.addressSpace),
                     leftUnder(softLimit(RLIMIT_DATA), footprint.data), leastOfGroups(root, leftIn)});
}

bool MemoryBudget::take(std::uintmax_t bytes) {
    if (bytes > left) {
        left = 0;
        spent = true;
    } else {
        left -= bytes;
    }
    return !spent;
}

std::uintmax_t usableMemory() {
    return std::min({physicalMemory(), softLimit(RLIMIT_AS), softLimit(RLIMIT_DATA), groupMemoryLimit()});
}

} // namespace stage
