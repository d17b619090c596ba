/*
 * Draws small scenes on a 24 by 24 target and compares the pixels with values worked out by hand
 * or by a second calculation in the test. A test makes pictures with picture(), collects quads in
 * the painter and calls develop(), after which at() reads the photo. The next develop() replaces
 * that photo, so reads belong between the two. The last tests turn to picture files and check
 * which of them load and what the error says.
 */
#include "host/renderer.hpp"
#include "stage/painter.hpp"
#include "stage/resources.hpp"
#include "stage/temporary_folder.hpp"

#include <SDL_image.h>
#include <gmock/gmock.h>

#include <fstream>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using stage::BlendMode;
using stage::Bounds;
using stage::Color;
using stage::Quad;
using testing::HasSubstr;

constexpr int side = 24;
constexpr Color backdrop = Color::bytes(200, 100, 40);
constexpr Uint32 backdropPixel = 0xc86428;

// Compares red, green and blue one by one and allows each a difference of 2, which leaves room for
// rounding. The casts to int keep a negative difference from wrapping round.
MATCHER_P(IsAbout, rgb, testing::PrintToString(rgb)) {
    for (const int shift : {0, 8, 16})
        if (std::abs(static_cast<int>(arg >> shift & 0xff) - static_cast<int>(rgb >> shift & 0xff)) > 2)
            return *result_listener << "which is 0x" << std::hex << arg, false;
    return true;
}

/// In software on a surface, or in a window on the renderer that TOBREL_TEST_RENDERER names.
class Renderer : public testing::Test {
protected:
    Renderer() { painter.begin(side, side); }

    SDL_Renderer* open() {
        const char* name = SDL_getenv("TOBREL_TEST_RENDERER");
        if (!name)
            return SDL_CreateSoftwareRenderer(surface.get());
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, name);
        // SDL switches batching off when a hint names the driver, so it is asked for explicitly.
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        video.emplace(SDL_INIT_VIDEO);
        window.reset(host::required(SDL_CreateWindow("", 0, 0, side, side, 0), "open a window"));
        return SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED);
    }

    /// A quad that shows all of a new picture file.
    Quad picture(int width, const std::vector<Uint32>& argb) {
        const int height = static_cast<int>(argb.size()) / width;
        const auto pixels = host::makeSurface({width, height});
        std::copy(argb.begin(), argb.end(), host::pixelsOf(*pixels).begin());
        const auto file = folder.path / (std::to_string(textures.size()) + ".png");
        IMG_SavePNG(pixels.get(), file.c_str());
        // The quad holds a bare pointer, so the fixture keeps the texture alive until the test
        // ends. The list's length also names the file, which makes the first one 0.png.
        textures.push_back(renderer.loadTexture(file));
        return {.texture = textures.back().get(), .source = {0, 0, width, height}};
    }

    /// Draws what the painter holds, and empties it.
    void develop() {
        photo = renderer.photograph(painter.quads(), backdrop);
        painter.begin(side, side);
    }
    Uint32 at(int x, int y) const { return host::pixelsOf(*photo)[y * side + x] & 0xffffff; }

    stage::TemporaryFolder folder;
    host::OwnedSurface surface = host::makeSurface({side, side}), photo;
    std::optional<host::Subsystem> video;
    host::Owned<SDL_Window, SDL_DestroyWindow> window;
    // The order of these members matters. open() runs here and uses surface, video and window,
    // which must exist by then, and on the way out the renderer goes before the window or surface
    // that it draws to.
    host::OwnedRenderer sdl{host::required(open(), "make a renderer")};
    host::Renderer renderer{*sdl, {side, side}};
    std::vector<std::shared_ptr<stage::Texture>> textures;
    stage::Painter painter;
};

