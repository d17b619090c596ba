/*
 * Reads a command line by moving one view, `left`, past whatever has been taken. `left` is trimmed
 * at both ends after each read, so it is empty exactly when only blanks remain. It points into the
 * caller's text, which must outlive the object.
 */
#include "drive/arguments.hpp"

#include <fmt/core.h>

#include <charconv>
#include <stdexcept>
#include <utility>

namespace drive {
namespace {

constexpr std::string_view blanks = " \t\r";

// For blanks alone the first search gives npos, which `min` cuts to the text's size; the second
// also gives npos, whose + 1 wraps to 0, so the result is empty.
std::string_view trimmed(std::string_view text) {
    text.remove_prefix(std::min(text.find_first_not_of(blanks), text.size()));
    return text.substr(0, text.find_last_not_of(blanks) + 1);
}

template <class Number>
Number parse(std::string_view word, Number least, std::string_view expected) {
    Number value{};
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // For "1.5" as a whole number, reading stops at the point and `end` falls short of the word.
    // `from_chars` accepts "nan", which no comparison with `least` would catch.
    if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(value) || value < least)
        throw std::invalid_argument(fmt::format("expected {}, not '{}'", expected, word));
    return value;
}

} // namespace

Arguments::Arguments(std::string_view line) : left(trimmed(line)) {}

std::string_view Arguments::word() {
    const std::string_view first = left.substr(0, left.find_first_of(blanks));
    left = trimmed(left.substr(first.size()));
    return first;
}

std::string Arguments::rest() {
    if (left.empty())
        throw std::invalid_argument("expected a name");
    return std::string(std::exchange(left, {}));
}

int Arguments::count() {
    const int value = parse(word(), 0, "a whole number from 0 up");
    none();
    return value;
}

stage::Point Arguments::point() {
    const auto coordinate = [this] { return parse(word(), -stage::Bounds::infinite, "a coordinate"); };
    // Braces evaluate from left to right, so the first word is x; parentheses would not promise
    // that.
    const stage::Point place{coordinate(), coordinate()};
    none();
    return place;
}

void Arguments::none() const {
    if (!left.empty())
        throw std::invalid_argument(fmt::format("unexpected '{}'", left));
}

} // namespace drive
