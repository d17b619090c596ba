#include "stage/limits.hpp"

#include <gtest/gtest.h>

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

} // namespace
} // namespace stage
