/*
 * Feeds short texts to valuelist::read and compares the tables it returns: first for notation it
 * accepts, then for text that breaks off, then for very deep nesting.
 */
#include "Quorl/quorl_core/external/valuelist.hpp"

#include "helpers.hpp"

namespace quorl {
namespace {

TEST(ValueList, ReadsTheNotation) {
    const Table oneTwoThree = Table::list({1, 2, 3});
    const Table twoPairs = Table::list({Table::list({1, 2}), Table::list({3, 4})});
    // Commas may be missing or doubled, and a later value replaces an earlier one under the same
    // key, so key 1 ends as "z". A table cannot be a key: "{1}: 2" vanishes whole and 3 becomes
    // the first element.
    const std::pair<const char*, Table> cases[] = {
        {"", {}},
        {"1, 2, 3", oneTwoThree},
        {" 1\t2\n3 ", oneTwoThree},
        {"1,,2,,3", oneTwoThree},
        {"x : 5, y:10", {{"x", 5}, {"y", 10}}},
        {"{1, 2}, { 3, 4 }", twoPairs},
        {"{1, 2}{3, 4}", twoPairs},
        {"name: 'hero', size: {w: 16, h: 16}", {{"name", "hero"}, {"size", Table{{"w", 16}, {"h", 16}}}}},
        {"1.5 .5 2. 3px", Table::list({1.5, 0.5, 2, 3, "px"})},
        {"trueish false _a1", Table::list({true, "ish", false, "_a1"})},
        {R"('a\nb\q\t' "\"it's\"")", Table::list({"a\nb\\q\t", "\"it's\""})},
        {"\"\"\"\n\nsay \"hi\" \"\"\" '''a'b'''", Table::list({"\nsay \"hi\" ", "a'b"})},
        {"1: a, 3: c, b, d, true: e, 1: z", {{1, "z"}, {2, "b"}, {3, "c"}, {4, "d"}, {true, "e"}}},
        {"{1}: 2, 3", Table::list({3})},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(valuelist::read(text), expected) << text;
}

TEST(ValueList, StopsQuietlyAtWhatDoesNotFit) {
    // What was read before the misfit is kept, and a table left open is dropped whole.
    for (const char* text : {"1, -2, 3", "1 'open", "1 {2", "1\r2", "1: ", "1 } 2", "1 {'{'}", R"(1 'a\\' 2)"})
        EXPECT_EQ(valuelist::read(text), Table::list({1})) << text;
}

TEST(ValueList, DeepNestingTakesNeitherTheStackNorExponentialTime) {
    const auto nested = [](int depth) { return "1 " + repeated("{", depth) + repeated("}", depth); };
    // Two elements: the 1 and the outermost table.
    EXPECT_EQ(valuelist::read(nested(maxNesting)).length(), 2);
    EXPECT_EQ(valuelist::read(nested(200'000)), Table::list({1}));
}

} // namespace
} // namespace quorl