TEST_F(Renderer, BlendsTexelsAndFillsAlike) {
    struct Case {
        const char* name;
        BlendMode mode;
        Uint32 texel;
        Color tint;
        Uint32 expected;
    };
    // In "soft", the texel's alpha of 0x80 is about a half, so red is 200 / 2 = 100 (0x64), green
    // 50 (0x32) and blue about 255 / 2 + 40 / 2 = 148 (0x94). Adding stops at 255, as red does in
    // "added" with 200 + 128. A faded multiplication goes part of the way: 200 x (0.5 + 0.5 x 0.5)
    // = 150 (0x96).
    for (const auto& [name, mode, texel, tint, expected] : std::initializer_list<Case>{
             {"opaque", BlendMode::normal, 0xff204060, {}, 0x204060},
             {"tinted", BlendMode::normal, 0xff808080, {1, 0.5, 0}, 0x804000},
             {"faded", BlendMode::normal, 0xff000000, {1, 1, 1, 0.5}, 0x643214},
             {"soft", BlendMode::normal, 0x800000ff, {}, 0x643294},
             {"too bright", BlendMode::normal, 0xffffffff, {7, -1, 1, 3}, 0xff00ff},
             {"added", BlendMode::add, 0xff804020, {}, 0xffa448},
             {"added, faded", BlendMode::add, 0xff404040, {1, 1, 1, 0.25}, 0xd87438},
             {"multiplied", BlendMode::multiply, 0xff808080, {}, 0x643214},
             {"multiplied, faded", BlendMode::multiply, 0xff808080, {1, 1, 1, 0.5}, 0x964b1e},
             {"multiplied, soft", BlendMode::multiply, 0x80808080, {}, 0x964b1e},
             {"multiplied by faded white", BlendMode::multiply, 0xffffffff, {1, 1, 1, 0.3f}, backdropPixel}}) {
        const Color own = Color::bytes(texel >> 16 & 0xff, texel >> 8 & 0xff, texel & 0xff, (texel >> 24) / 255.f);
        // The tint multiplies the texel, so a plain quad in the product must look the same as the
        // textured one.
        const Color mixed{own.r * tint.r, own.g * tint.g, own.b * tint.b, own.a * tint.a};
        Quad textured = picture(1, {texel});
        textured.top = textured.bottom = tint;
        textured.blendMode = mode;
        const Quad plain{.top = mixed, .bottom = mixed, .blendMode = mode};
        painter.addRect({}, {0, 0, 8, 8}, textured);
        painter.addRect({}, {12, 0, 20, 8}, plain);
        // The same pair again as diamonds, whose slanted edges rule out drawing them as upright
        // rectangles. The places read below are the centres of the four shapes.
        painter.addQuad({}, {{{4, 12}, {8, 16}, {4, 20}, {0, 16}}}, textured);
        painter.addQuad({}, {{{16, 12}, {20, 16}, {16, 20}, {12, 16}}}, plain);
        develop();
        for (const SDL_Point place : {SDL_Point{4, 4}, {16, 4}, {4, 16}, {16, 16}})
            EXPECT_THAT(at(place.x, place.y), IsAbout(expected)) << name << " at " << place.x << ", " << place.y;
    }
}

TEST_F(Renderer, MultiplyingChangesNoPixelWhereItIsTransparent) {
    Quad quad = picture(2, {0x00ffffff, 0xff808080});
    quad.blendMode = BlendMode::multiply;
    quad.clip = {0, 0, side, side};
    quad.corners = {{{0, 0}, {side, 0}, {side, side}, {0, side}}};
    quad.isUpright = true;
    photo = renderer.photograph({&quad, 1}, backdrop);
    EXPECT_EQ(at(2, 2), backdropPixel);

    // Now the whole quad is transparent, and the pixel read lies over the grey texel, which would
    // darken it if the quad's alpha were ignored.
    quad.top.a = quad.bottom.a = 0;
    photo = renderer.photograph({&quad, 1}, backdrop);
    EXPECT_EQ(at(20, 2), backdropPixel);
}

