#pragma once

#include "stage/errors.hpp"

#include <SDL.h>

#include <memory>
#include <span>

namespace host {

template <auto destroy>
struct Destroyer {
    void operator()(auto* object) const { destroy(object); }
};

/// Owns something that a C library has made, and hands it to `destroy` in the end.
template <class T, auto destroy>
using Owned = std::unique_ptr<T, Destroyer<destroy>>;

using OwnedSurface = Owned<SDL_Surface, SDL_FreeSurface>;
using OwnedTexture = Owned<SDL_Texture, SDL_DestroyTexture>;
using OwnedRenderer = Owned<SDL_Renderer, SDL_DestroyRenderer>;

/// Throws a `FatalError` such as "cannot open the window: ", with SDL's reason.
inline void require(bool succeeded, const char* task) {
    if (!succeeded)
        throw stage::FatalError(std::string("cannot ") + task + ": " + SDL_GetError());
}

template <class T>
T* required(T* made, const char* task) {
    require(made != nullptr, task);
    return made;
}

/// Transparent, or black in a format without alpha.
inline OwnedSurface makeSurface(SDL_Point size, Uint32 format = SDL_PIXELFORMAT_ARGB8888) {
    return OwnedSurface(required(SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, format), "make a picture"));
}

/// The pixels of a 32-bit surface, whose rows have no gaps between them.
inline std::span<Uint32> pixelsOf(const SDL_Surface& surface) {
    return {static_cast<Uint32*>(surface.pixels), static_cast<std::size_t>(surface.w) * surface.h};
}

/// Keeps one of SDL's subsystems running, if it could be started.
class Subsystem {
public:
    explicit Subsystem(Uint32 flag) : flag(flag), running(SDL_InitSubSystem(flag) == 0) {}
    Subsystem(const Subsystem&) = delete;
    Subsystem& operator=(const Subsystem&) = delete;
    ~Subsystem() {
        if (running)
            SDL_QuitSubSystem(flag);
    }

    bool isRunning() const { return running; }

private:
    Uint32 flag;
    bool running;
};

} // namespace host
