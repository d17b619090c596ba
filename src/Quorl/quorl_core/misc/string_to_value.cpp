/*
 * Turns the text of a property into a typed `Value`. `stringToValue` tries the readings in a fixed
 * order, and the first that fits wins: boolean, number, prefixed text, quoted text, plain text.
 * For a prefix, `convertPrefixed` splits off the word between the marks and hands the rest to the
 * reader for that word; an unknown word gives an empty optional, and the text goes on to the later
 * readings.
 */
#include "Quorl/quorl_core/external/valuelist.hpp"
#include "Quorl/quorl_core/misc/error.hpp"
#include "Quorl/quorl_core/misc/properties.hpp"

#include <nlohmann/json.hpp>

namespace quorl {
namespace {

Value fromJson(const nlohmann::json& json, int depth) {
    if (json.is_boolean())
        return json.get<bool>();
    if (json.is_number())
        return json.get<double>();
    if (json.is_string())
        return json.get<std::string>();
    if (!json.is_structured())
        return {};
    // The outermost array or object has depth 0, so 64 levels pass and the 65th throws.
    if (depth == maxNesting)
        throw Error("its JSON nests too deeply");
    Table table;
    int position = 0;
    // The position rises for a null as well, though storing nothing adds no key: [5,null,7] gives
    // the keys 1 and 3, and a `length()` of 1.
    for (auto element = json.begin(); element != json.end(); ++element)
        table.set(json.is_array() ? Value(++position) : Value(element.key()), fromJson(*element, depth + 1));
    return table;
}

Table readTags(std::string_view text) {
    Table tags;
    for (std::size_t comma = text.find(','); comma != text.npos; comma = text.find(',')) {
        // This search cannot fail, since the comma itself is no blank.
        const std::size_t start = text.find_first_not_of(blanks);
        tags.set(std::string(text.substr(start, comma - start)), true);
        text.remove_prefix(comma + 1);
    }
    if (const std::size_t blank = text.find_last_of(blanks); blank != text.npos)
        text.remove_prefix(blank + 1);
    if (!text.empty())
        tags.set(std::string(text), true);
    return tags;
}

/// The place of the "!" that closes the prefix word: the first one that something other than "!" follows.
std::size_t findPrefixEnd(std::string_view text) {
    // In "!json![1]" the second "!" is at 5 and the next other character at 6, so the result is 5.
    // In "!!!x" it is 2, which leaves "!" as the word. With nothing behind the marks there is no
    // prefix.
    const std::size_t rest = text.starts_with('!') ? text.find_first_not_of('!', text.find('!', 1)) : text.npos;
    return rest == text.npos ? rest : rest - 1;
}

} // namespace

Value Properties::stringToValue(std::string_view text) const {
    if (text == "true" || text == "false")
        return text == "true";
    if (const auto number = toNumber(text))
        return *number;
    if (auto converted = convertPrefixed(text))
        return std::move(*converted);
    // The number test has already seen the quotes, so a quoted "5" stays a text. The size check
    // keeps a lone quote from counting as both ends.
    if (text.size() >= 2 && text.starts_with('"') && text.ends_with('"'))
        text = text.substr(1, text.size() - 2);
    return std::string(text);
}

std::optional<Value> Properties::convertPrefixed(std::string_view text) const {
    const std::size_t end = findPrefixEnd(text);
    if (end == text.npos)
        return std::nullopt;
    const std::string_view word = text.substr(1, end - 1);
    const std::string_view rest = text.substr(end + 1);
    // Parsing without exceptions gives a discarded value for malformed JSON, which `fromJson`
    // turns into nothing. That still counts as converted, so the raw text is not kept.
    if (word == "json")
        return fromJson(nlohmann::json::parse(rest, nullptr, false), 0);
    if (word == "!")
        return valuelist::read(rest);
    if (word == "math")
        return expression.solve(rest, *settings.mathVariables);
    if (word == "tags")
        return readTags(rest);
    // The built-in words are matched first, so a method registered under one of them is not
    // reached.
    if (const auto method = escapedPrefixMethods->find(word); method != escapedPrefixMethods->end())
        return method->second(rest);
    return std::nullopt;
}

} // namespace quorl
