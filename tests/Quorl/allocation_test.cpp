#include "map_fixture.hpp"

#include "support/allocations.hpp"

namespace quorl {
namespace {

using namespace files;

using Scrolling = MapTest;

TEST_F(Scrolling, AllocatesOnlyForTheTilesThatItMakes) {
    std::vector<int> cells(1000);
    cells.front() = cells.back() = 1;
    const auto built = build(map(1000, 1, {tileLayer("Ground", cells), objectLayer("things", {object("", 0, 0)})}));
    const auto allocationsUpTo = [&](double goal) {
        const long before = support::allocations;
        while (built->getViewpoint().x < goal)
            built->positionCamera(built->getViewpoint().x + 4, 200);
        return support::allocations - before;
    };
    allocationsUpTo(400);
    EXPECT_EQ(allocationsUpTo(15'000), 0);
    EXPECT_GT(allocationsUpTo(16'000), 0);
}

} // namespace
} // namespace quorl
