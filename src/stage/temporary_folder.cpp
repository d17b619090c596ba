/*
 * Creates a folder under the system's temporary directory, and removes it with its contents on
 * destruction.
 */
#include "stage/temporary_folder.hpp"

#include <cstdlib>
#include <system_error>

namespace stage {
namespace {

namespace fs = std::filesystem;

fs::path makeTemporaryFolder() {
    std::string name = fs::temp_directory_path() / "tobrel-XXXXXX";
    // `mkdtemp` overwrites the X's in place, so `name` then holds the real path.
    if (!::mkdtemp(name.data()))
        throw std::system_error(errno, std::generic_category(), "cannot make " + name);
    return name;
}

} // namespace

TemporaryFolder::TemporaryFolder() : path(makeTemporaryFolder()) {}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
}

} // namespace stage
