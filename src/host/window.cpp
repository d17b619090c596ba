#include "host/window.hpp"

#include "host/mixer.hpp"

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>

#include <pthread.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace host {
namespace {

/// The process group that shows an error box, while there is one.
std::atomic<pid_t> boxGroup = 0;
/// Whether a kill has come, and whether the game has come to its error box, where a kill ends it at once.
std::atomic<bool> killed = false, ending = false;
static_assert(std::atomic<pid_t>::is_always_lock_free && std::atomic<bool>::is_always_lock_free,
              "read in a signal handler");
constexpr std::array kills{SIGTERM, SIGINT};

/// SDL's own handlers for a kill only post a quit event, which nobody reads once a start has failed, nor while a box
/// is up. So the game hears its kills itself, from before SDL starts: in play and at the start a kill ends the game at
/// its next event, as when its window is closed, and under the error box it ends the program at once, with the status
/// of a fatal error, and its box with it. A kill that the program was started to ignore stays ignored, as in play.
void hearKills() {
    static const bool heard = [] {
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        struct sigaction hearing {};
        hearing.sa_handler = [](int) {
            killed = true;
            if (!ending)
                return;
            if (const pid_t group = boxGroup.load(); group > 0 && ::kill(-group, SIGKILL) == 0)
                ::waitpid(group, nullptr, 0);
            ::_exit(1);
        };
        sigemptyset(&hearing.sa_mask);
        for (const int kill : kills)
            if (struct sigaction before{}; ::sigaction(kill, nullptr, &before) == 0 && before.sa_handler != SIG_IGN)
                ::sigaction(kill, &hearing, nullptr);
        return true;
    }();
    (void)heard;
}

Subsystem startVideo() {
    hearKills();
    // Left to itself SDL falls back on a driver that shows nothing. The user's SDL_VIDEODRIVER overrides this, unless
    // it is empty: that would let SDL fall back again, and the game would play on where nobody sees it.
    if (const char* chosen = SDL_getenv("SDL_VIDEODRIVER"); chosen != nullptr && *chosen == '\0')
        ::unsetenv("SDL_VIDEODRIVER");
    SDL_SetHint(SDL_HINT_VIDEODRIVER, SDL_getenv("WAYLAND_DISPLAY") ? "x11,wayland" : "x11,kmsdrm");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    return Subsystem(SDL_INIT_VIDEO);
}

/// The largest whole multiple of the screen that fits the desktop, or else the screen shrunk to fit.
SDL_Point firstSize(SDL_Point screen) {
    constexpr double usableShare = 0.92; // The rest is for the title bar.
    SDL_Rect desktop{};
    if (SDL_GetDisplayUsableBounds(0, &desktop) != 0)
        return screen;
    const double fit = usableShare * std::min(1.0 * desktop.w / screen.x, 1.0 * desktop.h / screen.y);
    const double scale = fit >= 1 ? std::floor(fit) : fit;
    return {static_cast<int>(std::lround(screen.x * scale)), static_cast<int>(std::lround(screen.y * scale))};
}

/// Without a graphics card OpenGL is imitated on the processor, at three times the work and the memory of drawing in
/// software. The user's SDL_RENDER_DRIVER has the last word.
bool shouldAccelerate() {
    if (const char* chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER))
        return std::string_view(chosen) != "software";
    constexpr std::array cards{"/dev/dri", "/dev/nvidiactl", "/dev/dxg"};
    return std::any_of(cards.begin(), cards.end(), [](const char* card) { return ::access(card, F_OK) == 0; });
}

SDL_Renderer* makeRenderer(SDL_Window& window) {
    constexpr Uint32 accelerated = SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE;
    if (SDL_Renderer* renderer = shouldAccelerate() ? SDL_CreateRenderer(&window, -1, accelerated) : nullptr)
        return renderer;

    // SDL would still load OpenGL to show the finished picture, which X11 can do by itself.
    if (std::string_view(SDL_GetCurrentVideoDriver()) == "x11")
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return required(SDL_CreateRenderer(&window, -1, SDL_RENDERER_SOFTWARE), "draw in the window");
}

