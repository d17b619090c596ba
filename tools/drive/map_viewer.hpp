#pragma once

#include "Quorl/Quorl.hpp"
#include "drive/driver.hpp"

namespace drive {

/// One map alone, on white and with the engine's default settings, in place of the game. Adds `view` to the driver.
class MapViewer {
public:
    /// Throws a `quorl::Error` for a map that cannot be built.
    MapViewer(host::Host& host, Driver& driver, const std::string& file);

private:
    stage::Stage stage;
    quorl::Quorl engine{stage};
    stage::Handle<quorl::Map> map;
};

} // namespace drive
