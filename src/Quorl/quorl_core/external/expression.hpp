#pragma once

#include "Quorl/quorl_core/misc/value.hpp"

#include <functional>
#include <vector>

namespace quorl {

/// Evaluates the expressions of "!math!" properties: numbers, variables, `^ * / + -`, parentheses and functions of
/// one operand. A name that is neither a function nor a variable is a text, which `+` joins and `*` repeats.
class Expression {
public:
    enum class Associativity { left, right };

    struct Operator {
        int precedence;
        Associativity associativity;
        std::function<Value(const Value& left, const Value& right)> apply;
    };

    /// A token is a number, or the text of a name or of a single character.
    using Tokens = std::vector<Value>;
    using Print = std::function<void(const std::string& line)>;

    static constexpr std::size_t maxTextLength = 10'000;

    explicit Expression(Print print);

    Value solve(std::string_view text, const Table& variables = {}) const;
    Tokens shuntingYard(const Tokens& tokens) const;
    Value solvePostfix(const Tokens& postfix, const Table& variables = {}) const;

    /// Both tables are open: what is added takes part in every later evaluation.
    std::map<std::string, Operator, std::less<>> operators;
    std::map<std::string, std::function<double(double)>, std::less<>> functions;

private:
    [[noreturn]] void failOnParentheses() const;

    Print print;
};

} // namespace quorl
