/*
 * Edits the parsed map in place before it is read: a background colour given as a list of channels
 * becomes "#" text, and an object whose shape is "ellipse" gets the flag that the reader looks
 * for.
 */
#include "Quorl/quorl_core/load/preprocessor.hpp"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

namespace quorl::preprocessor {
namespace {

using Json = nlohmann::json;

/// Whatever has another shape is passed by: the reader reports it.
template <class Visit>
void forEachObjectIn(Json& owner, const char* key, const Visit& visit) {
    const auto list = owner.find(key);
    if (list == owner.end() || !list->is_array())
        return;
    for (Json& element : *list)
        if (element.is_object())
            visit(element);
}

void rewriteColor(Json& color) {
    constexpr std::size_t channels = 3;
    if (!color.is_array() || color.size() < channels)
        return;
    std::string text = "#";
    // A channel out of range adds no digits, so 255, 300, 0 gives "#ff00", which the reader
    // refuses for its length.
    for (std::size_t i = 0; i < channels; ++i)
        if (color[i].is_number() && color[i] >= 0 && color[i] <= 255)
            text += fmt::format("{:02x}", color[i].get<int>());
    color = text;
}

} // namespace

void process(Json& map) {
    if (map.contains("backgroundcolor"))
        rewriteColor(map["backgroundcolor"]);
    forEachObjectIn(map, "layers", [](Json& layer) {
        forEachObjectIn(layer, "objects", [](Json& object) {
            if (object.contains("shape") && object["shape"] == "ellipse")
                object["ellipse"] = true;
        });
    });
}

} // namespace quorl::preprocessor
