#pragma once

#include "host/host.hpp"
#include "stage/temporary_folder.hpp"

namespace host {

/// A desktop that is only memory: it draws in software on a surface, is silent, and notes what it is asked.
class Offscreen : public Desktop {
public:
    explicit Offscreen(const Options& options);

    SDL_Renderer& sdlRenderer() override { return *software; }
    Speaker& speaker() override { return silence; }
    void print(std::string_view line) override { onPrint(line); }
    void openLink(const std::string& url) override;
    void copyText(const std::string& text) override { clipboard = text; }

    /// What was last drawn there, as 0xRRGGBB.
    Uint32 pixel(int x, int y) const;

    /// Writes what was last drawn as a PNG file. Throws `std::runtime_error` if it cannot.
    void writePng(const std::filesystem::path& file) const;

    std::vector<std::string> console, links;
    std::string clipboard;
    std::function<void(std::string_view)> onPrint = [this](std::string_view line) { console.emplace_back(line); };

protected:
    /// The same options, with a temporary data folder if they name none.
    Options withDataFolder(Options options);

private:
    std::optional<stage::TemporaryFolder> temporary;
    OwnedSurface surface;
    OwnedRenderer software;
    Speaker silence;
};

/// The host without a window, a sound device or a wall clock, for the driver, the tests and the benchmarks:
///
///     host::Headless host;
///     host::Game app(host);
///     host.step(60);
class Headless : public Offscreen, public Host {
public:
    explicit Headless(const Options& options = {}) : Offscreen(options), Host(*this, withDataFolder(options)) {}

    /// A press and its release, in content coordinates.
    void tap(stage::Point position);

    /// Null when none is up.
    const Dialog* dialog() const { return dialogs.current(); }

    /// Presses a button of the dialog; 1 sees an advert to its end and closes it; 0 dismisses. The game hears of it
    /// in the next step. Throws `std::invalid_argument` if there is no dialog or no such button.
    void answer(int button);

    /// Draws the whole screen, the banner and the dialog included.
    void draw();

    /// Draws, and writes the screen as a PNG file.
    void screenshot(const std::filesystem::path& file);
};

} // namespace host