/// In the child that shows the box, at the head of its own group: a kill, or the end of the game however it came,
/// ends the whole group.
void endGroupWithParent(pid_t parent) {
    struct sigaction ending {};
    ending.sa_handler = [](int) { ::kill(0, SIGKILL); };
    sigemptyset(&ending.sa_mask);
    for (const int kill : kills)
        ::sigaction(kill, &ending, nullptr);
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (::getppid() != parent)
        ::kill(0, SIGKILL);
    // In the background of a terminal that stops those who write to it, a word from SDL would stop the box for good.
    ::signal(SIGTTOU, SIG_IGN);
}

/// Whether the calling thread is the process's only one. A child forked with others about may find a lock that one
/// of them held, in the allocator, in SDL or in Xlib, held for good; it is safe for SDL only from a process alone.
bool isAlone() {
    std::error_code error;
    std::size_t threads = 0;
    for (std::filesystem::directory_iterator task("/proc/self/task", error), end; !error && task != end;
         task.increment(error))
        ++threads;
    return !error && threads == 1;
}

/// SDL shows its box from a child process of its own, and a kill of the game alone would leave that on the screen
/// for good. So the box is shown from a child of the game's, at the head of a process group of its own that holds
/// SDL's child too, and it is that group which a kill ends: the game's own group may hold whoever started it. The
/// game comes here once its window and its sound have ended, and with them every thread but this one. Where a thread
/// is left, or no child can be made, the box is shown from here.
void showApart(const std::function<void()>& show) {
    if (!isAlone())
        return show();
    sigset_t blocked{}, before{};
    sigemptyset(&blocked);
    for (const int kill : kills)
        sigaddset(&blocked, kill);
    // Until the group is known, a kill waits.
    ::pthread_sigmask(SIG_BLOCK, &blocked, &before);
    const pid_t parent = ::getpid(), child = ::fork();
    if (child == 0) {
        if (::setpgid(0, 0) == 0)
            endGroupWithParent(parent);
        ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
        show();
        ::_exit(0); // The display's connection and all else belong to the game.
    }
    if (child > 0) {
        ::setpgid(child, child); // Either may come first.
        boxGroup = child;
    }
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
    if (child < 0) {
        show();
        return;
    }
    // The group is forgotten before its head is reaped: a kill in between must not reach a group that has taken
    // its number since.
    siginfo_t ended{};
    while (::waitid(P_PID, static_cast<id_t>(child), &ended, WEXITED | WNOWAIT) < 0 && errno == EINTR) {
    }
    // What the box's process leaves, such as SDL's child that shows the box, goes with it, however it ended.
    ::kill(-child, SIGKILL);
    boxGroup = 0;
    ::waitpid(child, nullptr, 0);
}

} // namespace

Window::Window(const std::string& title, SDL_Point screen) : screen(screen), video(startVideo()) {
    if (!video.isRunning())
        throw stage::FatalError("there is no display to open the window on (is DISPLAY set?)");
    const SDL_Point first = firstSize(screen);
    window.reset(
        required(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, first.x, first.y,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN),
                 "open the window"));
    renderer.reset(makeRenderer(*window));
    constexpr int smallestSide = 120;
    SDL_SetWindowMinimumSize(window.get(), smallestSide, smallestSide);
    SDL_ShowWindow(window.get());

    // Or an input method would take Space for itself.
    SDL_StopTextInput();
    sound = openSpeaker([](std::string_view line) { std::cerr << line << '\n'; });
}

bool wasKilled() {
    return killed;
}

void showErrorBox(const std::string& title, const std::string& message) {
    // Without a display there is no box, and the console has the message anyway.
    if (const Subsystem video = startVideo(); video.isRunning()) {
        // A kill that came before this has ended the game; one that comes after ends it at once.
        ending = true;
        if (killed)
            return;
        showApart([&] { SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr); });
    }
}

