/*
 * Checks the evaluator behind computed properties by solving short expressions against a small
 * table of variables. Results are compared as numbers or texts, and failures by the Error thrown
 * or by the lines that the expression prints to the fixture's console.
 */
#include "Quorl/quorl_core/external/expression.hpp"

#include "helpers.hpp"

#include <cmath>
#include <numbers>

namespace quorl {
namespace {

struct Expressions : testing::Test {
    std::vector<std::string> console;
    Expression expression{[this](const std::string& line) { console.push_back(line); }};
    const Table variables{{"tileWidth", 16}, {"$who", "bird"}, {"off", false}};
};

TEST_F(Expressions, Arithmetic) {
    // A minus in front of a number belongs to the number, so -2^2 is (-2)^2 = 4, while ^ itself
    // groups from the right: 2^3^2 = 2^9. Spaces are dropped even inside a name.
    const std::pair<const char*, double> cases[] = {
        {"2+3*4", 14},
        {"2^3^2", 512},
        {"8-3-2", 3},
        {"8/4/2", 1},
        {"10-(2+3)", 5},
        {"-(2+3)*2", -10},
        {"2*-3", -6},
        {"2^(-1)", 0.5},
        {"-2^2", 4},
        {"3e2+0x10", 316},
        {"sin(0)+1", 1},
        {"floor(7/2)+ceil(0.1)", 4},
        {"abs(-(4))", 4},
        {"tile Width * 4", 64},
        {"round(2.6)", 3},
        {"sqrt(9)+cbrt(8)", 5},
        {"deg(acos(-1))", 180},
        {"rad(180)", std::numbers::pi},
        {"log10(100)+log(1)", 2},
        {"-tileWidth+1", -15},
        {"32/-sqrt(tileWidth)+1", -7},
        {"1--tileWidth*2", 33},
    };
    // A text result has no number and becomes NAN, which is near nothing and so fails the check.
    for (const auto& [text, expected] : cases)
        EXPECT_NEAR(expression.solve(text, variables).number().value_or(NAN), expected, 1e-9) << text;
    // Compared exactly, since the difference of two infinities is NaN.
    EXPECT_EQ(expression.solve("1/0"), Value(HUGE_VAL));
}

TEST_F(Expressions, UnknownNamesAreTexts) {
    // + joins and * repeats once a text is involved. A variable that is false reads as its own
    // name, and a number is joined with fourteen digits.
    const std::pair<const char*, const char*> cases[] = {
        {"abc+1", "abc1"}, {"ab*3", "ababab"},    {"ab*-1", ""},
        {"off", "off"},    {"2*3+$who", "6bird"}, {"a+1/3", "a0.33333333333333"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(expression.solve(text, variables), Value(expected)) << text;
}

TEST_F(Expressions, MismatchedParenthesesArePrinted) {
    // The empty string means that an Error without a message was thrown; errorOf would give "(no
    // error)" otherwise.
    EXPECT_EQ(errorOf([&] { expression.solve("(1+2"); }), "");
    EXPECT_EQ(errorOf([&] { expression.solve("1+2)"); }), "");
    EXPECT_EQ(console, std::vector<std::string>(2, "Evaluation failed: Mismatched parentheses"));
}

TEST_F(Expressions, MalformedOnesAreErrors) {
    for (const char* text : {"2^-1", "3e-2", "*2", "2x", "sin", "3*ab", "ab-1", "-", " "})
        EXPECT_THROW(expression.solve(text), Error) << text;
}

TEST_F(Expressions, TextsCannotGrowWithoutBound) {
    // The limit holds for each step and for joins: 9000 + 9000 characters fail although either
    // half passes.
    for (const char* text : {"a*1e15", "a*(1/0)", "a*5000*5000", "a*9000+b*9000"})
        EXPECT_THAT(errorOf([&] { expression.solve(text); }), testing::HasSubstr("more than 10000")) << text;
    EXPECT_EQ(expression.solve("a*0*1e18"), Value(""));
    // Deep nesting must not exhaust the call stack.
    EXPECT_EQ(expression.solve(repeated("(", 100'000) + "1" + repeated(")", 100'000)), Value(1));
}

TEST_F(Expressions, OperatorsAndFunctionsCanBeAdded) {
    expression.functions["twice"] = [](double x) { return 2 * x; };
    // Functions get plain doubles, operators get Values. This one dereferences without a check, so
    // both operands must be numbers.
    expression.operators["%"] = {3, Expression::Associativity::left,
                                 [](const Value& a, const Value& b) { return std::fmod(*a.number(), *b.number()); }};
    EXPECT_EQ(expression.solve("1+twice(4)%5"), Value(4));
}

} // namespace
} // namespace quorl