// A frame of a sheet whose last row and column are empty, so that the frame reaches beyond what is kept of it.
TEST_F(Renderer, EveryPixelShowsTheTexelUnderItHoweverAFrameIsMirroredTurnedOrCut) {
    constexpr int sheetSide = 6, frameSide = 5;
    std::vector<Uint32> texels(sheetSide * sheetSide);
    for (int y = 0; y < sheetSide - 1; ++y)
        for (int x = 0; x < sheetSide - 1; ++x)
            texels[y * sheetSide + x] = 0xff000000 | x * 50 << 8 | y * 50;
    Quad frame = picture(sheetSide, texels);
    frame.source = {1, 1, frameSide, frameSide};

    const Bounds whole{0, 0, side, side}, container{5, 4, 12, 14};
    for (const auto& [name, toScreen, clip] : std::initializer_list<std::tuple<const char*, stage::Transform, Bounds>>{
             {"as it is", {1, 0, 0, 1, {3, 3}}, whole},
             {"enlarged", {3, 0, 0, 4, {2, 1}}, whole},
             {"over the top left", {4, 0, 0, 4, {-5, -7}}, whole},
             {"over the bottom right", {4, 0, 0, 4, {13, 15}}, whole},
             {"one texel fills the screen", {40, 0, 0, 40, {-45, -45}}, whole},
             {"in a container", {3, 0, 0, 3, {3, 3}}, container},
             {"mirrored", {-3, 0, 0, 3, {20, 2}}, whole},
             {"mirrored in a container", {-3, 0, 0, 3, {16, 2}}, container},
             {"upside down over the edge", {-2, 0, 0, -4, {27, 10}}, whole},
             {"a quarter turn", {0, -3, 3, 0, {20, 2}}, whole},
             {"transposed in a container", {0, 3, 3, 0, {2, 2}}, container}}) {
        painter.setClip(clip);
        painter.addRect(toScreen, {0, 0, frameSide, frameSide}, frame);
        develop();
        int wrong = 0;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                const stage::Point centre{x + 0.5, y + 0.5}, texel = toScreen.applyInverse(centre);
                // The frame begins at texel 1, 1 of the sheet, so the first four of its five
                // columns and rows are filled and the fifth is the empty edge.
                const bool isShown = clip.contains(centre) && Bounds{0, 0, 4, 4}.contains(texel);
                // Under "as it is", pixel 3, 3 has its centre at 3.5, 3.5, which leads back to
                // 0.5, 0.5 in the frame and so to texel 1 x 6 + 1 = 7. The index is used only
                // where a texel is shown; elsewhere it may lie outside the sheet.
                const int index = (1 + static_cast<int>(texel.y)) * sheetSide + 1 + static_cast<int>(texel.x);
                wrong += at(x, y) != (isShown ? texels[index] & 0xffffff : backdropPixel);
            }
        EXPECT_EQ(wrong, 0) << name;
    }
}

TEST_F(Renderer, AnUnevenlyScaledPictureFillsItsPlaceWithoutGaps) {
    const Quad quad = picture(7, std::vector<Uint32>(49, 0xff0000ff));
    // Some areas have opposite edges swapped, which mirrors the picture. include() puts the
    // corners in order: {30, 20, 3, 2} is cut to 3 to 24 by 2 to 20, which makes 21 x 18 = 378
    // pixels.
    for (const Bounds area : {Bounds{2, 3, 5, 6}, {-2, -1, 3, 2}, {22, 4, 19, 15}, {-5, 9, 13, 40}, {30, 20, 3, 2}}) {
        painter.addRect({}, area, quad);
        develop();
        Bounds seen;
        seen.include(stage::Point{area.left, area.top});
        seen.include(stage::Point{area.right, area.bottom});
        seen = seen.intersection({0, 0, side, side});
        EXPECT_EQ(std::ranges::count(host::pixelsOf(*photo), 0xff0000ff), seen.width() * seen.height()) << area.left;
    }
}

TEST_F(Renderer, AGradientKeepsItsCourseWhenCut) {
    painter.addRect({}, {0, -side, side, side}, {.top = {0, 0, 0}, .bottom = {0, 0, 240 / 255.f}});
    develop();
    // Blue climbs by 240 over 48 rows, 5 a row, and half of them lie above the screen. The centre
    // of row 0 is 24.5 rows down, which makes 122.5, and that of the last row 47.5, which makes
    // 237.5.
    EXPECT_THAT(at(5, 0), IsAbout(122));
    EXPECT_THAT(at(5, side - 1), IsAbout(237));
}

TEST_F(Renderer, OnePictureServesBothFiltersInAFrame) {
    Quad quad = picture(2, {0xff000000, 0xff0000ff, 0xff000000, 0xff0000ff});
    painter.addRect({}, {0, 0, side, 8}, quad);
    quad.filter = stage::Filter::linear;
    painter.addRect({}, {0, 8, side, 16}, quad);
    develop();
    // Each texel is 12 pixels wide, and pixel 11 has its centre at 11.5, still on the black one.
    // The linear filter blends between texel centres at 6 and 18, and 5.5 / 12 of 255 is 117.
    EXPECT_EQ(at(11, 4), 0);
    EXPECT_NEAR(at(11, 12), 117, 10);
}

