/*
 * Turns the words of one statement into typed values. The constructor copies the words and fills
 * in variables before anything is read; the readers then move the shared cursor `next` forward
 * through word(). The numeric readers build on each other, each adding a narrower check. finish()
 * refuses whatever is still unread, so it belongs after the last reader.
 */
#include "bake/picture/arguments.hpp"

#include "bake/limits.hpp"
#include "bake/picture/expression.hpp"

#include <fmt/core.h>

#include <cctype>

namespace bake {
namespace {

/// Fills in $name and ${name}. A dollar sign before anything else stands for itself.
std::string substitute(std::string text, const Variables& variables) {
    const auto isLetter = [&](std::size_t at) { return std::isalpha(static_cast<unsigned char>(text[at])) != 0; };
    for (auto at = text.find('$'); at != std::string::npos; at = text.find('$', at)) {
        // At a trailing dollar sign this index equals the size, where std::string yields a null
        // character: that is no letter, so the sign stays.
        const bool braced = text[at + 1] == '{';
        const auto start = at + 1 + braced;
        if (!isLetter(start)) {
            ++at;
            continue;
        }
        auto end = start;
        while (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_')
            ++end;
        const std::string name = text.substr(start, end - start);
        const auto found = variables.find(name);
        if (found == variables.end())
            throw std::runtime_error(fmt::format("unknown variable '{}'", name));
        text.replace(at, end + braced - at, found->second);
        // The search resumes behind the inserted value, so a dollar sign inside it is not filled
        // in again and a value naming its own variable cannot loop. In "a${n}b" with n = 12, four
        // characters are replaced, giving "a12b", and the search goes on at index 3.
        at += found->second.size();
        if (text.size() > limits::longestWord)
            throw std::runtime_error(fmt::format("a word grows longer than {} characters", limits::longestWord));
    }
    return text;
}

} // namespace

Arguments::Arguments(const Statement& statement, const Variables& variables, const Palette& palette)
    : palette(palette), words(statement.words) {
    for (Word& word : words)
        word.text = substitute(word.text, variables);
}

bool Arguments::atNumber() const {
    // Asks whether there is a result, not what it is, so a word worth 0 counts as a number.
    // Nothing is consumed.
    return !atEnd() && !words[next].quoted && evaluate(words[next].text);
}

bool Arguments::take(std::string_view keyword) {
    const bool found = !atEnd() && !words[next].quoted && words[next].text == keyword;
    next += found;
    return found;
}

void Arguments::finish() const {
    if (!atEnd())
        throw std::runtime_error(fmt::format("unexpected '{}'", words[next].text));
}

std::string Arguments::word() {
    if (atEnd())
        throw std::runtime_error(fmt::format("expected more after '{}'", words.back().text));
    return words[next++].text;
}

std::string Arguments::value() {
    return atNumber() ? std::to_string(number()) : word();
}

int Arguments::number() {
    const std::string text = word();
    const auto result = evaluate(text);
    if (!result)
        throw std::runtime_error(fmt::format("expected a number, not '{}'", text));
    return *result;
}

int Arguments::positive() {
    const int result = number();
    if (result <= 0)
        throw std::runtime_error(fmt::format("expected a number above 0, not {}", result));
    return result;
}

int Arguments::side() {
    const int result = positive();
    if (result > limits::largestSide)
        throw std::runtime_error(
            fmt::format("{} is larger than a picture can be: at most {} on a side", result, limits::largestSide));
    return result;
}

Point Arguments::point() {
    // Items in braces are evaluated from left to right, which is what makes the first word x and
    // the second y.
    return {number(), number()};
}

Size Arguments::size() {
    return {side(), side()};
}

Box Arguments::box() {
    return {number(), number(), number(), number()};
}

Colour Arguments::colour() {
    const std::string text = word();
    if (text.size() != 1)
        throw std::runtime_error(fmt::format("expected a colour, not '{}'", text));
    return palette[text[0]];
}

std::vector<Colour> Arguments::ramp() {
    return palette.ramp(word());
}

} // namespace bake
