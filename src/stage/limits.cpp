#include "stage/limits.hpp"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <string>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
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

/// The bound on memory of the control group that the process runs in, where the system keeps one.
std::uintmax_t groupLimit() {
    std::ifstream membership("/proc/self/cgroup");
    std::string line, group;
    while (std::getline(membership, line))
        if (line.starts_with("0::"))
            group = line.substr(3);
    if (group.empty())
        return unlimited;
    std::string text;
    std::ifstream("/sys/fs/cgroup" + group + "/memory.max") >> text;
    std::uintmax_t bytes = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), bytes);
    return error == std::errc() && end == text.data() + text.size() && !text.empty() ? bytes : unlimited;
}

} // namespace

std::uintmax_t usableMemory() {
    return std::min({physicalMemory(), softLimit(RLIMIT_AS), softLimit(RLIMIT_DATA), groupLimit()});
}

bool hasHole(const std::filesystem::path& file) {
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0)
        return false;
    struct stat status {};
    // Where the file system cannot tell, the first hole is said to be at the end, which is no hole.
    const off_t hole = ::fstat(descriptor, &status) == 0 ? ::lseek(descriptor, 0, SEEK_HOLE) : -1;
    ::close(descriptor);
    return hole >= 0 && hole < status.st_size;
}

} // namespace stage
