/*
 * Checks the first level's finished map for playability by simulating the hero's jumps over it.
 * placesOf reads a layer into centres and sizes, jump gives the hero's height in each frame, and
 * succeeds lays such a jump at a starting point and tests it against coins and obstacles.
 * Positions are in map units with y growing downwards, so a height is subtracted from the ground.
 * The tests walk along the places from left to right and rely on the map listing them in that
 * order.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <fstream>
#include <span>

namespace {

// Map units in a metre: 5000 metres end at x 60000.
constexpr int metre = 12;
constexpr int ground = 320;
constexpr int runningCoinY = 320;

struct Place {
    int x = 0, y = 0;
    int halfWidth = 0, height = 0; ///< of the largest obstacle that may stand here
};

// A layer that is not in the map gives an empty list, so a caller that needs places has to check
// for that.
std::vector<Place> placesOf(const std::string& layerName) {
    const auto map = nlohmann::json::parse(std::ifstream(TOBREL_SOURCE_DIR "/assets/maps/map_level_1.json"));
    std::vector<Place> places;
    for (const auto& layer : map["layers"]) {
        if (layer["name"] != layerName)
            continue;
        for (const auto& object : layer["objects"]) {
            // The map stores the top left corner; a missing position or size counts as 0.
            const auto centre = [&](const char* at, const char* size) {
                return object.value(at, 0) + object.value(size, 0) / 2;
            };
            Place place{centre("x", "width"), centre("y", "height"), 26, 46};
            if (object["name"] == "chestpos") {
                // The number is stored as text. A chest position without it makes stoi throw and
                // so fails the test.
                const int chests = std::stoi(object["properties"].value("maxheight", ""));
                place.halfWidth = 14;
                // One chest is 28 high, and a stack of three is 3 * 28 + 27 = 111.
                place.height = 28 * chests + (chests > 1 ? 27 : 0);
            }
            places.push_back(place);
        }
    }
    return places;
}

/// The hero's height in each frame of a jump with a tap every 16 frames. He runs 2 units a frame.
std::vector<double> jump(int taps) {
    std::vector<double> heights;
    double height = 0, fall = 0, gravity = 0.75;
    for (int frame = 0; height >= 0; ++frame) {
        heights.push_back(height);
        // The take-off is the first tap, so jump(1) has none in the air and jump(2) has one, at
        // frame 16.
        const bool tapped = frame > 0 && frame % 16 == 0 && frame / 16 < taps;
        if (tapped) {
            fall = 0;
            gravity = 0.7;
        }
        // The height moves by the old fall before the fall grows. A single jump climbs 12, 23.25
        // and so on, peaks at 102 and is back at 0 in frame 33, 66 units further on. A tap drops
        // the fall to 0, so the hero rises by 12 again.
        height += 12 - fall;
        fall += tapped ? 2 : gravity;
    }
    return heights;
}

class Track : public testing::Test {
protected:
    /// Whether a jump from here touches no obstacle and collects all these coins.
    bool succeeds(int takeOff, const std::vector<double>& heights, std::span<const Place> wanted) const {
        const auto inAnyFrame = [&](const auto& happens) {
            for (int frame = 0; frame < std::ssize(heights); ++frame)
                if (happens(takeOff + 2 * frame, ground - heights[frame]))
                    return true;
            return false;
        };
        const auto collects = [&](Place coin) {
            return inAnyFrame([&](int x, double feet) {
                // The reach is wider ahead of the hero than behind him, and runs from 34 above his
                // feet to 20 below them.
                return coin.x >= x - 6 && coin.x <= x + 13 && coin.y >= feet - 34 && coin.y <= feet + 20;
            });
        };
        const auto hits = [&](Place obstacle) {
            // The distance check only saves time. A double jump covers 110 units and bodies reach
            // at most 42 further, so nothing 200 away can be hit.
            return std::abs(obstacle.x - takeOff) < 200 && inAnyFrame([&](int x, double feet) {
                       // The hero may dip 12 into an obstacle unharmed: a chest of 28 is cleared
                       // from a height of 16, which he has in the second frame after take-off.
                       return std::abs(x + 6 - obstacle.x) < 10 + obstacle.halfWidth &&
                              feet - 12 > ground - obstacle.height;
                   });
        };
        return std::ranges::all_of(wanted, collects) && std::ranges::none_of(obstacles, hits);
    }

    bool isClear(Place place) const {
        return std::ranges::none_of(obstacles, [&](Place obstacle) { return std::abs(obstacle.x - place.x) < 100; });
    }

    const std::vector<Place> obstacles = placesOf("ObstaclePositions");
    const std::vector<Place> coins = placesOf("Collectables");
};

TEST_F(Track, IsFairFor5000MetresAndThenCannotBePassed) {
    ASSERT_FALSE(obstacles.empty());
    EXPECT_GE(obstacles.front().x, 50 * metre);
    EXPECT_EQ(obstacles.front().height, 28);
    // Finds the first of two obstacles closer than 200. Up to there the gaps are wide enough to
    // land in, so this is where the fair part ends.
    const auto finish = std::ranges::adjacent_find(obstacles, [](Place a, Place b) { return b.x - a.x < 200; });
    ASSERT_NE(finish, obstacles.end());
    EXPECT_GE(finish->x, 5000 * metre);
    // Less the 12 that hits forgives, the tallest stack asks for a height of 99, just under the
    // 102 of a single jump.
    EXPECT_EQ(std::ranges::max(obstacles, {}, &Place::height).height, 3 * 28 + 27);

    EXPECT_GE(obstacles.back().x - finish->x, 1500);
    // 52 is twice the half width of a wide obstacle, so from the finish on there is no room to
    // land, for far longer than a double jump carries.
    EXPECT_EQ(std::adjacent_find(finish, obstacles.end(), [](Place a, Place b) { return b.x - a.x > 52; }),
              obstacles.end());

    constexpr int gunRun = 16 * 300 + 6 * 120;
    // Counts as the place before the first pick-up, which thus has to come before x 2400 + 1920.
    int previous = 200 * metre;
    for (const Place pickUp : placesOf("SpecialCollectables")) {
        EXPECT_TRUE(isClear(pickUp)) << pickUp.x;
        EXPECT_LT(pickUp.x - previous, 16 * 120) << "a long wait for " << pickUp.x;
        EXPECT_LT(pickUp.x + gunRun, finish->x);
        previous = pickUp.x;
    }
    EXPECT_GT(previous, 4000 * metre);
}

TEST_F(Track, PickUpsNeedAJumpButNotAnExactOne) {
    constexpr int hover = 16;
    for (const Place pickUp : placesOf("SpecialCollectables")) {
        const std::array wanted{Place{pickUp.x, pickUp.y - hover}};
        // A single height of 0 is the hero on the ground at that spot.
        EXPECT_FALSE(succeeds(pickUp.x, {0}, wanted)) << pickUp.x;
        // Take-offs spread over 40 units must all work, which is 20 frames of running.
        for (int lead = 10; lead <= 50; lead += 10)
            EXPECT_TRUE(succeeds(pickUp.x - lead, jump(1), wanted)) << pickUp.x << " from " << lead;
    }
}

TEST_F(Track, CoinsCanBeCollectedSuitThePoolAndPayForASecondLife) {
    const auto countFrom = [&](int x, int length) {
        return std::ranges::count_if(coins, [&](Place coin) { return coin.x >= x && coin.x < x + length; });
    };
    EXPECT_GE(coins.front().x, 300) << "the spawner's first pass skips it on a wide screen";
    constexpr int secondLife = 200, pool = 40;
    // Allows 238 to 262 coins in the first 6000 units.
    EXPECT_NEAR(countFrom(0, 500 * metre) * 0.8, secondLife, 10) << "a good player gets four coins in five";

    // On the widest screen, in a power-up: 480 ahead of the hero, 220 behind him, and 90 until the next recycling.
    constexpr int poolReach = 790;
    // The fullest stretch can be moved right until it starts at a coin without losing any, so it
    // is enough to count from each coin.
    for (const Place coin : coins)
        EXPECT_LE(countFrom(coin.x, poolReach), pool) << coin.x;

    for (auto first = coins.begin(); first != coins.end();) {
        // A coin at this height is collected by running, so it needs no jump but must stand well
        // away from obstacles.
        if (first->y == runningCoinY) {
            EXPECT_TRUE(isClear(*first)) << first->x;
            ++first;
            continue;
        }
        // Coins up to 30 apart form one arc. The search returns the first coin of the pair with
        // the wider gap, which still belongs to the arc, hence the + 1.
        const auto last = std::adjacent_find(first, coins.end(), [](Place a, Place b) { return b.x - a.x > 30; });
        const std::span arc(first, last == coins.end() ? last : last + 1);
        int goodFrames = 0;
        for (const auto& heights : {jump(1), jump(2)})
            for (int takeOff = first->x - 40; takeOff < first->x + 10; takeOff += 2)
                goodFrames += succeeds(takeOff, heights, arc);
        // Out of 50 tries, 25 take-offs with a single and a double jump each.
        EXPECT_GE(goodFrames, 5) << "the arc at " << first->x;
        first += std::ssize(arc);
    }
}

} // namespace
