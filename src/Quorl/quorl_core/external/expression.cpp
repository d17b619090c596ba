/*
 * Evaluates an expression in three passes: the text is cut into tokens, the shunting-yard pass
 * puts them into postfix order, and a stack machine computes the result. The passes exchange plain
 * values, so a token gets its role from a lookup of its text in the operator and function tables.
 * Only the last pass consults the variables.
 */
#include "Quorl/quorl_core/external/expression.hpp"

#include "Quorl/quorl_core/external/tokens.hpp"
#include "Quorl/quorl_core/misc/error.hpp"

#include <cmath>
#include <numbers>

namespace quorl {
namespace {

constexpr double degreesPerRadian = 180 / std::numbers::pi;

double operand(const Value& value) {
    // A text takes part as a number when it can be read as one.
    if (const auto number = value.text() ? toNumber(*value.text()) : value.number())
        return *number;
    throw Error("cannot do arithmetic on " + value.toString());
}

void checkTextLength(double length) {
    // Written as a negation so that NaN, which fails every ordering comparison, is refused too.
    if (!(length <= Expression::maxTextLength))
        throw Error("the expression makes a text of more than " + std::to_string(Expression::maxTextLength) +
                    " characters");
}

Value addOrJoin(const Value& left, const Value& right) {
    if (!left.text() && !right.text())
        return operand(left) + operand(right);
    const auto piece = [](const Value& value) {
        // A value that is not a text has to pass `operand`, so one without a number throws instead
        // of being joined by its printed form.
        return value.text() ? *value.text() : Value(operand(value)).toString();
    };
    std::string joined = piece(left) + piece(right);
    checkTextLength(static_cast<double>(joined.size()));
    return joined;
}

Value multiplyOrRepeat(const Value& left, const Value& right) {
    // Only a text on the left is repeated. With a number there, a text on the right must itself
    // read as a number.
    if (!left.text())
        return operand(left) * operand(right);
    // The count is rounded down: `ab * 2.7` gives a length of 2 * 2 and the text "abab". A
    // negative count gives an empty text. The length is checked before the text is built, so a
    // huge count takes no memory.
    const double length = std::floor(operand(right)) * static_cast<double>(left.text()->size());
    checkTextLength(length);
    std::string repeated;
    while (static_cast<double>(repeated.size()) < length)
        repeated += *left.text();
    return repeated;
}

template <class Map>
const typename Map::mapped_type* find(const Map& map, const Value& token) {
    const auto found = token.text() ? map.find(*token.text()) : map.end();
    return found == map.end() ? nullptr : &found->second;
}

// Decides whether an operator on the stack is applied before the one that follows. In `8-3-2` the
// first minus goes first, giving 3; in `2^3^2` the first `^` waits, giving 2^9 = 512. A
// parenthesis or function on the stack has no operator entry, arrives here as null and stops the
// move.
bool bindsBefore(const Expression::Operator* earlier, const Expression::Operator& later) {
    if (!earlier)
        return false;
    return earlier->precedence > later.precedence ||
           (earlier->precedence == later.precedence && later.associativity == Expression::Associativity::left);
}

Value pop(Expression::Tokens& stack) {
    if (stack.empty())
        throw Error("the expression lacks an operand");
    Value top = std::move(stack.back());
    stack.pop_back();
    return top;
}

} // namespace

Expression::Expression(Print print) : print(std::move(print)) {
    using enum Associativity;
    operators = {
        {"^", {4, right, [](const Value& a, const Value& b) { return std::pow(operand(a), operand(b)); }}},
        {"*", {3, left, multiplyOrRepeat}},
        {"/", {3, left, [](const Value& a, const Value& b) { return operand(a) / operand(b); }}},
        {"+", {2, left, addOrJoin}},
        {"-", {2, left, [](const Value& a, const Value& b) { return operand(a) - operand(b); }}},
    };
    functions = {
        {"neg", [](double x) { return -x; }},
        {"abs", [](double x) { return std::abs(x); }},
        {"ceil", [](double x) { return std::ceil(x); }},
        {"floor", [](double x) { return std::floor(x); }},
        {"round", [](double x) { return std::round(x); }},
        {"sqrt", [](double x) { return std::pow(x, 0.5); }},
        {"cbrt", [](double x) { return std::pow(x, 0.33333333333333); }},
        {"sin", [](double x) { return std::sin(x); }},
        {"cos", [](double x) { return std::cos(x); }},
        {"tan", [](double x) { return std::tan(x); }},
        {"asin", [](double x) { return std::asin(x); }},
        {"acos", [](double x) { return std::acos(x); }},
        {"atan", [](double x) { return std::atan(x); }},
        {"sinh", [](double x) { return std::sinh(x); }},
        {"cosh", [](double x) { return std::cosh(x); }},
        // The notation cannot pass a second operand.
        {"atan2", [](double x) { return std::atan2(x, 1); }},
        {"log", [](double x) { return std::log(x); }},
        {"log10", [](double x) { return std::log10(x); }},
        {"deg", [](double x) { return x * degreesPerRadian; }},
        {"rad", [](double x) { return x / degreesPerRadian; }},
    };
}

Value Expression::solve(std::string_view text, const Table& variables) const {
    return solvePostfix(shuntingYard(tokenize(text)), variables);
}

Expression::Tokens Expression::shuntingYard(const Tokens& tokens) const {
    const Value open = "(";
    const Value close = ")";
    Tokens output;
    Tokens stack;
    const auto moveWhile = [&](const auto& condition) {
        while (!stack.empty() && condition(stack.back()))
            output.push_back(pop(stack));
    };
    const auto isNotOpen = [&](const Value& top) { return top != open; };

    for (const Value& token : tokens) {
        if (token == open || find(functions, token)) {
            stack.push_back(token);
        } else if (const Operator* next = find(operators, token)) {
            moveWhile([&](const Value& top) { return bindsBefore(find(operators, top), *next); });
            stack.push_back(token);
        } else if (token == close) {
            moveWhile(isNotOpen);
            if (stack.empty())
                failOnParentheses();
            stack.pop_back();
            // A function directly below the opening parenthesis takes what the parentheses held as
            // its operand, so it follows that operand in the output.
            if (!stack.empty() && find(functions, stack.back()))
                output.push_back(pop(stack));
        } else {
            output.push_back(token);
        }
    }
    // An opening parenthesis that was never closed stops this move and leaves the stack filled.
    moveWhile(isNotOpen);
    if (!stack.empty())
        failOnParentheses();
    return output;
}

Value Expression::solvePostfix(const Tokens& postfix, const Table& variables) const {
    Tokens stack;
    for (const Value& token : postfix) {
        if (const Operator* operation = find(operators, token)) {
            // The right operand was pushed last, so it comes off first; swapping these lines would
            // turn `a-b` into `b-a`.
            const Value right = pop(stack);
            const Value left = pop(stack);
            stack.push_back(operation->apply(left, right));
        } else if (const auto* function = find(functions, token)) {
            stack.emplace_back((*function)(operand(pop(stack))));
        } else {
            // A variable whose value is not truthy is passed over, and its name stays a text.
            const bool isVariable = token.text() && variables.get(token).isTruthy();
            stack.push_back(isVariable ? variables.get(token) : token);
        }
    }
    // The first value is the result, and values after it are dropped: `a(3)`, with `a` neither
    // function nor variable, leaves a and 3 and gives the text "a". An empty stack still throws in
    // `pop`.
    stack.resize(std::min<std::size_t>(stack.size(), 1));
    return pop(stack);
}

void Expression::failOnParentheses() const {
    print("Evaluation failed: Mismatched parentheses");
    throw Error("");
}

} // namespace quorl
