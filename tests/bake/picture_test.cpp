/*
 * Bakes small art sources in a scratch project and checks the pixels, the faults and the
 * comparison with files on disk. Most tests pass a source through bake, and letters turns the one
 * picture it makes into text that can be read in an expectation. The fault tests look for the line
 * and the message together, since either alone could match by accident. The last tests write
 * assets to a folder, change them there and look at what is reported.
 */
#include "bake/bakery.hpp"
#include "bake/contact_sheet.hpp"
#include "support/fake_device.hpp"

#include <fmt/core.h>
#include <gmock/gmock.h>

#include <algorithm>

namespace bake {
namespace {

namespace fs = std::filesystem;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::ThrowsMessage;

/// A scratch project whose palette is red, green and blue, with a few shared pieces to include.
class Pictures : public testing::Test {
protected:
    Pictures() {
        // The three colours are pure, so that letters can tell them apart by the first channel
        // that is not zero.
        scratch.write("art/palette", "r ff0000\ng 00ff00\nb 0000ff\n");
        // The picture at the end is not made when this file is merely included, which letters
        // relies on when it expects one asset. It is made when the whole folder is baked, as in
        // TwoSourcesCannotMakeOneFile.
        scratch.write("art/shared.art", R"(
grid hook
  rg
  b
grid flag at 0 1
  rg
  b
grid panel
  rgr
  gbg
  rgr
font tiny 1 space 2 leading 0
  glyphs "iÖ"
    r gg
part dot x colour
  line $x 0 $colour
picture shared.png 1 1
)");
    }
    // Replaces test.art on each call, so a test can bake many sources in one project. The folder
    // given second is the one that holds the palette.
    std::vector<Asset> bake(const std::string& source) const {
        scratch.write("art/test.art", source);
        return bakeSources({root / "art/test.art"}, root / "art");
    }

    /// The only picture of a source, as rows of letters between slashes.
    std::string letters(const std::string& source) const {
        const auto assets = bake("include shared.art\n" + source);
        EXPECT_EQ(assets.size(), 1U);
        const Image& image = std::get<Picture>(assets.at(0).content).image;
        std::string rows;
        for (int y = 0; y < image.size.height; ++y) {
            rows += y == 0 ? "" : "/";
            for (int x = 0; x < image.size.width; ++x) {
                const Colour colour = image.at(x, y);
                // Transparency is tested first, because a clear pixel may still hold a colour.
                rows += colour.a == 0 ? '.' : colour.r != 0 ? 'r' : colour.g != 0 ? 'g' : 'b';
            }
        }
        return rows;
    }

