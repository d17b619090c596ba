/*
 * Checks what a game reaches through the engine object itself: preferences, math variables and
 * plugins. Effects that a getter does not show are seen by building a tiny map and reading back a
 * converted property, or through the log that a plugin's callbacks write.
 */
#include "map_fixture.hpp"

namespace quorl {
namespace {

using namespace files;
using testing::ElementsAre;

struct Facade : MapTest {
    // Sends a text through the whole load and build as a property of a 2 x 1 map, and returns a
    // copy of the value it became.
    Value converted(const std::string& text) { return build(map(2, 1, {}, properties({{"v", text}})))->fields["v"]; }

    template <class T>
    T preference(std::string_view key) const {
        // Throws if the key is unknown or if the preference holds another type than T.
        return std::get<T>(engine.getPreference(key).value());
    }
};

TEST_F(Facade, PreferencesAreCheckedAndStored) {
    engine.setPreference("detectMapPath", false);
    engine.setPreference("ellipseRadiusMode", "max");
    EXPECT_EQ(preference<Value>("detectMapPath"), Value(false));
    EXPECT_EQ(preference<Value>("ellipseRadiusMode"), Value("max"));
    EXPECT_FALSE(engine.getPreference("speed"));

    EXPECT_EQ(errorOf([&] { engine.setPreference("speed", 1); }), "Unrecognized setting \"speed\".");
    EXPECT_EQ(errorOf([&] { engine.setPreference("enableCamera", Value()); }),
              "Missing one or more arguments to `settings.set()` (`quorl.setPreference()`)");
    EXPECT_THROW(engine.setPreference("cullingMargin", "wide"), Error);
    EXPECT_THROW(engine.setPreference("styleRectObject", Style()), Error);
    // The refused text above must leave the old value in place.
    EXPECT_EQ(preference<Value>("cullingMargin"), Value(1));
}

TEST_F(Facade, MathVariablesComeFromTheScreenTheMapAndTheGame) {
    engine.setMathVariable("bonus", 5);
    // 400 - 240 + 2 + 5 = 167.
    EXPECT_EQ(converted("!math!screenHeight-screenWidth+mapWidth+bonus"), Value(167));
    engine.removeMathVariable("bonus");
    EXPECT_EQ(converted("!math!bonus"), Value("bonus"));

    const auto own = std::make_shared<Table>(Table{{"bonus", 7}});
    engine.setPreference("mathVariables", own);
    EXPECT_THAT(fake.system.console, ElementsAre("Warning: Setting \"mathVariables\" cannot be set directly. There may "
                                                 "be a dedicated setter for it."));
    EXPECT_EQ(converted("!math!bonus"), Value(7));
    // Builds write the engine's own variables into the caller's table, so this holds only after a
    // build: 2 cells x 16 = 32.
    EXPECT_EQ((*own)["pixelWidth"], Value(32));
    EXPECT_EQ(preference<std::shared_ptr<Table>>("mathVariables"), own);
}

TEST_F(Facade, PluginsHearOfEachLoadAndBuildAsOftenAsRegistered) {
    std::vector<std::string> log;
    // The plugin is already in the list when initialize runs, hence sizes 1 and 2. Registered
    // twice, it adds "+" to the layer's name twice.
    const auto plugin = std::make_shared<Plugin>(
        Plugin{.initialize = [&](Core& core) { log.push_back("initialize " + std::to_string(core.plugins.size())); },
               .onLoadMap = [&](MapData& data, MapStats&) { data.layers.at(0).name += "+"; },
               .onBuildMap = [&](Map& built) { log.push_back("built " + built.layer(1)._name); }});
    engine.registerPlugin(plugin);
    engine.registerPlugin(plugin);
    build(filledMap(1, 1));
    EXPECT_THAT(log, ElementsAre("initialize 1", "initialize 2", "built Ground++", "built Ground++"));
    EXPECT_EQ(plugin->_quorl_onLoadMapIndex, 2);
}

TEST_F(Facade, PluginPrefixesGoIntoTheEnginesFirstTable) {
    const auto always = [](int number) { return PrefixMethods{{"my", [number](std::string_view) { return number; }}}; };
    engine.setPreference("escapedPrefixMethods", std::make_shared<PrefixMethods>(always(1)));
    // Replacing the table has no effect on conversion, so the text stays as it was. Plugins do add
    // to the table in use, and the later one wins.
    EXPECT_EQ(converted("!my!x"), Value("!my!x"));
    for (const int number : {2, 3})
        engine.registerPlugin(std::make_shared<Plugin>(Plugin{.escapedPrefixMethods = always(number)}));
    EXPECT_EQ(converted("!my!x"), Value(3));
}

} // namespace
} // namespace quorl
