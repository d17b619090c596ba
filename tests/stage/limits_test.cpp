#include "stage/limits.hpp"
#include "stage/temporary_folder.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <map>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace stage {
namespace {

TEST(Limits, TheMemoryOfAProcessIsNoMoreThanItsLimitAllows) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer maps far more than any limit below the machine's memory";
#endif
    constexpr rlim_t allowed = rlim_t{1} << 30;
    ASSERT_GT(usableMemory(), allowed);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const rlimit limit{allowed, allowed};
        ::_exit(::setrlimit(RLIMIT_AS, &limit) == 0 && usableMemory() == allowed ? 0 : 1);
    }
    int status = -1;
    ::waitpid(child, &status, 0);
    EXPECT_EQ(status, 0);
}

/// A system's files as the process sees them: its groups, its mounts, and the files of the groups.
struct GroupSetup {
    const char* name;
    std::string cgroup, mountinfo;
    std::map<std::string, std::string> files;
    std::uintmax_t expected;
};

constexpr auto none = std::numeric_limits<std::uintmax_t>::max();
const std::string v2Mount = "30 1 0:26 / /sys/fs/cgroup rw,nosuid shared:4 - cgroup2 cgroup2 rw,nsdelegate\n";

const GroupSetup groupSetups[] = {
    {"a limit on a parent slice",
     "0::/user.slice/user-1000.slice/session-2.scope\n",
     v2Mount,
     {{"sys/fs/cgroup/user.slice/user-1000.slice/session-2.scope/memory.max", "max\n"},
      {"sys/fs/cgroup/user.slice/user-1000.slice/memory.max", "1073741824\n"},
      {"sys/fs/cgroup/user.slice/memory.max", "2147483648\n"}},
     1073741824},
    {"the own group's limit below its parent's",
     "0::/app.slice/game.service\n",
     v2Mount,
     {{"sys/fs/cgroup/app.slice/game.service/memory.max", "157286400\n"},
      {"sys/fs/cgroup/app.slice/memory.max", "1073741824\n"}},
     157286400},
    {"no limit anywhere",
     "0::/user.slice/a.scope\n",
     v2Mount,
     {{"sys/fs/cgroup/user.slice/a.scope/memory.max", "max\n"}},
     none},
    {"a first version under a container's path",
     "12:pids:/docker/c0ffee\n5:memory:/docker/c0ffee\n0::/\n",
     "40 30 0:35 /docker/c0ffee /sys/fs/cgroup/memory ro,nosuid master:16 - cgroup cgroup rw,memory\n"
     "41 30 0:36 /docker/c0ffee /sys/fs/cgroup/pids ro,nosuid master:17 - cgroup cgroup rw,pids\n",
     {{"sys/fs/cgroup/memory/memory.limit_in_bytes", "157286400\n"},
      {"sys/fs/cgroup/pids/memory.limit_in_bytes", "1\n"}},
     157286400},
    {"the second version's tree of a hybrid setup",
     "7:memory:/user.slice\n1:name=systemd:/user.slice/a.scope\n0::/user.slice/a.scope\n",
     "31 25 0:27 / /sys/fs/cgroup/unified rw,nosuid shared:10 - cgroup2 cgroup2 rw,nsdelegate\n"
     "35 25 0:31 / /sys/fs/cgroup/memory rw,nosuid shared:15 - cgroup cgroup rw,memory\n",
     {{"sys/fs/cgroup/unified/user.slice/memory.max", "500000000\n"},
      {"sys/fs/cgroup/memory/user.slice/memory.limit_in_bytes", "9223372036854771712\n"}},
     500000000},
    {"a mount that shows another part of the tree",
     "0::/user.slice/a.scope\n",
     "30 1 0:26 /system.slice /sys/fs/cgroup rw shared:4 - cgroup2 cgroup2 rw\n",
     {{"sys/fs/cgroup/memory.max", "1\n"}},
     none},
    {"a mount point with a space",
     "0::/a\n",
     "30 1 0:26 / /sys/fs/my\\040groups rw - cgroup2 cgroup2 rw\n",
     {{"sys/fs/my groups/a/memory.max", "4096\n"}},
     4096},
};

TEST(Limits, TheLeastLimitOfTheProcessGroupAndAllItsParentsIsFoundWhereverItsHierarchyIsMounted) {
    for (const GroupSetup& setup : groupSetups) {
        TemporaryFolder root;
        const auto write = [&](const std::string& name, const std::string& text) {
            std::filesystem::create_directories((root.path / name).parent_path());
            std::ofstream(root.path / name) << text;
        };
        write("proc/self/cgroup", setup.cgroup);
        write("proc/self/mountinfo", setup.mountinfo);
        for (const auto& [name, text] : setup.files)
            write(name, text);
        EXPECT_EQ(groupMemoryLimit(root.path), setup.expected) << setup.name;
    }
}

} // namespace
} // namespace stage
