#include "bake/picture/expression.hpp"

#include "bake/picture/canvas.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <vector>

namespace bake {
namespace {

class Parser {
public:
    explicit Parser(std::string_view text) : rest(text) {}

    std::optional<int> whole() {
        const int value = comparison();
        return valid && rest.empty() ? std::optional(value) : std::nullopt;
    }

private:
    bool take(std::string_view token) {
        const bool found = rest.starts_with(token);
        rest.remove_prefix(found ? token.size() : 0);
        return found;
    }

    int comparison() {
        const int left = sum();
        if (take("<"))
            return left < sum();
        if (take(">"))
            return left > sum();
        if (take("!="))
            return left != sum();
        return take("=") ? left == sum() : left;
    }

    int sum() {
        for (int value = product();;) {
            if (take("+"))
                value += product();
            else if (take("-"))
                value -= product();
            else
                return value;
        }
    }

    int product() {
        for (int value = factor();;) {
            if (take("*"))
                value *= factor();
            else if (take("/"))
                value /= positive(factor());
            else if (take("%"))
                value = wrap(value, positive(factor()));
            else
                return value;
        }
    }

    int positive(int value) const {
        if (valid && value <= 0)
            throw std::runtime_error("a divisor or a count must be above 0");
        return std::max(value, 1);
    }

    int factor() {
        if (take("-"))
            return -factor();
        if (const auto open = rest.find_first_not_of("abcdefghijklmnopqrstuvwxyz");
            open != std::string_view::npos && rest[open] == '(') {
            const std::string_view name = rest.substr(0, open);
            rest.remove_prefix(open + 1);
            std::vector<int> values{comparison()};
            while (take(","))
                values.push_back(comparison());
            valid = take(")") && valid;
            return call(name, values);
        }
        int value = 0;
        const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
        valid = valid && error == std::errc{};
        rest.remove_prefix(end - rest.data());
        return value;
    }

    int call(std::string_view name, const std::vector<int>& values) {
        const int first = values.front();
        const int last = values.back();
        const int count = static_cast<int>(values.size());
        if (count == 1 && (name.empty() || name == "abs"))
            return name.empty() ? first : std::abs(first);
        if (count == 2 && (name == "sin" || name == "cos")) {
            // The nudge keeps exact halves, such as sin 30, from rounding by the library's last bit.
            constexpr double nudge = 1 + 1e-9;
            const int degrees = name == "cos" ? first + 90 : first;
            return static_cast<int>(std::lround(std::sin(degrees * std::numbers::pi / 180) * last * nudge));
        }
        if (count == 2 && name == "rand")
            return noise(first, positive(last));
        if (name == "min" || name == "max")
            return name == "min" ? std::ranges::min(values) : std::ranges::max(values);
        if (count > 1 && name == "pick")
            return values[1 + wrap(first, count - 1)];
        valid = false;
        return 0;
    }

    std::string_view rest;
    bool valid = true;
};

} // namespace

std::optional<int> evaluate(std::string_view text) {
    return Parser(text).whole();
}

int noise(int seed, int count) {
    auto bits = static_cast<std::uint32_t>(seed) + 0x9e3779b9U;
    bits = (bits ^ bits >> 16) * 0x85ebca6bU;
    bits = (bits ^ bits >> 13) * 0xc2b2ae35U;
    return static_cast<int>((bits ^ bits >> 16) % static_cast<std::uint32_t>(count));
}

} // namespace bake
