#pragma once

#include "host/speaker.hpp"

namespace host {

/// A speaker on the machine's sound device, or a silent one, with a console line, if there is none.
std::unique_ptr<Speaker> openSpeaker(const std::function<void(std::string_view)>& print);

} // namespace host
