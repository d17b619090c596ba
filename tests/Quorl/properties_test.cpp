/*
 * Feeds raw key and text pairs through the property parser and checks the result: text becomes
 * typed values, key prefixes choose a section of the record, and dots in a key build nested
 * tables. Tests read the record from getProperties directly or let placed merge its object section
 * into a table. A setting changed in mid-test applies to the next call, since the parser works on
 * the fixture's own settings.
 */
#include "Quorl/quorl_core/misc/properties.hpp"

#include "helpers.hpp"

namespace quorl {
namespace {

struct CustomProperties : testing::Test {
    Table placed(const RawProperties& raw, Table target = {}) const {
        properties.addProperties(properties.getProperties(raw), &PropertyRecord::object, target);
        return target;
    }

    Settings settings;
    // Initialised from settings, so it has to stay declared after it.
    Properties properties{settings, [](const std::string&) {}};
};

// Text that fits no form stays as it is: a lone quote, "--1", an unregistered prefix, or "!math!"
// with nothing behind it. Broken JSON gives an empty value instead. With side at 16, "side*2"
// yields 32.
TEST_F(CustomProperties, ValuesAreConvertedByTheirForm) {
    settings.mathVariables->set("side", 16);
    (*settings.escapedPrefixMethods)["loud"] = [](std::string_view text) { return std::string(text) + "!"; };
    const std::pair<const char*, Value> cases[] = {
        {"true", true},
        {"false", false},
        {"True", "True"},
        {" -1e3 ", -1000},
        {"+.5", 0.5},
        {"0x10", 16},
        {"inf", "inf"},
        {"--1", "--1"},
        {"12 px", "12 px"},
        {"", ""},
        {"\"12\"", "12"},
        {"\"", "\""},
        {R"(!json![1, {"a": [true, "b"]}])", Table::list({1, Table{{"a", Table::list({true, "b"})}}})},
        {"!json![1,", {}},
        {"!!!1 a: 2", Table{{1, 1}, {"a", 2}}},
        {"!!!!1", "!!!!1"},
        {"!math!side*2", 32},
        {"!math!", "!math!"},
        {"!tags!a, b", Table{{"a", true}, {"b", true}}},
        {"!tags! a , b c", Table{{"a ", true}, {"c", true}}},
        {"!loud!hey", "hey!"},
        {"!quiet!hey", "!quiet!hey"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(properties.stringToValue(text), expected) << text;
}

// The second argument names the prefix that feeds the object section, and plain keys then go to
// the layer section. A prefix that means nothing in that mode, such as "self:" here, stays part of
// the key.
TEST_F(CustomProperties, KeysAreSortedIntoSectionsByPrefix) {
    const RawProperties raw{{"a", "1"},       {"layer:b", "2"}, {"tiles:c", "3"},  {"self:d", "4"},
                            {"props:e", "5"}, {"anim:f", "6"},  {"objects:g", "7"}};
    const PropertyRecord layer = properties.getProperties(raw, "tiles");
    EXPECT_EQ(layer.layer, (Table{{"a", 1}, {"b", 2}, {"self:d", 4}, {"objects:g", 7}}));
    EXPECT_EQ(layer.object, (Table{{"c", 3}}));
    EXPECT_EQ(layer.props, (Table{{"e", 5}}));
    EXPECT_EQ(layer.anim, (Table{{"f", 6}}));

    const PropertyRecord thing = properties.getProperties(raw);
    EXPECT_EQ(thing.object, (Table{{"a", 1}, {"layer:b", 2}, {"tiles:c", 3}, {"d", 4}, {"objects:g", 7}}));
    EXPECT_TRUE(thing.layer.empty());
}

// An unnumbered "physics:" means body 1, whose enabled flag becomes physicsExistent and stays
// unset for "yes". Body 3 is missing, so body 4 is dropped, as are 0 and a number too large for 64
// bits. "physicsy" has no number and is an ordinary key.
TEST_F(CustomProperties, BodyRecordsRunUpToTheFirstGap) {
    const PropertyRecord record = properties.getProperties({{"physics:enabled", "true"},
                                                            {"physics1:bounce", "1"},
                                                            {"physics2:enabled", "false"},
                                                            {"physics4:density", "4"},
                                                            {"physics0:density", "0"},
                                                            {"physics99999999999999999999:density", "9"},
                                                            {"physicsy:density", "5"}});
    EXPECT_EQ(record.options.physicsExistent, true);
    EXPECT_EQ(record.physics, (std::vector<Table>{{{"bounce", 1}}, {{"enabled", false}}}));
    EXPECT_EQ(record.object, (Table{{"physicsy:density", 5}}));
    EXPECT_EQ(properties.getProperties({{"physics1:enabled", "false"}}).options.physicsExistent, false);
    EXPECT_EQ(properties.getProperties({{"physics:enabled", "yes"}}).options.physicsExistent, std::nullopt);
}

// The parts of a dotted key are converted too, so "list.1.true" uses the number 1 and the boolean
// true as keys. The "!dot!" and "!noDot!" marks win over dotImpliesTable.
TEST_F(CustomProperties, DotsMakeTablesUnlessMarkedOrSwitchedOff) {
    const RawProperties raw{{"a.b", "1"}, {"!noDot!c.d", "2"}, {"!dot!list.1.true", "3"}};
    const Table list{{1, Table{{true, 3}}}};
    EXPECT_EQ(placed(raw), (Table{{"a", Table{{"b", 1}}}, {"c.d", 2}, {"list", list}}));
    settings.dotImpliesTable = false;
    EXPECT_EQ(placed(raw), (Table{{"a.b", 1}, {"c.d", 2}, {"list", list}}));
    settings.spaceAfterEscapedPrefix = true;
    EXPECT_EQ(placed({{"!dot! a.b", "1"}}), (Table{{"a", Table{{"b", 1}}}}));
}

// size has to be a separate table before h is added, or defaults would gain h as well. The number
// in n gives way to a table, and a key ending in a dot is not split.
TEST_F(CustomProperties, ADottedKeyChangesOnlyItsOwnCopyOfATable) {
    const Table defaults{{"size", Table{{"w", 1}}}, {"n", 5}};
    EXPECT_EQ(placed({{"size.h", "2"}, {"n.x", "3"}, {"end.", "4"}}, defaults),
              (Table{{"size", Table{{"w", 1}, {"h", 2}}}, {"n", Table{{"x", 3}}}, {"end.", 4}}));
    EXPECT_EQ(defaults, (Table{{"size", Table{{"w", 1}}}, {"n", 5}}));
}

// The limit has to throw: errorOf can report an exception, whereas running out of stack would end
// the whole test program.
TEST_F(CustomProperties, BottomlessNestingIsAnError) {
    constexpr int depth = 200'000;
    EXPECT_EQ(errorOf([&] {
                  placed({{"deep", "!json!" + repeated("[", depth) + repeated("]", depth)}});
              }),
              "property \"deep\": its JSON nests too deeply");
    EXPECT_THAT(errorOf([&] { placed({{repeated("a.", depth) + "a", "1"}}); }), testing::EndsWith("too many dots"));
}

} // namespace
} // namespace quorl
