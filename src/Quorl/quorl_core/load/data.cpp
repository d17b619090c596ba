#include "Quorl/quorl_core/load/data.hpp"

#include "Quorl/quorl_core/load/preprocessor.hpp"
#include "Quorl/quorl_core/load/script.hpp"
#include "Quorl/quorl_core/misc/error.hpp"
#include "Quorl/quorl_core/misc/value.hpp"
#include "stage/limits.hpp"
#include "stage/resources.hpp"

#include <fmt/core.h>

namespace quorl::data {
namespace {

using Json = nlohmann::json;

/// A file larger than this is none that the engine could load in the memory that the process may have. Below that, a
/// map is refused for what it holds, not for the size of its file.
std::uintmax_t largestMapFile() {
    return stage::usableMemory() / loadPerByte;
}

/// Builds the tree as the library's own parse does, but leaves out what nests deeper than any recursion over the tree
/// may go: nothing reads that deep, and so every tree can be taken apart without taking memory. A value left out of an
/// object reads as null.
class ShallowTree : public nlohmann::detail::json_sax_dom_parser<Json> {
    using Builder = json_sax_dom_parser;

public:
    explicit ShallowTree(Json& tree) : Builder(tree, false) {}

    bool null() { return isTooDeep() || Builder::null(); }
    bool boolean(bool value) { return isTooDeep() || Builder::boolean(value); }
    bool number_integer(number_integer_t value) { return isTooDeep() || Builder::number_integer(value); }
    bool number_unsigned(number_unsigned_t value) { return isTooDeep() || Builder::number_unsigned(value); }
    bool number_float(number_float_t value, const string_t& text) {
        return isTooDeep() || Builder::number_float(value, text);
    }
    bool string(string_t& value) { return isTooDeep() || Builder::string(value); }
    bool binary(binary_t& value) { return isTooDeep() || Builder::binary(value); }
    bool key(string_t& value) { return isTooDeep() || Builder::key(value); }
    bool start_object(std::size_t count) { return ++depth > maxNesting || Builder::start_object(count); }
    bool start_array(std::size_t count) { return ++depth > maxNesting || Builder::start_array(count); }
    bool end_object() { return depth-- > maxNesting || Builder::end_object(); }
    bool end_array() { return depth-- > maxNesting || Builder::end_array(); }

private:
    bool isTooDeep() const { return depth > maxNesting; }

    int depth = 0;
};

/// Gives a map's tree, or leaves it null where the text is no JSON.
void parse(const std::string& text, Json& tree) {
    ShallowTree builder(tree);
    if (!Json::sax_parse(text, &builder) || builder.is_errored()) {
        takeApart(tree);
        tree = nullptr;
    }
}

std::string readFile(const std::string& path, const std::filesystem::path& baseFolder) {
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
    return std::move(*whole.text);
}

File getJson(const std::string& path, const std::filesystem::path& baseFolder) {
    File file;
    const std::string text = readFile(path, baseFolder);
    file.size = text.size();
    parse(text, file.tree);
    if (!file.tree.is_object())
        throw Error("Failed to parse JSON data of map '" + path + "'");
    return file;
}

File getScript(const std::string& path, const std::filesystem::path& baseFolder) {
    const auto failure = [&] { return "Failed to load the script data of map '" + path + "'"; };
    return within(failure, [&] {
        File file;
        const std::string text = readFile(path, baseFolder);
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
    takeApart(tree);
}

void takeApart(Json& tree) noexcept {
    if (auto* list = tree.get_ptr<Json::array_t*>())
        for (Json& branch : *list)
            takeApart(branch);
    else if (auto* object = tree.get_ptr<Json::object_t*>())
        for (auto& [key, branch] : *object)
            takeApart(branch);
    tree.clear();
}

File get(const std::string& path, const std::filesystem::path& baseFolder) {
    const std::size_t dot = path.rfind('.');
    const std::string extension = dot == std::string::npos ? "[no extension]" : path.substr(dot);
    if (extension == ".json")
        return getJson(path, baseFolder);
    if (extension == ".lua")
        return getScript(path, baseFolder);
    throw Error("Unsupported file extension " + extension + ".");
}

} // namespace quorl::data
