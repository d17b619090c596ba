#include "map_fixture.hpp"

#include <cstdlib>

namespace {

thread_local long allocations = 0;

} // namespace

// These count for the whole test program. They are kept out of line, where no compiler pairs `free` with `new`.
[[gnu::noinline]] void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++allocations;
    return std::malloc(size);
}

void* operator new(std::size_t size) {
    if (void* block = operator new(size, std::nothrow))
        return block;
    throw std::bad_alloc();
}

[[gnu::noinline]] void operator delete(void* block) noexcept {
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept {
    operator delete(block);
}

namespace quorl {
namespace {

using namespace files;

using Scrolling = MapTest;

TEST_F(Scrolling, AllocatesOnlyForTheTilesThatItMakes) {
    std::vector<int> cells(1000);
    cells.front() = cells.back() = 1;
    const auto built = build(map(1000, 1, {tileLayer("Ground", cells), objectLayer("things", {object("", 0, 0)})}));
    const auto allocationsUpTo = [&](double goal) {
        const long before = allocations;
        while (built->getViewpoint().x < goal)
            built->positionCamera(built->getViewpoint().x + 4, 200);
        return allocations - before;
    };
    allocationsUpTo(400);
    EXPECT_EQ(allocationsUpTo(15'000), 0);
    EXPECT_GT(allocationsUpTo(16'000), 0);
}

} // namespace
} // namespace quorl
