#include "stage/json_parser.hpp"

#include <gtest/gtest.h>

namespace stage {
namespace {

using Json = nlohmann::json;

std::string repeated(std::string_view text, int times) {
    std::string all;
    for (int i = 0; i < times; ++i)
        all += text;
    return all;
}

TEST(JsonParser, BuildsTheLibrarysOwnTreeAndLeavesOutOnlyWhatNestsTooDeep) {
    MemoryBudget plenty(1 << 30);
    const std::string texts[] = {
        R"({"a": [1, -2, 3.5, true, null, "text longer than fits in place"], "b": {"c": {}}, "a2": []})",
        R"([{"x": 0, "y": 0}, {"x": 1, "x": 2}])",
        R"("alone")",
        "17",
    };
    for (const std::string& text : texts) {
        const ParsedJson parsed = parseJson(text, 3, plenty);
        EXPECT_EQ(parsed.tree, Json::parse(text)) << text;
        EXPECT_FALSE(parsed.isCut || parsed.isOverBudget) << text;
    }

    // Three arrays enclose the 1, and four the 2.
    const ParsedJson deep = parseJson(R"({"kept": [[1]], "cut": [[[2]], 3], "after": 4})", 3, plenty);
    EXPECT_EQ(deep.tree, Json::parse(R"({"kept": [[1]], "cut": [[[]], 3], "after": 4})"));
    EXPECT_TRUE(deep.isCut);
    const ParsedJson deepKey = parseJson(R"({"a": {"b": {"c": {"d": 1}}}})", 3, plenty);
    EXPECT_EQ(deepKey.tree, Json::parse(R"({"a": {"b": {"c": {}}}})"));
    EXPECT_TRUE(parseJson(repeated("[", 100'000), 64, plenty).tree.is_null());

    for (const char* notJson : {"", "{", R"({"a": 1} x)", "[1,]"}) {
        const ParsedJson parsed = parseJson(notJson, 3, plenty);
        EXPECT_TRUE(parsed.tree.is_null()) << notJson;
        EXPECT_FALSE(parsed.isOverBudget) << notJson;
    }
}

TEST(JsonParser, CountsWhatTheTreeTakesAndStopsWhereTheBudgetRunsOut) {
    // Each object takes a value in the list, a tree of its keys and a node for each of them: far more than its text.
    constexpr int objects = 10'000;
    const std::string text = "[" + repeated(R"({"x":0,"y":0},)", objects) + "{}]";
    constexpr std::uintmax_t leastForEach = sizeof(Json) + 48 + 2 * (32 + sizeof(std::string) + sizeof(Json));

    MemoryBudget tooLittle(objects * leastForEach);
    const ParsedJson refused = parseJson(text, 64, tooLittle);
    EXPECT_TRUE(refused.isOverBudget);
    EXPECT_TRUE(refused.tree.is_null());

    MemoryBudget enough(objects * leastForEach * 2);
    const ParsedJson parsed = parseJson(text, 64, enough);
    EXPECT_FALSE(parsed.isOverBudget);
    EXPECT_EQ(parsed.tree.size(), objects + 1);

    // A list that has just grown holds its block of twice as many values as it has.
    constexpr std::size_t numbers = (1 << 20) + 1;
    const std::string list = "[" + repeated("0,", numbers - 1) + "0]";
    MemoryBudget underTwice(numbers * sizeof(Json) * 7 / 4);
    EXPECT_TRUE(parseJson(list, 64, underTwice).isOverBudget);
    MemoryBudget overTwice(numbers * sizeof(Json) * 9 / 4);
    EXPECT_FALSE(parseJson(list, 64, overTwice).isOverBudget);

    // Long texts count for their characters.
    MemoryBudget forShortOnes(1 << 20);
    EXPECT_TRUE(parseJson(R"(["x", ")" + std::string(2 << 20, 'x') + "\"]", 64, forShortOnes).isOverBudget);
}

} // namespace
} // namespace stage
