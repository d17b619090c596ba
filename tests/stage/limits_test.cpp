/*
 * Checks how much memory a process may use and how much it has left, against real limits and
 * made-up ones. The first two tests lower the address space limit in a forked child and measure
 * there. The others write a system's proc and cgroup files into a temporary folder and pass that
 * folder as the root, so the expected numbers do not depend on the machine. Their cases are rows
 * of GroupSetup, which writeFiles turns into files.
 */
#include "stage/limits.hpp"
#include "stage/temporary_folder.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace stage {
namespace {

constexpr rlim_t allowed = rlim_t{1} << 30;

/// Whether `check` holds in a child process under a limit of `allowed` on its address space.
bool holdsUnderLimit(const std::function<bool()>& check) {
    // A lowered hard limit cannot be raised again without privileges, so it is set in a child and
    // the test process keeps its own.
    const pid_t child = ::fork();
    if (child == 0) {
        const rlimit limit{allowed, allowed};
        ::_exit(::setrlimit(RLIMIT_AS, &limit) == 0 && check() ? 0 : 1);
    }
    // A wait status of 0 means that the child exited with code 0. One killed by a signal leaves
    // another value, and a failed fork is ruled out by child > 0.
    int status = -1;
    return child > 0 && ::waitpid(child, &status, 0) == child && status == 0;
}

TEST(Limits, TheMemoryOfAProcessIsNoMoreThanItsLimitAllows) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer maps far more than any limit below the machine's memory";
#endif
    // The limit is the smallest bound only where the machine itself offers more than 1 GiB.
    ASSERT_GT(usableMemory(), allowed);
    EXPECT_TRUE(holdsUnderLimit([] { return usableMemory() == allowed; }));
}

TEST(Limits, TheMemoryLeftUnderALimitOnAddressSpaceIsWhatTheProcessHasNotMappedYet) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer maps far more than any limit below the machine's memory";
#endif
    ASSERT_GT(memoryLeft(), allowed);
    EXPECT_TRUE(holdsUnderLimit([] {
        const std::uintmax_t before = memoryLeft();
        const std::vector<char> held(256 << 20, 1);
        const std::uintmax_t after = memoryLeft();
        // Some address space is taken before the check starts, hence less than the limit is left.
        // Holding 256 MiB must then lower the rest by at least that much, and by less than 16 MiB
        // on top, which leaves room for what the allocator maps besides.
        return before < allowed && after + held.size() <= before && after + held.size() + (16 << 20) > before;
    }));
}

/// Writes a system's files under `root`.
void writeFiles(const std::filesystem::path& root, const std::map<std::string, std::string>& files) {
    // The names must have no leading slash: joining an absolute path would drop the root and write
    // into the real system.
    for (const auto& [name, text] : files) {
        std::filesystem::create_directories((root / name).parent_path());
        std::ofstream(root / name) << text;
    }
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

// The smallest number among the group and its parents wins, and "max" sets no limit: the first row
// gives 1073741824, not 2147483648. The fourth field of a mount line is the part of the tree that
// it shows. In the container row it equals the group's path, so the limit lies right at the mount
// point; a mount of /system.slice does not hold the process's group, so the 1 there must not
// count.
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
        writeFiles(root.path, setup.files);
        writeFiles(root.path, {{"proc/self/cgroup", setup.cgroup}, {"proc/self/mountinfo", setup.mountinfo}});
        EXPECT_EQ(groupMemoryLimit(root.path), setup.expected) << setup.name;
    }
}

TEST(Limits, TheMemoryLeftIsWhatEachBoundLeavesOverWhatItsGroupHoldsAndWhatTheMachineHasAvailable) {
    const std::string meminfo = "MemTotal:       24678060 kB\nMemAvailable:    2097152 kB\n";
    // In the first row the own group leaves 1073741824 - 104857600 = 968884224 bytes, but its
    // parent only 524288000 - 262144000 = 262144000, as inactive file pages do not count as held.
    // The second group is 4096 bytes over its bound, which must give 0 and not wrap round. The
    // last row turns 2097152 kB into 2147483648 bytes.
    const GroupSetup setups[] = {
        {"a parent whose bound leaves less than the own group's",
         "0::/app.slice/game.scope\n",
         v2Mount,
         {{"sys/fs/cgroup/app.slice/game.scope/memory.max", "1073741824\n"},
          {"sys/fs/cgroup/app.slice/game.scope/memory.current", "104857600\n"},
          {"sys/fs/cgroup/app.slice/memory.max", "524288000\n"},
          {"sys/fs/cgroup/app.slice/memory.current", "314572800\n"},
          {"sys/fs/cgroup/app.slice/memory.stat", "anon 200000000\ninactive_file 52428800\nactive_file 1\n"}},
         524288000 - (314572800 - 52428800)},
        {"a first version's group that holds more than its bound",
         "4:memory:/game\n",
         "40 30 0:35 / /sys/fs/cgroup/memory rw - cgroup cgroup rw,memory\n",
         {{"sys/fs/cgroup/memory/game/memory.limit_in_bytes", "209715200\n"},
          {"sys/fs/cgroup/memory/game/memory.usage_in_bytes", "209719296\n"},
          {"sys/fs/cgroup/memory/game/memory.stat", "cache 0\ntotal_inactive_file 0\n"}},
         0},
        {"no bound: what the machine has available", "0::/a.scope\n", v2Mount, {}, std::uintmax_t{2097152} << 10},
    };
    for (const GroupSetup& setup : setups) {
        TemporaryFolder root;
        writeFiles(root.path, setup.files);
        writeFiles(
            root.path,
            {{"proc/self/cgroup", setup.cgroup}, {"proc/self/mountinfo", setup.mountinfo}, {"proc/meminfo", meminfo}});
        EXPECT_EQ(memoryLeft(root.path), setup.expected) << setup.name;
    }
}

} // namespace
} // namespace stage
