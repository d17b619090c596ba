/*
 * Reads typed values out of JSON objects and raises an error for what has the wrong type or range.
 * The getters of `Fields` look up their key with `find`, use a fallback only where the key is
 * absent, and otherwise report through `fail`. `readProperties` accepts both forms of a property
 * collection and reduces each value to text.
 */
#include "Quorl/quorl_core/load/fields.hpp"

#include <fmt/core.h>

namespace quorl {
namespace {

using Json = nlohmann::json;

/// Beyond this a coordinate no longer has whole-pixel precision in anything that draws it.
constexpr double maxCoordinate = 1e9;

// The reference points into `value`, which must therefore outlive it.
const Json::object_t& asObject(const Json& value) {
    if (!value.is_object())
        throw Error("an object is expected");
    return value.get_ref<const Json::object_t&>();
}

// A missing value arrives as a null pointer and ends in the error below, as do lists and objects.
RawProperty readProperty(std::string_view key, const Json* value) {
    if (value && value->is_string())
        return {std::string(key), value->get<std::string>()};
    if (value && value->is_boolean())
        return {std::string(key), value->get<bool>() ? "true" : "false"};
    if (value && value->is_number())
        return {std::string(key), fmt::format("{}", value->get<double>())};
    throw Error(fmt::format("property \"{}\" must be a text, a number or a boolean", key));
}

} // namespace

std::optional<std::int64_t> wholeNumber(const Json& value, std::int64_t min, std::int64_t max) {
    if (!value.is_number())
        return std::nullopt;
    const auto number = value.get<double>();
    // Written as a negation so that NaN is refused too. The range is tested before the cast, which
    // is undefined for a double that the integer cannot hold.
    if (!(number >= static_cast<double>(min) && number <= static_cast<double>(max)))
        return std::nullopt;
    const auto whole = static_cast<std::int64_t>(number);
    // 3.0 comes back as 3, while 3.5 is cut to 3, differs from the original and gives nothing.
    return static_cast<double>(whole) == number ? std::optional(whole) : std::nullopt;
}

RawProperties readProperties(const Json& properties) {
    RawProperties read;
    read.reserve(properties.size());
    if (properties.is_array()) {
        // Each element read adds one entry, so `read.size() + 1` is the number of the current one,
        // from 1, for error messages.
        for (const Json& element : properties)
            within(inNumbered("property", read.size() + 1), [&] {
                const Fields record(element);
                read.push_back(readProperty(record.text("name"), record.find("value")));
            });
    } else if (properties.is_object()) {
        // In this form the properties come in the order of their keys, since the library keeps
        // objects sorted.
        for (const auto& [key, value] : asObject(properties))
            read.push_back(readProperty(key, &value));
    } else {
        throw Error("\"properties\" must be an object or a list");
    }
    return read;
}

Fields::Fields(const Json& object) : object(asObject(object)) {}

// A key whose value is null counts as absent, so the getters treat both alike.
const Json* Fields::find(std::string_view key) const {
    const auto found = object.find(key);
    return found == object.end() || found->second.is_null() ? nullptr : &found->second;
}

double Fields::number(std::string_view key, std::optional<double> fallback) const {
    const Json* value = find(key);
    if (!value && fallback)
        return *fallback;
    // The negated comparison also catches NaN. The fallback above is returned without this check.
    if (!value || !value->is_number() || !(std::abs(value->get<double>()) <= maxCoordinate))
        fail(key, fmt::format("a number from {0:.0f} to {1:.0f}", -maxCoordinate, maxCoordinate));
    return value->get<double>();
}

// A value that is present but unfit never gives way to the fallback: with a range of 0 to 10 and a
// fallback of 5, 11 is an error and only an absent key gives 5.
std::int64_t Fields::whole(std::string_view key, std::int64_t min, std::int64_t max,
                           std::optional<std::int64_t> fallback) const {
    const Json* value = find(key);
    const auto number = value ? wholeNumber(*value, min, max) : fallback;
    if (!number)
        fail(key, fmt::format("a whole number from {} to {}", min, max));
    return *number;
}

bool Fields::flag(std::string_view key, bool fallback) const {
    const Json* value = find(key);
    if (value && !value->is_boolean())
        fail(key, "true or false");
    return value ? value->get<bool>() : fallback;
}

// The view points into the JSON tree, or to the caller's fallback, and is valid only as long as
// that text.
std::string_view Fields::text(std::string_view key, std::optional<std::string_view> fallback) const {
    const Json* value = find(key);
    if (!value && fallback)
        return *fallback;
    if (!value || !value->is_string())
        fail(key, "a text");
    return value->get_ref<const std::string&>();
}

const Json::array_t& Fields::list(std::string_view key) const {
    const Json* value = find(key);
    if (!value || !value->is_array())
        fail(key, "a list");
    return value->get_ref<const Json::array_t&>();
}

RawProperties Fields::properties() const {
    const Json* value = find("properties");
    return value ? readProperties(*value) : RawProperties();
}

// Looks the key up again to tell a wrong value from a missing one. The getters rely on this never
// returning, as they go on to dereference what they found.
void Fields::fail(std::string_view key, std::string_view expected) const {
    throw Error(find(key) ? fmt::format("\"{}\" must be {}", key, expected) : fmt::format("\"{}\" is missing", key));
}

} // namespace quorl