    const support::TempFolder scratch;
    // Refers into scratch, which therefore has to be declared first.
    const fs::path& root = scratch.path;
};

TEST_F(Pictures, StatementsDrawWhatTheManualSays) {
    // A grid without "at" flips in place, while one with it flips about that pixel: the flag's
    // pixel 0 1 stays at 1 1 and its green moves from x 2 to x 0. A recolour to "." removes the
    // colour, so the scaled hook has no third row. "behind" fills clear pixels only, and "inside"
    // only those that its block has painted. A range such as "0 2" includes both ends, so the dots
    // land at 4 in the top row and at 0 in the bottom one. "iÖ Ö" is wider than 5 and wraps at its
    // blank; "|" forces a break.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"put 1 1 hook flipx", "...../.gr../..b.."},
        {"put 1 1 flag flipx", "gr.../.b.../....."},
        {"put 1 1 flag turn 1", "...../.br../..g.."},
        {"put 1 1 flag rotate 90", "...../.br../..g.."},
        {"put 0 0 hook recolour rgb gr. scale 2", "ggrr./ggrr./....."},
        {"put 2 1 dot 0 r outline b", "..b../.brb./..b.."},
        {"rect 0 0 4 2 r rim 1 0 g shadow 1 1 b", "rrrg./rrrgb/.bbbb"},
        {"rect 0 0 5 2 r pattern hook clip 1 0 3 3", ".grg./..b../....."},
        {"nine 0 0 5 3 1 panel", "rgggr/gbbbg/rgggr"},
        {"poly 0 0 4 0 2 2 g", "ggggg/.ggg./..g.."},
        {"put 0 0 hook\n  rect 0 0 3 1 b behind\n  rect 0 1 5 1 g inside", "rgb../g..../....."},
        {"put 0 0 panel\n  rect 0 0 5 1 b onto r\n  line 1 1 r erase", "bgb../g.g../rgr.."},
        {"for i 0 2\n    if $i!=1\n      put 0 $i dot 4-$i*2 r", "....r/...../r...."},
        {"text 0 0 5 3 tiny \"iÖ Ö|i\" right", ".r.gg/...gg/....r"},
        {"rect 0 0 5 3 b\n  rect 0 0 2 3 g\n  text 0 0 5 3 tiny \"i\"", "ggbbb/ggrbb/ggbbb"},
    };
    // The two blanks put the first statement inside the picture, so later lines in a case must
    // bring their own indentation.
    for (const auto& [statements, expected] : cases)
        EXPECT_EQ(letters("picture a.png 5 3\n  " + statements), expected) << statements;
}

TEST_F(Pictures, FramesCountRowByRowAndKeepOutOfTheirNeighbours) {
    // Frames are 2 by 1 and count from 1, so frame 2 is the top right one and frame 3 the bottom
    // left. The rectangle of 20 by 20 is cut to its frame, and the dot at 1 is measured from the
    // frame's own corner.
    EXPECT_EQ(letters("sheet a.png 4 2 2 1\n  frame 2 rect -5 -5 20 20 r\n  frame 3\n    do dot 1 g"), "..rr/.g..");
}

TEST_F(Pictures, AFaultNamesItsFileAndLine) {
    struct Case {
        std::string source;
        int line;
        std::string message;
    };
    const std::string picture = "include shared.art\npicture a.png 4 4\n  ";
    // In the text cases, "ÖÖ" needs 2 + 1 + 2 columns where 4 are given, and "Ö Ö" wraps into two
    // rows where there is one. In the last case the "i" is centred at 1 2, directly below the
    // green speck at 1 1.
    const std::vector<Case> cases{
        {"grid a\n  rr\n\n  rx", 4, "'x' is not in the palette"},
        {"grid a b\n  r r\n  r", 3, "side by side"},
        {"grid a\n    r\n  r", 3, "indentation"},
        {"include shared.art\ngrid hook\n  r", 2, "already defined"},
        {"# a comment\ninclude gone.art", 2, "cannot read"},
        {"picture ../a.png 1 1", 1, "within the assets"},
        {"sheet a.png 5 4 2 2", 1, "do not divide"},
        {"sheet a.png 4 4 2 2\n  frame 5", 2, "only 4 frames"},
        {"rect 0 0 1 1 r", 1, "belongs in a picture"},
        {"part a\n  do a\ndo a", 2, "without end"},
        {picture + "splash 1", 3, "unknown command"},
        {picture + "put 0 0 hok", 3, "unknown grid or part 'hok'"},
        {picture + "put 0 0 hook flip", 3, "unknown effect"},
        {picture + "put 0 $y hook", 3, "unknown variable"},
        {picture + "put 0 1/0 hook", 3, "divisor"},
        {picture + "put 0 (1 hook", 3, "expected a number"},
        {picture + "rect 0 0 1 1", 3, "expected more"},
        {picture + "rect 0 0 1 1 r\n    rect 0 0 1 1 g", 4, "nothing can be indented"},
        {picture + "text 0 0 4 4 tiny \"i", 3, "not closed"},
        {picture + "text 0 0 4 4 tiny \"ä\"", 3, "no 'ä'"},
        {picture + "text 0 0 4 4 tiny \"ÖÖ\"", 3, "overflows"},
        {picture + "text 0 0 4 1 tiny \"Ö Ö\"", 3, "overflows"},
        {picture + "rect 0 0 4 4 b\n  line 1 1 g\n  text 0 2 3 2 tiny \"i\" top", 5, "a speck at 1 1 touches"},
    };
    for (const Case& fault : cases) {
        const std::string place = "test.art:" + std::to_string(fault.line) + ": ";
        // The bake runs inside the lambda so that the matcher receives its exception.
        EXPECT_THAT([&] { bake(fault.source); },
                    ThrowsMessage<std::runtime_error>(AllOf(HasSubstr(place), HasSubstr(fault.message))))
            << fault.source;
    }
}

TEST_F(Pictures, ANumberPastAnyPictureIsRefusedBeforeItIsUsed) {
    struct Case {
        std::string source;
        int line;
        std::string message;
    };
    const std::string picture = "include shared.art\npicture a.png 4 4\n  ";
    std::string doubling = "let a abcdefgh";
    for (int line = 2; line <= 16; ++line)
        doubling += "\nlet a $a$a";
    std::string nested = "if 1";
    for (int depth = 1; depth <= 65; ++depth)
        nested += "\n" + std::string(depth, ' ') + "if 1";
    // Each part takes three lines, and nests twice: in its body, and in the block below its `if`.
    std::string parts = "part p0";
    for (int part = 1; part <= 40; ++part)
        parts += fmt::format("\npart p{}\n  if 1\n    do p{}", part, part - 1);
    const std::vector<Case> cases{
        {picture + "rect 0 0 2147483647*2147483647 1 r", 3, "the number 2147483647 is past"},
        {picture + "rect 0 0 1024*1024*2048 1 r", 3, "the number 2147483648 is past"},
        {picture + "rect 0 0 -99999999999999999999 1 r", 3, "the number 99999999999999999999 is past"},
        {picture + "rect 0 0 " + std::string(100000, '(') + "1" + std::string(100000, ')') + " 1 r", 3,
         "nests deeper than 64"},
        {picture + "rect 0 0 " + std::string(100000, '-') + "1 1 r", 3, "nests deeper than 64"},
        {picture + "rect 0 0 1 1 r move 1048575 0 move 1 0", 3, "a point at 1048577 is past"},
        {picture + "put 0 0 hook move 5000 0 scale 1000000", 3, "a point at 5000000000 is past"},
        {picture + "line 0 0 1048576 0 r", 3, "too large"},
        {"sheet a.png 60000 60000 1 1\n  frame 2", 1, "60000 is larger than a picture can be"},
        {"picture a.png 8193 1", 1, "8193 is larger than a picture can be"},
        {"font wide 5 gap 100000", 1, "wider than a picture"},
        {doubling, 15, "longer than 65536 characters"},
        {nested, 66, "nest deeper than 64"},
        {parts + "\ndo p40", 27, "parts and blocks nest deeper than 64"},
    };
    for (const Case& fault : cases) {
        const std::string place = "test.art:" + std::to_string(fault.line) + ": ";
        // Some sources are over 200000 characters long, so a failure prints just their start.
        EXPECT_THAT([&] { bake(fault.source); },
                    ThrowsMessage<std::runtime_error>(AllOf(HasSubstr(place), HasSubstr(fault.message))))
            << fault.source.substr(0, 80);
    }
}

TEST_F(Pictures, AGradientFarBelowItsTopTakesItsLastColour) {
    // The gradient has 2000 colours and starts 1048576 above the picture, so both rows lie far
    // beyond its end and take the final g.
    EXPECT_EQ(letters("picture a.png 2 2\n  rect 0 0 2 2 r gradient -1048576 1 " + std::string(1999, 'r') + "g"),
              "gg/gg");
}

TEST_F(Pictures, TwoSourcesCannotMakeOneFile) {
    scratch.write("art/twin.art", "picture shared.png 1 1");
    // Given a folder, the bakery takes its sources from there, and both shared.art and twin.art
    // make shared.png.
    EXPECT_THAT([&] { bakeSources({root / "art"}, root / "art"); },
                ThrowsMessage<std::runtime_error>(HasSubstr("already made by")));
}

TEST_F(Pictures, AScatterDependsOnItsSeedAlone) {
    const std::string source = "picture a.png 9 9\n  scatter 0 0 9 9 12 ";
    const std::string first = letters(source + "1 dot 0 r");
    EXPECT_NE(letters(source + "2 dot 0 r"), first);
    // Baked again after another seed, so anything carried over from one bake to the next would
    // show here.
    EXPECT_EQ(letters(source + "1 dot 0 r"), first);
}

TEST_F(Pictures, TheCheckFindsChangedMissingAndStaleFiles) {
    auto assets = bake("picture images/a.png 2 2\n  rect 0 0 2 1 r alpha 40\npicture images/b.png 1 1");
    assets.push_back({"maps/a.json", Document{"[1]"}});
    const fs::path folder = root / "assets";
    for (const Asset& asset : assets)
        writeAsset(asset, folder);
    // A file that no source makes, lying directly in the assets folder, is not to be called stale.
    scratch.write("assets/settings.json", "{}");
    EXPECT_THAT(findOutdated(assets, folder), IsEmpty());
    EXPECT_THAT(findStale(assets, folder), IsEmpty());

    Image touched = readPng(folder / "images/a.png").value();
    // A single step of alpha on one pixel has to count as a difference.
    ++touched.at(1, 0).a;
    writePng(folder / "images/a.png", touched);
    // One rename gives both faults: b.png is missing and old.png is stale.
    fs::rename(folder / "images/b.png", folder / "images/old.png");
    scratch.write("assets/maps/a.json", "[2]");
    scratch.write("assets/maps/old.json", "[]");
    // The reports follow the order of the assets and not that of the file names.
    EXPECT_THAT(findOutdated(assets, folder),
                ElementsAre(HasSubstr("a.png: differs"), HasSubstr("b.png: is missing"), HasSubstr("a.json: differs")));
    EXPECT_THAT(findStale(assets, folder), ElementsAre(HasSubstr("old.png"), HasSubstr("old.json")));
}

TEST_F(Pictures, AContactSheetShowsOnlyTheUsedFramesEnlarged) {
    const auto assets = bake("sheet a.png 9 1 1 1\n  frame 2 line 0 0 r\n  frame 8 line 0 0 r");
    const ContactOptions options{.zoom = 3, .lastFrame = 7};
    const Image sheet = contactSheet(std::get<Picture>(assets.at(0).content), options);
    // Frame 2 is one red pixel, enlarged to 3 by 3. Frame 8 is painted too but lies past
    // lastFrame; had it been shown, there would be 18.
    EXPECT_EQ(std::ranges::count(sheet.pixels, Colour{255, 0, 0, 255}), 9);
    // No backdrop is left over, so the seven empty frames have taken no room in the sheet.
    EXPECT_EQ(std::ranges::count(sheet.pixels, options.backdrop), 0);
}

} // namespace
} // namespace bake