void Window::print(std::string_view line) {
    std::cout << line << '\n' << std::flush;
}

void Window::openLink(const std::string& url) {
    print(SDL_OpenURL(url.c_str()) == 0 ? "Opening " + url : "Could not open " + url + ": " + SDL_GetError());
}

void Window::setIcon(const std::filesystem::path& file, const SDL_Rect& part) {
    // Enlarged here, since a desktop would blur it.
    constexpr int side = 128;
    const OwnedSurface picture = readPng(file), icon = makeSurface({side, side});
    SDL_SetSurfaceBlendMode(picture.get(), SDL_BLENDMODE_NONE);
    SDL_BlitScaled(picture.get(), &part, icon.get(), nullptr);
    SDL_SetWindowIcon(window.get(), icon.get());
}

SDL_Point Window::size() const {
    SDL_Point points{};
    SDL_GetWindowSize(window.get(), &points.x, &points.y);
    return points;
}

SDL_Rect Window::viewport() const {
    SDL_Point output{};
    SDL_GetWindowSizeInPixels(window.get(), &output.x, &output.y);
    const double scale = std::min(1.0 * output.x / screen.x, 1.0 * output.y / screen.y);
    const auto scaled = [scale](int length) { return std::max(1, static_cast<int>(std::lround(length * scale))); };
    return {(output.x - scaled(screen.x)) / 2, (output.y - scaled(screen.y)) / 2, scaled(screen.x), scaled(screen.y)};
}

stage::Point Window::screenPixelAt(stage::Point shares) const {
    const SDL_Rect shown = viewport();
    return {(shares.x * (shown.w + 2 * shown.x) - shown.x) * screen.x / shown.w,
            (shares.y * (shown.h + 2 * shown.y) - shown.y) * screen.y / shown.h};
}

/// Between whole multiples, plain enlarging makes pixels uneven and smoothing blurs them. So the canvas is enlarged to
/// the next multiple and smoothed down from there, where a graphics card makes that free.
SDL_Texture& Window::sharpened(Renderer& graphics, int shownWidth) {
    const bool shrinks = shownWidth < screen.x;
    SDL_SetTextureScaleMode(canvas.get(), shrinks ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    if (shrinks || shownWidth % screen.x == 0 || graphics.isSoftware)
        return *canvas;

    if (const int multiple = shownWidth / screen.x + 1; std::exchange(enlargement, multiple) != multiple) {
        enlarged = graphics.makeCanvas({screen.x * multiple, screen.y * multiple});
        SDL_SetTextureScaleMode(enlarged.get(), SDL_ScaleModeLinear);
    }
    SDL_SetRenderTarget(renderer.get(), enlarged.get());
    SDL_RenderCopy(renderer.get(), canvas.get(), nullptr, nullptr);
    return *enlarged;
}

void Window::present(Host& host) {
    if (!canvas)
        canvas = host.renderer.makeCanvas(screen);
    SDL_SetRenderTarget(renderer.get(), canvas.get());
    host.drawGame();

    const SDL_Rect shown = viewport();
    SDL_Texture& picture = sharpened(host.renderer, shown.w);
    SDL_SetRenderTarget(renderer.get(), nullptr);
    host.renderer.clear({0, 0, 0});
    SDL_RenderSetViewport(renderer.get(), &shown);
    SDL_RenderCopy(renderer.get(), &picture, nullptr, nullptr);
    host.drawOverlay({shown.w, shown.h});
    SDL_RenderPresent(renderer.get());
}

std::string localeLanguage() {
    // SDL's own list puts LANG first, and leaves out LC_ALL and LC_MESSAGES.
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = SDL_getenv(variable); value && *value) {
            const std::string_view locale = value;
            const std::string_view code = locale.substr(0, locale.find_first_of("_.@:"));
            return std::string(code.size() == 2 ? code : "en");
        }
    return "en";
}

} // namespace host
