#pragma once

#include "host/sdl.hpp"
#include "host/speaker.hpp"

namespace host {

/// What a `Host` needs from the machine: a real window and its surroundings, or a stand-in for them.
class Desktop {
public:
    virtual ~Desktop() = default;
    virtual SDL_Renderer& sdlRenderer() = 0;
    virtual Speaker& speaker() = 0;
    virtual void print(std::string_view line) = 0;
    virtual void openLink(const std::string& url) = 0;
    virtual void copyText(const std::string& text) = 0;
};

} // namespace host
