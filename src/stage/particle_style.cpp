/*
 * Reads a particle style from a JSON description. The text is parsed without exceptions and must
 * hold the two required keys; then each entry goes through one dispatcher, whose helpers check
 * type, length and range and throw on a mismatch. The reader turns what they throw into an
 * AssetError that names the file and the key. A key that is absent leaves its field as the style
 * was constructed.
 */
#include "stage/emitter.hpp"
#include "stage/stage.hpp"

#include <nlohmann/json.hpp>

namespace stage {
namespace {

using nlohmann::json;
constexpr double largestNumber = 10000;

double number(const json& value, double least = -largestNumber, double most = largestNumber) {
    // Both bounds are allowed values, and the type is tested first because the library also
    // compares values of unlike types.
    if (!value.is_number() || value < least || value > most)
        throw std::invalid_argument("expected a number from " + json(least).dump() + " to " + json(most).dump());
    return value;
}

const json& list(const json& value, std::size_t length = 0) {
    if (!value.is_array() || value.empty() || (length != 0 && value.size() != length))
        throw std::invalid_argument(length ? "expected a list of " + std::to_string(length) : "expected a list");
    return value;
}

Point point(const json& value) {
    // Braces evaluate from left to right, so the length is checked before the second item is read.
    return {number(list(value, 2)[0]), number(value[1])};
}

ParticleStyle::Range range(const json& value, double least = -largestNumber) {
    const double from = number(list(value, 2)[0], least);
    // The lower end is the least that the upper may be: [5, 5] passes and [5, 3] throws.
    return {from, number(value[1], from)};
}

Color color(const json& value) {
    // Throws the library's own type error where the value is no string.
    const std::string text = value;
    if (text.size() != 7 || text[0] != '#' || text.find_first_not_of("0123456789abcdefABCDEF", 1) != text.npos)
        throw std::invalid_argument("expected a colour such as \"#ffd040\"");
    // Six hex digits fit an int: "#ffd040" splits into 255, 208 and 64.
    const int rgb = std::stoi(text.substr(1), nullptr, 16);
    return Color::bytes(rgb >> 16, rgb >> 8 & 255, rgb & 255);
}

ImageSheet sheet(Stage& stage, const json& image, const json& frames) {
    std::vector<PixelRect> rects;
    for (const json& frame : list(frames)) {
        // Offsets may be 0, but a width or height must be at least 1. A fraction is cut off, so
        // 12.9 becomes 12.
        const auto part = [&](int i, int least) { return static_cast<int>(number(list(frame, 4)[i], least)); };
        rects.push_back({part(0, 0), part(1, 0), part(2, 1), part(3, 1)});
    }
    return {stage, image.get<std::string>(), std::move(rects)};
}

// A known "blend" key with any other value falls through to the final throw. "image" and "frames"
// pass without effect, since the sheet needs both and is built by the caller.
void readKey(ParticleStyle& style, const std::string& key, const json& value) {
    if (key == "rate")
        style.rate = number(value, 0, 1000);
    else if (key == "lifespan")
        style.lifespan = range(value, 1);
    else if (key == "spread")
        style.spread = point(value);
    else if (key == "angle")
        style.angle = range(value);
    else if (key == "speed")
        style.speed = range(value);
    else if (key == "gravity")
        style.gravity = point(value);
    else if (key == "size")
        style.size = range(value, 0);
    else if (key == "endScale")
        style.endScale = number(value, 0);
    else if (key == "endAlpha")
        style.endAlpha = number(value, 0, 1);
    else if (key == "colors") {
        style.colors.clear();
        for (const json& entry : list(value))
            style.colors.push_back(color(entry));
    } else if (key == "blend" && (value == "normal" || value == "add"))
        style.blend = value == "add" ? BlendMode::add : BlendMode::normal;
    else if (key != "image" && key != "frames")
        throw std::invalid_argument("unknown key or value");
}

} // namespace

ParticleStyle ParticleStyle::read(Stage& stage, std::string_view file) {
    // Malformed text gives a discarded value instead of an exception, and the object test below
    // turns it down.
    const json description = json::parse(stage.resources.readText(file), nullptr, false);
    if (!description.is_object() || !description.contains("rate") || !description.contains("lifespan"))
        throw AssetError(std::string(file), R"(not a particle description: expected JSON with "rate" and "lifespan")");

    ParticleStyle style;
    for (const auto& [key, value] : description.items()) {
        try {
            readKey(style, key, value);
            if (key == "image")
                style.frames = sheet(stage, value, description.at("frames"));
        } catch (const std::exception& error) {
            throw AssetError(std::string(file), '"' + key + "\": " + error.what());
        }
    }
    return style;
}

} // namespace stage