TEST_F(Renderer, ACaptureIsGreyAndTheRightWayUp) {
    painter.addRect({}, {0, 0, side, 4}, {.top = {0, 1, 0}, .bottom = {0, 1, 0}});
    const auto capture = renderer.captureGrey(painter.quads(), backdrop);
    painter.addRect({}, {0, 0, side, side}, {.texture = capture.get(), .source = {0, 0, side, side}});
    develop();
    // Weighted by 0.299, 0.587 and 0.114, full green gives 150 (0x96) and the backdrop 123 (0x7b).
    // The green band was drawn at the top, so an upside-down capture would swap the two values.
    EXPECT_THAT(at(1, 1), IsAbout(0x969696));
    EXPECT_THAT(at(1, 22), IsAbout(0x7b7b7b));
}

TEST_F(Renderer, NamesAPictureThatIsMissingOrBroken) {
    picture(4, std::vector<Uint32>(16, 0xff123456));
    std::filesystem::resize_file(folder.path / "0.png", 50);
    std::ofstream(folder.path / "empty.png").close();
    for (const char* name : {"0.png", "empty.png", "missing.png"})
        EXPECT_THAT([&] { renderer.loadTexture(folder.path / name); },
                    testing::ThrowsMessage<stage::AssetError>(HasSubstr(name)));
}

TEST_F(Renderer, RefusesAPictureLargerThanAnyOfTheGame) {
    constexpr int most = host::largestPictureSide;
    // The bound itself still loads, and one pixel more is refused in either direction. The other
    // side is 1, which keeps the files small.
    for (const SDL_Point size : {SDL_Point{most, 1}, {most + 1, 1}, {1, most + 1}}) {
        const auto file = folder.path / "large.png";
        IMG_SavePNG(host::makeSurface(size).get(), file.c_str());
        const auto load = [&] { renderer.loadTexture(file); };
        if (std::max(size.x, size.y) == most)
            EXPECT_NO_THROW(load());
        else
            EXPECT_THAT(
                load, testing::ThrowsMessage<stage::AssetError>(testing::AllOf(
                          HasSubstr("large.png"), HasSubstr(std::to_string(size.x) + " x " + std::to_string(size.y)))));
    }
}

TEST_F(Renderer, SaysThatAPictureWhoseDecodingRunsOutOfMemoryCouldNotBeDecodedNotThatItIsBroken) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer maps far more than any limit below the machine's memory";
#endif
    // Its pixels take 64 MB, its file 64 kB.
    const auto file = folder.path / "large.png";
    IMG_SavePNG(host::makeSurface({4096, 4096}).get(), file.c_str());
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::uintmax_t pages = 0;
        std::ifstream("/proc/self/statm") >> pages;
        const auto mapped = static_cast<rlim_t>(pages * ::sysconf(_SC_PAGE_SIZE));
        // 32 MB above what is mapped already leaves room for the loader's own work, but not for 64
        // MB of pixels. The limit holds in the child alone, so later tests keep their memory.
        const rlimit limit{mapped + (32 << 20), mapped + (32 << 20)};
        std::string message;
        try {
            if (::setrlimit(RLIMIT_AS, &limit) == 0)
                renderer.loadTexture(file);
        } catch (const stage::AssetError& error) {
            message = error.what();
        }
        ::_exit(message.ends_with("large.png: cannot be decoded: there is not enough memory left for its 4096 x 4096 "
                                  "pixels")
                    ? 0
                    : 1);
    }
    int status = -1;
    ::waitpid(child, &status, 0);
    // Zero means that the child exited by itself with code 0. A crash does not pass, nor does a
    // failed wait, which leaves -1.
    EXPECT_EQ(status, 0);
}

TEST_F(Renderer, LoadsAPictureWithinTheBoundWhateverTheSizeOfItsFile) {
    // Noise does not compress, so its file is larger than any other file of the game may be.
    constexpr int side = 2100;
    const auto noise = host::makeSurface({side, side});
    // A fixed start gives the same noise on each run. It must not be 0, since shifts and xors
    // would then yield nothing but zeros.
    std::uint32_t state = 1;
    for (Uint32& pixel : host::pixelsOf(*noise)) {
        state ^= state << 13, state ^= state >> 17, state ^= state << 5;
        pixel = state;
    }
    const auto file = folder.path / "noise.png";
    IMG_SavePNG(noise.get(), file.c_str());
    ASSERT_GT(std::filesystem::file_size(file), stage::largestAsset);
    EXPECT_EQ(renderer.loadTexture(file)->width, side);
}

} // namespace
