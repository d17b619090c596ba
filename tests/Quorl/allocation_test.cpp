#include "map_fixture.hpp"

#include "support/allocations.hpp"

namespace quorl {
namespace {

using namespace files;
using testing::AnyOf;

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

using RunningOut = MapTest;

TEST_F(RunningOut, AnAllocationThatFailsAnywhereInALoadOrABuildIsAnErrorThatNamesTheMap) {
    std::vector<int> cells(40 * 3);
    cells[5] = cells[70] = 2;
    const files::Json file =
        map(40, 3,
            {tileLayer("Ground", cells),
             objectLayer("things",
                         {object("a", 0, 0, properties({{"k", "v"}})),
                          object("b", 32, 16,
                                 {{"polygon", {{{"x", 0}, {"y", 0}}, {{"x", 9}, {"y", 0}}, {{"x", 0}, {"y", 9}}}}})})},
            tileProperties({{"1", {{"isCollidable", "true"}}}}));
    fake.folder.write("maps/a.json", file.dump());
    const auto loadAndBuild = [&] { engine.buildMap("maps/a.json", fake.folder.path)->destroy(); };
    const long before = support::allocations;
    loadAndBuild();
    const long needed = support::allocations - before;
    int failures = 0;
    for (long failing = 0; failing < needed; ++failing) {
        support::failingFrom = support::allocations + 1 + failing;
        const std::string message = errorOf(loadAndBuild);
        support::failingFrom = std::numeric_limits<long>::max();
        failures += message != "(no error)";
        EXPECT_THAT(message, AnyOf("(no error)", "Map 'maps/a.json': there is not enough memory left to load it"))
            << failing;
        ASSERT_EQ(stage.objectCount(), 0) << failing;
    }
    EXPECT_GT(failures, needed / 2);
    loadAndBuild();
}

} // namespace
} // namespace quorl
