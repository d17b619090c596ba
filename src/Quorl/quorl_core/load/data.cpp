#include "Quorl/quorl_core/load/data.hpp"

#include "Quorl/quorl_core/load/preprocessor.hpp"
#include "Quorl/quorl_core/load/script.hpp"
#include "Quorl/quorl_core/misc/error.hpp"
#include "Quorl/quorl_core/misc/value.hpp"
#include "stage/json_parser.hpp"
#include "stage/limits.hpp"
#include "stage/resources.hpp"

#include <fmt/core.h>

#include <malloc.h>

namespace quorl::data {
namespace {

using Json = nlohmann::json;

constexpr std::uintmax_t largeText = 1 << 20;

/// A file larger than this is none that the engine could load in the memory that the process may have. Below that, a
/// map is refused for what it holds, not for the size of its file.
std::uintmax_t largestMapFile() {
    return stage::usableMemory() / loadPerByte;
}

/// Gives a map's tree, or leaves it null where the text is no JSON. A tree that would not fit in the memory left is
/// refused as a map that has run out of it.
void parse(const std::string& text, Json& tree, stage::MemoryBudget& budget) {
    stage::ParsedJson parsed = stage::parseJson(text, maxNesting, budget);
    if (parsed.isOverBudget)
        throw std::bad_alloc();
    tree = std::move(parsed.tree);
}

std::string readFile(const std::string& path, const std::filesystem::path& baseFolder, stage::MemoryBudget& budget) {
    const auto fail = [&](const std::string& why) { return Error("The map file at path '" + path + "' " + why); };
    const std::filesystem::path file = baseFolder / path;
    const std::uintmax_t largest = largestMapFile();
    stage::WholeFile whole = stage::readWhole(file, largest, stage::Content::text);
    if (whole.isTooLarge)
        throw fail(fmt::format(
            "is larger than any map that the memory of this process could load: {} bytes, where {} is the most",
            whole.size, largest));
    if (whole.isUnreadable)
        throw fail(whole.whyUnread);
    if (!whole.text)
        throw Error("No file found at path '" + path + "'");
    if (!budget.take(whole.text->size()))
        throw std::bad_alloc();
    return std::move(*whole.text);
}

File getJson(const std::string& path, const std::filesystem::path& baseFolder, stage::MemoryBudget& budget) {
    File file;
    const std::string text = readFile(path, baseFolder, budget);
    file.size = text.size();
    parse(text, file.tree, budget);
    if (!file.tree.is_object())
        throw Error("Failed to parse JSON data of map '" + path + "'");
    return file;
}

File getScript(const std::string& path, const std::filesystem::path& baseFolder, stage::MemoryBudget& budget) {
    const auto failure = [&] { return "Failed to load the script data of map '" + path + "'"; };
    return within(failure, [&] {
        File file;
        const std::string text = readFile(path, baseFolder, budget);
        file.size = text.size();
        file.tree = evaluateDataScript(text);
        if (!file.tree.is_object())
            throw Error("it does not yield a map");
        preprocessor::process(file.tree);
        return file;
    });
}

} // namespace

File::~File() {
    stage::takeApart(tree);
    // The allocator keeps what a large tree took, which would count as held when the rest of the load measures what
    // is left. A small tree is not worth the time.
    if (size > largeText)
        ::malloc_trim(0);
}

File get(const std::string& path, const std::filesystem::path& baseFolder, stage::MemoryBudget& budget) {
    const std::size_t dot = path.rfind('.');
    const std::string extension = dot == std::string::npos ? "[no extension]" : path.substr(dot);
    if (extension == ".json")
        return getJson(path, baseFolder, budget);
    if (extension == ".lua")
        return getScript(path, baseFolder, budget);
    throw Error("Unsupported file extension " + extension + ".");
}

} // namespace quorl::data
