/*
 * Words the error for a picture that failed to load, telling a missing file from a faulty one.
 */
#include "Quorl/quorl_core/load/pictures.hpp"

#include <fmt/core.h>

#include <filesystem>

namespace quorl {

Error pictureError(const stage::Stage& stage, std::string_view what, const std::string& path,
                   const stage::AssetError& error) {
    // With an error code to fill, the lookup reports its failure there instead of throwing.
    std::error_code unknown;
    // A link that leads nowhere finds nothing either.
    const bool isThere =
        std::filesystem::status(stage.resources.path(path), unknown).type() != std::filesystem::file_type::not_found;
    return Error(fmt::format("{} (\"{}\") {}", what, path, isThere ? error.reason : "not found."));
}

} // namespace quorl
