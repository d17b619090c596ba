/*
 * Parses a property text with a PEG grammar and builds a table from it. When a rule with a
 * `Reader::matched` overload fits, `Action` passes its text to that overload: values are appended
 * to `item`, and `Item`, which completes after its parts, moves them into the table. A braced text
 * is matched as a whole and then read by a new call of `read`, so a nested table has a reader of
 * its own.
 */
#include "Quorl/quorl_core/external/valuelist.hpp"

#include <tao/pegtl.hpp>

#include <limits>
#include <vector>

namespace quorl::valuelist {
namespace {

namespace peg = tao::pegtl;

/// Braces are counted in a loop, not matched by a recursive rule, so that no text can exhaust the stack.
struct Braced {
    using rule_t = Braced;
    using subs_t = peg::empty_list;

    template <class Input>
    static bool match(Input& input) {
        if (input.empty() || input.peek_char() != '{')
            return false;
        int depth = 0;
        // The limit on the depth also bounds how deep `read` can call itself for the tables
        // inside.
        for (std::size_t offset = 0; offset < input.size() && depth <= maxNesting; ++offset) {
            const char c = input.peek_char(offset);
            if (c == '{')
                ++depth;
            if (c == '}' && --depth == 0) {
                // The input moves only on success, so after a failure the next alternative starts
                // at the same place.
                input.bump(offset + 1);
                return true;
            }
        }
        return false;
    }
};

struct Escape : peg::seq<peg::one<'\\'>, peg::one<'"', '\'', 'n', 't'>> {};
// An escape is consumed as a pair, so an escaped quote does not end the text.
template <char... Mark>
struct Quoted : peg::seq<peg::string<Mark...>, peg::until<peg::string<Mark...>, peg::sor<Escape, peg::any>>> {};

struct Boolean : peg::sor<TAO_PEGTL_STRING("true"), TAO_PEGTL_STRING("false")> {};
struct LongText : peg::sor<Quoted<'"', '"', '"'>, Quoted<'\'', '\'', '\''>> {};
struct ShortText : peg::sor<Quoted<'"'>, Quoted<'\''>> {};
struct Word : peg::identifier {};
struct Digits : peg::plus<peg::digit> {};
struct Number : peg::sor<peg::seq<Digits, peg::opt<peg::one<'.'>, peg::opt<Digits>>>, peg::seq<peg::one<'.'>, Digits>> {
};
// The first rule that fits wins, so the order matters: three quotes would otherwise begin with an
// empty short text, and `true` would be a word.
struct AnyValue : peg::sor<Boolean, LongText, ShortText, Word, Braced, Number> {};

struct Blank : peg::one<' ', '\t', '\n'> {};
// The key is read once and the colon is optional: trying "keyed, else lone" would double the work at every level.
struct Item : peg::seq<AnyValue, peg::opt<peg::star<Blank>, peg::one<':'>, peg::star<Blank>, AnyValue>> {};
struct List : peg::star<peg::star<peg::sor<Blank, peg::one<','>>>, Item> {};

std::string_view inside(std::string_view text, std::size_t markLength) {
    return text.substr(markLength, text.size() - 2 * markLength);
}

std::string unescape(std::string_view text) {
    constexpr std::string_view escapes = "\"'nt";
    // Runs parallel to `escapes`: the 'n' at index 2 there means the line break at index 2 here.
    constexpr std::string_view meanings = "\"'\n\t";
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A backslash at the end, or before a character that is no escape, stays in the text.
        const std::size_t escape = text[i] == '\\' && i + 1 < text.size() ? escapes.find(text[i + 1]) : escapes.npos;
        if (escape == escapes.npos) {
            plain += text[i];
        } else {
            plain += meanings[escape];
            ++i;
        }
    }
    return plain;
}

/// Collects the values of the item being read, and the items into the table.
struct Reader {
    void matched(Boolean, std::string_view text) { item.emplace_back(text == "true"); }
    void matched(ShortText, std::string_view text) { item.emplace_back(unescape(inside(text, 1))); }
    void matched(Word, std::string_view text) { item.emplace_back(std::string(text)); }
    void matched(Braced, std::string_view text) { item.emplace_back(read(inside(text, 1))); }

    void matched(LongText, std::string_view text) {
        text = inside(text, 3);
        // A line break right after the opening marks is dropped, so a long text can begin on a
        // line of its own.
        item.emplace_back(unescape(text.substr(text.starts_with('\n') ? 1 : 0)));
    }

    void matched(Number, std::string_view text) {
        item.emplace_back(toNumber(text).value_or(std::numeric_limits<double>::infinity()));
    }

    void matched(Item, std::string_view) {
        // A value without a key takes the next free position, and explicit keys count as taken:
        // `1: 'a', 'b'` puts "b" at 2.
        while (!table[freePosition].isNothing())
            ++freePosition;
        table.set(item.size() == 2 ? item.front() : Value(freePosition), item.back());
        item.clear();
    }

    Table table;
    std::vector<Value> item;
    int freePosition = 1;
};

// Picks the rules that have a `matched` overload; the others, such as `Blank`, keep the empty
// action.
template <class Rule>
concept Collected = requires(Reader reader, Rule rule) {
    reader.matched(rule, std::string_view());
};

template <class Rule>
struct Action : peg::nothing<Rule> {};

template <Collected Rule>
struct Action<Rule> {
    template <class Input>
    static void apply(const Input& input, Reader& reader) {
        reader.matched(Rule(), input.string_view());
    }
};

} // namespace

Table read(std::string_view text) {
    Reader reader;
    // The result can be ignored: `List` is a repetition, which also succeeds with no items, and
    // the reader keeps what was read.
    peg::parse<List, Action>(peg::memory_input<peg::tracking_mode::lazy>(text.data(), text.size(), ""), reader);
    return reader.table;
}

} // namespace quorl::valuelist
