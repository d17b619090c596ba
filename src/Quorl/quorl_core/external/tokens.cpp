/*
 * Scans an expression from left to right, after its blanks are removed. A minus that is a sign
 * goes into the number behind it or becomes a call of `neg`, whose opening parenthesis is written
 * at once. `negationDepths` keeps the parenthesis depth at which each such call began, and the end
 * of an operand at that depth closes it.
 */
#include "Quorl/quorl_core/external/tokens.hpp"

#include <algorithm>

namespace quorl {
namespace {

bool startsName(char c) {
    return isLetter(c) || c == '$';
}

class Scanner {
public:
    explicit Scanner(std::string_view expression) : text(expression) {
        std::erase_if(text, [](char c) { return blanks.find(c) != blanks.npos; });
    }

    std::vector<Value> scan() && {
        while (at < text.size()) {
            if (isDigit(text[at]) || (atSign() && isDigit(text[at + 1])))
                scanNumber();
            else if (atSign())
                scanNegation();
            else if (startsName(text[at]))
                scanName();
            else
                scanCharacter();
        }
        return std::move(tokens);
    }

private:
    bool atSign() const {
        constexpr std::string_view beforeSign = "+-*/(";
        return text[at] == '-' && (at == 0 || beforeSign.find(text[at - 1]) != beforeSign.npos);
    }

    void scanNumber() {
        // The search starts behind the first character, so that a leading sign does not end the
        // number.
        const std::size_t end = std::min(text.find_first_of("+-*/^)", at + 1), text.size());
        if (const auto number = toNumber(std::string_view(text).substr(at, end - at))) {
            tokens.emplace_back(*number);
            endOperand();
        }
        at = end;
    }

    // The operand may be a variable or a call, so it gets parentheses of its own, which `endOperand` closes.
    void scanNegation() {
        tokens.insert(tokens.end(), {"neg", "("});
        negationDepths.push_back(depth);
        ++at;
    }

    void scanName() {
        const std::size_t start = at;
        // No check of the end is needed: a `std::string` gives the null character at its size,
        // which continues no name.
        while (startsName(text[at]) || isDigit(text[at]))
            ++at;
        tokens.emplace_back(text.substr(start, at - start));
        if (text[at] != '(')
            endOperand();
    }

    void scanCharacter() {
        const char c = text[at++];
        tokens.emplace_back(std::string(1, c));
        if (c == '(')
            ++depth;
        if (c == ')') {
            // Counted down first, so that in `-(a+b)` the negation begun at depth 0 ends here, and
            // not at `a` or `b`.
            --depth;
            endOperand();
        }
    }

    void endOperand() {
        // One operand can end several negations: `--a` becomes neg ( neg ( a ) ).
        for (; !negationDepths.empty() && negationDepths.back() == depth; negationDepths.pop_back())
            tokens.emplace_back(")");
    }

    std::string text;
    std::size_t at = 0;
    int depth = 0;
    std::vector<int> negationDepths;
    std::vector<Value> tokens;
};

} // namespace

std::vector<Value> tokenize(std::string_view expression) {
    return Scanner(expression).scan();
}

} // namespace quorl
