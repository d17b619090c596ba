/*
 * Works out arithmetic in one pass from left to right, without building a tree. Each level of
 * precedence is a method that calls the next tighter one: comparison, sum, product, factor. They
 * share `rest`, the text not yet read. Text that is no arithmetic only clears `valid`, and parsing
 * carries on with harmless values, because the caller may want it as a plain word; errors are
 * thrown for a bad divisor, deep nesting and numbers that are too large.
 */
#include "bake/picture/expression.hpp"

#include "bake/limits.hpp"
#include "bake/picture/canvas.hpp"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

namespace bake {
namespace {

/// Works in 64 bits, and stops any step whose result lies past the largest number: an int holds the product of two
/// such numbers no more than it holds their square.
class Parser {
public:
    explicit Parser(std::string_view text) : rest(text) {}

    std::optional<int> whole() {
        const std::int64_t value = comparison();
        // This test comes before the one for size, so a word that merely starts with a huge number
        // is no arithmetic rather than an error.
        if (!valid || !rest.empty())
            return std::nullopt;
        if (beyond)
            limits::refuse("the number", *beyond);
        return static_cast<int>(value);
    }

private:
    using Number = std::int64_t;

    bool take(std::string_view token) {
        const bool found = rest.starts_with(token);
        rest.remove_prefix(found ? token.size() : 0);
        return found;
    }

    /// The value, or 0 if it is too large: the first that was is reported once the text proves to be arithmetic.
    Number bounded(Number value, std::string_view written = {}) {
        const bool past = value < -limits::largestNumber || value > limits::largestNumber;
        if (past && !beyond)
            beyond = written.empty() ? std::to_string(value) : std::string(written);
        return past ? 0 : value;
    }

    // Gives 1 or 0 if there is a comparison. Only one is read per level, so "1<2<3" leaves "<3"
    // over and is no arithmetic, while "(1<2)<3" is.
    Number comparison() {
        const Number left = sum();
        if (take("<"))
            return left < sum();
        if (take(">"))
            return left > sum();
        if (take("!="))
            return left != sum();
        return take("=") ? left == sum() : left;
    }

    Number sum() {
        for (Number value = product();;) {
            if (take("+"))
                value = bounded(value + product());
            else if (take("-"))
                value = bounded(value - product());
            else
                return value;
        }
    }

    Number product() {
        for (Number value = factor();;) {
            if (take("*"))
                value = bounded(value * factor());
            else if (take("/"))
                value /= positive(factor());
            else if (take("%"))
                value = wrap(static_cast<int>(value), static_cast<int>(positive(factor())));
            else
                return value;
        }
    }

    Number positive(Number value) const {
        // After a failure, the 0 may only be a placeholder. A word such as "img/x" gets here with
        // `valid` cleared and must not be reported as a division by 0; it divides by 1 and goes
        // on.
        if (valid && !beyond && value <= 0)
            throw std::runtime_error("a divisor or a count must be above 0");
        return std::max<Number>(value, 1);
    }

    Number factor() {
        // Parentheses, calls and minus signs all recurse through here, so this one count bounds
        // the stack. A long flat sum does not add to it.
        if (++depth > limits::deepest)
            throw std::runtime_error(fmt::format("the arithmetic nests deeper than {}", limits::deepest));
        const Number value = unnested();
        --depth;
        return value;
    }

    Number unnested() {
        if (take("-"))
            return -factor();
        // An empty name is a plain pair of parentheses. Letters without one behind them fall
        // through to the number below and fail there.
        if (const auto open = rest.find_first_not_of("abcdefghijklmnopqrstuvwxyz");
            open != std::string_view::npos && rest[open] == '(') {
            const std::string_view name = rest.substr(0, open);
            rest.remove_prefix(open + 1);
            // Braces make a list of this one value, where parentheses would make that many zeros.
            std::vector<Number> values{comparison()};
            while (take(","))
                values.push_back(comparison());
            valid = take(")") && valid;
            return bounded(call(name, values));
        }
        Number value = 0;
        const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
        // A literal too long for 64 bits leaves `value` untouched, so the largest value stands in
        // for it and makes bounded() note the digits as written.
        const bool huge = error == std::errc::result_out_of_range;
        valid = valid && (error == std::errc{} || huge);
        const std::string_view written = rest.substr(0, end - rest.data());
        rest.remove_prefix(written.size());
        return bounded(huge ? std::numeric_limits<Number>::max() : value, written);
    }

    Number call(std::string_view name, const std::vector<Number>& values) {
        const Number first = values.front();
        const Number last = values.back();
        const int count = static_cast<int>(values.size());
        if (count == 1 && (name.empty() || name == "abs"))
            return name.empty() ? first : std::abs(first);
        if (count == 2 && (name == "sin" || name == "cos")) {
            // The nudge keeps exact halves, such as sin 30, from rounding by the library's last bit.
            constexpr double nudge = 1 + 1e-9;
            const Number degrees = name == "cos" ? first + 90 : first;
            // Halves round away from zero: sin(30,5) is 2.5 and gives 3.
            return std::lround(std::sin(static_cast<double>(degrees) * std::numbers::pi / 180) *
                               static_cast<double>(last) * nudge);
        }
        if (count == 2 && name == "rand")
            return noise(static_cast<int>(first), static_cast<int>(positive(last)));
        if (name == "min" || name == "max")
            return name == "min" ? std::ranges::min(values) : std::ranges::max(values);
        if (count > 1 && name == "pick")
            return values[1 + wrap(static_cast<int>(first), count - 1)];
        // An unknown name or a wrong number of values makes the text an ordinary word, not an
        // error.
        valid = false;
        return 0;
    }

    std::string_view rest;
    bool valid = true;
    // The first number that was too large, as text for the message.
    std::optional<std::string> beyond;
    int depth = 0;
};

} // namespace

std::optional<int> evaluate(std::string_view text) {
    return Parser(text).whole();
}

int noise(int seed, int count) {
    // Unsigned arithmetic may wrap, where signed overflow would be undefined. `count` must be
    // above 0, as it divides below.
    auto bits = static_cast<std::uint32_t>(seed) + 0x9e3779b9U;
    bits = (bits ^ bits >> 16) * 0x85ebca6bU;
    bits = (bits ^ bits >> 13) * 0xc2b2ae35U;
    return static_cast<int>((bits ^ bits >> 16) % static_cast<std::uint32_t>(count));
}

} // namespace bake
