#pragma once

#include <stdexcept>
#include <string>

namespace stage {

/// The game cannot go on. It leaves `Stage::step`; the host shows the message and exits.
struct FatalError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// A file of the game is missing or broken.
struct AssetError : FatalError {
    AssetError(const std::string& file, const std::string& reason) : FatalError(file + ": " + reason), reason(reason) {}

    /// What is wrong with it, in words that follow the file's name.
    std::string reason;
};

} // namespace stage
