/*
 * Stands in for the window and the user: drawing lands on a surface in memory, and plain calls
 * take the place of touches, dialog buttons and screenshots. `Headless` drives the `Host`
 * functions, while `Offscreen` owns the surface that `pixel` and `writePng` read directly, so both
 * show what the last `draw` left there.
 */
#include "host/headless.hpp"

#include <SDL_image.h>

#include <fstream>

namespace host {

Offscreen::Offscreen(const Options& options)
    : surface(makeSurface({options.pixelWidth, options.pixelHeight}, SDL_PIXELFORMAT_XRGB8888)),
      software(required(SDL_CreateSoftwareRenderer(surface.get()), "make a renderer")) {}

Options Offscreen::withDataFolder(Options options) {
    if (options.data.empty())
        options.data = temporary.emplace().path;
    return options;
}

void Offscreen::openLink(const std::string& url) {
    print("Link: " + url);
    links.push_back(url);
}

Uint32 Offscreen::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= surface->w || y >= surface->h)
        throw std::out_of_range("no such pixel");
    return pixelsOf(*surface)[y * surface->w + x] & 0xffffff;
}

void Offscreen::writePng(const std::filesystem::path& file) const {
    // By way of memory, since SDL_image takes no notice of a failed write. No PNG outgrows its pixels by this much.
    constexpr int overhead = 4096;
    // At four bytes a pixel, 320 by 480 gives 614400 bytes, so the buffer gets 691200 + 4096.
    std::vector<char> bytes(surface->h * surface->pitch * 9 / 8 + overhead);
    const Owned<SDL_RWops, SDL_RWclose> stream(SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size())));
    require(IMG_SavePNG_RW(surface.get(), stream.get(), 0) == 0, "encode the screenshot");
    if (!std::ofstream(file, std::ios::binary).write(bytes.data(), SDL_RWtell(stream.get())).flush())
        throw std::system_error(errno, std::generic_category(), "cannot write " + file.string());
}

void Headless::tap(stage::Point position) {
    touch(stage::TouchPhase::began, position);
    touch(stage::TouchPhase::ended, position);
}

void Headless::answer(int button) {
    if (!dialog())
        throw std::invalid_argument("no dialog is up");
    // Buttons count from 1, and 0 dismisses, so a dialog with one button takes 0 and 1, and 2
    // throws.
    if (button < 0 || button > std::ssize(dialog()->buttons))
        throw std::invalid_argument("the dialog has no button " + std::to_string(button));
    if (button == 1)
        dialogs.pass(Dialog::videoLength);
    dialogs.close(button);
}

void Headless::draw() {
    drawGame();
    drawOverlay(renderer.screen);
    // SDL may batch its drawing commands, and reading the surface does not run them, so they must
    // be carried out here.
    SDL_RenderFlush(&sdlRenderer());
}

void Headless::screenshot(const std::filesystem::path& file) {
    draw();
    writePng(file);
}

} // namespace host
