/*
 * Checks how the folders in a map's path are listed and how an image path stored in a map is
 * resolved against that list.
 */
#include "Quorl/quorl_core/misc/functions.hpp"

#include "helpers.hpp"

namespace quorl {
namespace {

// A leading dot does not count, so ".b" stays a folder, and a path without a dotted name yields an
// empty list.
TEST(Paths, TheFolderListEndsAtTheFirstNameWithADot) {
    const std::pair<const char*, DirTree> cases[] = {
        {"maps/level.json", {"maps"}},
        {"a/.b/c/level.json", {"a", ".b", "c"}},
        {"level.json", {}},
        {"a/b.c/level.json", {"a"}},
        {"a/b/level", {}},
    };
    for (const auto& [path, expected] : cases)
        EXPECT_EQ(getDirTree(path), expected) << path;
}

TEST(Paths, ImagesAreFoundFromTheMapsFolder) {
    EXPECT_EQ(getImagePath({"a", "b"}, "tiles.png"), "a/b/tiles.png");
    EXPECT_EQ(getImagePath({"maps"}, "../images/tiles.png"), "images/tiles.png");
    EXPECT_EQ(getImagePath({"maps"}, "../../../tiles.png"), "tiles.png");
    EXPECT_EQ(getImagePath({"maps"}, "./tiles.png"), "maps/./tiles.png");
    EXPECT_EQ(getImagePath({}, "tiles.png"), "tiles.png");
}

// Leading "../" steps are taken off first, which turns "..//etc/secret.png" into an absolute path;
// the other two still climb above the base after joining.
TEST(Paths, AnImageOutsideTheBaseFolderIsRefused) {
    for (const char* image : {"./../../secret.png", "a/../../../secret.png", "..//etc/secret.png"})
        EXPECT_THAT(errorOf([&] { getImagePath({"maps"}, image); }), testing::HasSubstr("outside")) << image;
}

} // namespace
} // namespace quorl
