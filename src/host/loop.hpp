#pragma once

#include "host/window.hpp"

namespace host {

/// Runs the host's stage in the window, until the player closes it or the game asks to exit.
void runInWindow(Host& host, Window& window);

} // namespace host
