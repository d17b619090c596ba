/*
 * Sorts raw properties into the sections of a record, then writes a section into a target table.
 * getProperties() strips each key from the front in a fixed order: the dot mark, then the body
 * number, then the section word. What is left is the key that the converted value is stored under.
 * addProperties() later decides for each key, by the settings and the marks kept in the record,
 * whether its dots lead through setProperty() into nested tables.
 */
#include "Quorl/quorl_core/misc/properties.hpp"

#include "Quorl/quorl_core/misc/error.hpp"

#include <algorithm>

namespace quorl {
namespace {

bool strip(std::string_view& key, std::string_view prefix) {
    if (!key.starts_with(prefix))
        return false;
    key.remove_prefix(prefix.size());
    return true;
}

/// Takes `word` and a colon off the front of `key`.
bool stripWord(std::string_view& key, std::string_view word) {
    // Works on a copy, so that a word without its colon leaves `key` whole: "animal:x" does not
    // lose its "anim".
    std::string_view rest = key;
    if (!strip(rest, word) || !strip(rest, ":"))
        return false;
    key = rest;
    return true;
}

/// Takes "physics:" or "physics2:" off the front of `key` and gives the body's number.
std::optional<double> stripBodyNumber(std::string_view& key) {
    std::string_view rest = key;
    if (!strip(rest, "physics"))
        return std::nullopt;
    const std::string_view digits = rest.substr(0, rest.find_first_not_of("0123456789"));
    // `digits` is the front of `rest` itself, so this really asks for the colon after it.
    // "physicsMode" fails here and stays an ordinary key.
    if (!stripWord(rest, digits))
        return std::nullopt;
    key = rest;
    // No number means body 1, the same as "physics1:". Number 0 lands among the further bodies,
    // where the count from 2 upwards never picks it up.
    return digits.empty() ? 1 : toNumber(digits).value_or(0);
}

// Without a layer kind, a key with no section word belongs to the object, and "self:" is optional.
// With the kind "tiles", "tiles:alpha" goes to the contents, while "alpha" and "layer:alpha" both
// go to the layer.
Table& stripSection(std::string_view& key, PropertyRecord& record, std::string_view layerKind) {
    if (stripWord(key, "props"))
        return record.props;
    if (stripWord(key, "anim"))
        return record.anim;
    if (layerKind.empty()) {
        stripWord(key, "self");
        return record.object;
    }
    if (stripWord(key, layerKind))
        return record.object;
    stripWord(key, "layer");
    return record.layer;
}

bool isKeyCharacter(char c) {
    constexpr std::string_view marks = "_-+\"'!@#$^&*()";
    return isLetter(c) || isDigit(c) || marks.find(c) != marks.npos;
}

/// The runs of key characters before each dot and at the end. Empty for a key that does not lead into a table.
std::vector<std::string_view> splitAtDots(std::string_view key) {
    std::vector<std::string_view> parts;
    if (key.empty() || !isKeyCharacter(key.back()))
        return parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i < key.size(); ++i) {
        // A dot with nothing before it adds no part, so "a..b" gives "a" and "b".
        if (key[i] == '.' && i > start)
            parts.push_back(key.substr(start, i - start));
        if (!isKeyCharacter(key[i]))
            start = i + 1;
    }
    // A key without dots yields an empty list, not a list of one; setProperty() then uses the key
    // as it stands.
    if (!parts.empty())
        parts.push_back(key.substr(start));
    return parts;
}

} // namespace

Properties::Properties(const Settings& settings, Expression::Print print)
    : expression(std::move(print)), escapedPrefixMethods(settings.escapedPrefixMethods), settings(settings) {}

PropertyRecord Properties::getProperties(const RawProperties& properties, std::string_view layerKind) const {
    PropertyRecord record{.physics = {Table()}};
    std::map<double, Table> furtherBodies;
    for (const RawProperty& property : properties) {
        std::string_view key = property.key;
        auto* marked = strip(key, "!noDot!") ? &record.options.nodot
                       : strip(key, "!dot!") ? &record.options.usedot
                                             : nullptr;
        if (marked && settings.spaceAfterEscapedPrefix && !key.empty())
            key.remove_prefix(1);
        const std::optional<double> body = stripBodyNumber(key);
        Table& section = !body       ? stripSection(key, record, layerKind)
                         : body == 1 ? record.physics[0]
                                     : furtherBodies[*body];

        Value value = within(inNamed("property", property.key), [&] {
            // Each dot can open a further table in setProperty(), so this bounds the depth.
            if (std::count(key.begin(), key.end(), '.') > maxNesting)
                throw Error("its key has too many dots");
            return stringToValue(property.text);
        });
        // This key is a switch and not a body parameter, so it never enters the table. A value
        // that is not a boolean is ignored.
        if (body == 1 && key == "enabled") {
            if (value.boolean().has_value())
                record.options.physicsExistent = value.boolean();
            continue;
        }
        // Remembered without its prefixes, because addProperties() looks up the bare keys of a
        // section: "!dot!props:a.b" is kept as "a.b".
        if (marked)
            marked->emplace(key);
        section.set(std::string(key), std::move(value));
    }
    // The map goes in ascending order, and each body added raises the number expected next. Of
    // bodies 2, 3 and 5, the last is left out, because 4 was expected.
    for (const auto& [number, parameters] : furtherBodies)
        if (number == record.physicsBodyCount() + 1)
            record.physics.push_back(parameters);
    return record;
}

void Properties::addProperties(const PropertyRecord& record, Table PropertyRecord::*section, Table& target) const {
    const auto followsDots = [&](const Table::Entries::value_type& entry) {
        // getProperties() stores section keys as strings, which is what makes this dereference
        // valid.
        const std::string& key = *entry.first.text();
        // "!noDot!" wins over both the setting and "!dot!", while "!dot!" works even with the
        // setting off.
        return key.find('.') != key.npos && (settings.dotImpliesTable || record.options.usedot.contains(key)) &&
               !record.options.nodot.contains(key);
    };
    const Table::Entries& entries = (record.*section).entries();
    // The common case by far, and for thousands of objects in a level: the section can be shared as it is.
    if (target.empty() && std::none_of(entries.begin(), entries.end(), followsDots)) {
        target = record.*section;
        return;
    }
    for (const auto& entry : entries) {
        if (followsDots(entry))
            setProperty(target, *entry.first.text(), entry.second);
        else
            target.set(entry.first, entry.second);
    }
}

void Properties::setProperty(Table& target, const std::string& key, const Value& value) const {
    const auto toKey = [this](std::string_view part) {
        Value converted = stringToValue(part);
        // A part is converted like a value, so a key need not be text. Where the result cannot
        // serve as a key, the part's own text does.
        return converted.isKey() ? converted : Value(std::string(part));
    };
    const std::vector<std::string_view> parts = splitAtDots(key);
    Table* table = &target;
    // Stops before the last part, which names the value itself: "a.b.c" opens `a`, then `b` inside
    // it, and stores under `c`.
    for (std::size_t i = 0; i + 1 < parts.size(); ++i)
        table = &table->subtable(toKey(parts[i]));
    table->set(parts.empty() ? Value(key) : toKey(parts.back()), value);
}

} // namespace quorl
