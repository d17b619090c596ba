#pragma once

#include "host/host.hpp"

namespace host {

/// The real desktop: a window that shows the device's screen at any size, a sound device, the console and a browser.
class Window : public Desktop {
public:
    /// Throws a `FatalError` when there is no display.
    Window(const std::string& title, SDL_Point screen);

    SDL_Renderer& sdlRenderer() override { return *renderer; }
    Speaker& speaker() override { return *sound; }
    void print(std::string_view line) override;
    void openLink(const std::string& url) override;
    void copyText(const std::string& text) override { SDL_SetClipboardText(text.c_str()); }

    /// Shows a part of a PNG file as the window's icon.
    void setIcon(const std::filesystem::path& file, const SDL_Rect& part);
    void present(Host& host);

    /// From a place in the window, as shares of its width and height, to the pixel of the device's screen there.
    stage::Point screenPixelAt(stage::Point shares) const;
    SDL_Point size() const;

private:
    /// Where the screen lies in the window, in the window's pixels.
    SDL_Rect viewport() const;
    SDL_Texture& sharpened(Renderer& graphics, int shownWidth);

    SDL_Point screen;
    Subsystem video;
    Owned<SDL_Window, SDL_DestroyWindow> window;
    OwnedRenderer renderer;
    OwnedTexture canvas, enlarged;
    int enlargement = 0;
    std::unique_ptr<Speaker> sound;
};

/// Whether the game has had a SIGTERM or SIGINT since it first started its video, before its window opened: it then
/// ends as when its window is closed.
bool wasKilled();

/// Shows an error in a box of its own, where there is a display, and waits until the user closes it.
void showErrorBox(const std::string& title, const std::string& message);

/// The two-letter code of the user's first language.
std::string localeLanguage();

} // namespace host
