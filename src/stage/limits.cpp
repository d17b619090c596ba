#include "stage/limits.hpp"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <limits>
#include <string>
#include <string_view>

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

/// A whole number of bytes in a file of the system, or unlimited where there is none.
std::uintmax_t bytesIn(const std::string& file) {
    std::string text;
    std::ifstream(file) >> text;
    std::uintmax_t bytes = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), bytes);
    return error == std::errc() && end == text.data() + text.size() && !text.empty() ? bytes : unlimited;
}

/// The bound on memory of the control group that the process runs in, in either version of their hierarchy.
std::uintmax_t groupLimit() {
    constexpr std::string_view memory = ":memory:";
    std::ifstream membership("/proc/self/cgroup");
    std::uintmax_t least = unlimited;
    for (std::string line; std::getline(membership, line);) {
        if (line.starts_with("0::"))
            least = std::min(least, bytesIn("/sys/fs/cgroup" + line.substr(3) + "/memory.max"));
        else if (const auto at = line.find(memory); at != std::string::npos)
            least = std::min(
                least, bytesIn("/sys/fs/cgroup/memory" + line.substr(at + memory.size()) + "/memory.limit_in_bytes"));
    }
    return least;
}

} // namespace

std::uintmax_t usableMemory() {
    return std::min({physicalMemory(), softLimit(RLIMIT_AS), softLimit(RLIMIT_DATA), groupLimit()});
}

} // namespace stage
