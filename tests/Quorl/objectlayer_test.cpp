/*
 * Builds small in-memory maps with one object layer named "things" and checks what reaches the
 * stage: positions, child order, merged properties, physics bodies, drawing by cell blocks,
 * iterators and listeners. The fixture switches object culling off, so objects are on the stage as
 * soon as the layer is built; the block test switches it on and draws by hand. Settings take
 * effect while a layer is built, so tests change a preference first and then build another layer
 * to see the result.
 */
#include "map_fixture.hpp"

namespace quorl {
namespace {

using namespace files;
using stage::Point;
using testing::ElementsAre;
using testing::IsEmpty;

struct ObjectLayers : MapTest {
    ObjectLayers() { engine.setPreference("enableObjectCulling", false); }

    ObjectLayer& buildLayer(const std::vector<Json>& objects, const Json& changes = {}) {
        return build(map(100, 100, {objectLayer("things", objects, changes)}))->objectLayer("things");
    }
};

// Points are offsets from the object's position, so {-10, 0} on an object at x 100 lies at 90.
Json points(const char* kind, const std::vector<Point>& list) {
    Json changes;
    for (const Point point : list)
        changes[kind].push_back({{"x", point.x}, {"y", point.y}});
    return changes;
}

std::vector<std::string> namesOf(ObjectIterator objects) {
    std::vector<std::string> names;
    while (const ObjectRef each = objects.next())
        names.push_back(each->_name);
    return names;
}

TEST_F(ObjectLayers, EachKindLiesWhereTheEditorShowsIt) {
    ObjectLayer& layer = buildLayer({object("rect", 100, 50, {{"width", 40}, {"height", 20}}),
                                     object("turned", 100, 50, {{"width", 40}, {"height", 20}, {"rotation", 90}}),
                                     object("wide", 100, 50, {{"width", 40}, {"height", 20}, {"ellipse", true}}),
                                     object("tall", 100, 50, {{"width", 10}, {"height", 20}, {"ellipse", true}}),
                                     object("dot", 100, 50, {{"width", 0}, {"height", 0}, {"ellipse", true}}),
                                     object("tile", 64, 96, {{"gid", 0x80000003}, {"width", 99}}),
                                     object("polygon", 100, 100, points("polygon", {{0, 0}, {-10, 0}, {-10, 10}})),
                                     object("polyline", 100, 100, points("polyline", {{5, 5}, {9, 7}}))});
    // A turn goes around the top-left corner: 40 by 20 at (100, 50) turned by 90 degrees spans x
    // 100 - 20 to 100 and y 50 to 50 + 40. A tile object is placed by its bottom-left corner and
    // ignores the given width, so y 96 puts its top at 80.
    const std::pair<const char*, stage::Bounds> cases[] = {
        {"rect", {100, 50, 140, 70}},     {"turned", {80, 50, 100, 90}},      {"wide", {100, 50, 140, 70}},
        {"tall", {100, 50, 110, 70}},     {"dot", {100, 50, 100, 50}},        {"tile", {64, 80, 80, 96}},
        {"polygon", {90, 100, 100, 110}}, {"polyline", {105, 105, 109, 107}},
    };
    for (const auto& [name, expected] : cases) {
        const stage::Bounds b = layer.displayObject(name).contentBounds();
        EXPECT_EQ((stage::Bounds{std::round(b.left), std::round(b.top), std::round(b.right), std::round(b.bottom)}),
                  expected)
            << name;
    }
    EXPECT_EQ(dynamic_cast<stage::Sprite&>(layer.displayObject("tile")).frame(), 3);
    EXPECT_EQ(dynamic_cast<stage::Line&>(layer.displayObject("polygon")).points().size(), 4);
    EXPECT_EQ(dynamic_cast<stage::Line&>(layer.displayObject("polyline")).points().size(), 2);
    EXPECT_EQ(dynamic_cast<stage::Shape&>(layer.displayObject("wide")).strokeWidth, 5);
}

// The rotated object enters the child list ahead of the others although it comes third in the map,
// and the data object does not enter it at all.
TEST_F(ObjectLayers, ChildrenComeRotatedFirstAndCarryTheirProperties) {
    ObjectLayer& layer =
        buildLayer({object("a", 0, 0, properties({{"name", "chestpos"}, {"maxheight", "3"}, {"x", "70"}})),
                    object("data", 10, 20, properties({{"!isData!", "true"}, {"physics:enabled", "true"}})),
                    object("turned", 0, 0, {{"rotation", 1}}),
                    object("b", 0, 0, properties({{"empty", "false"}, {"props:score", "5"}}))},
                   properties({{"objects:empty", "true"}, {"objects:isVisible", "false"}}));
    layer.add<stage::Group>();
    std::vector<std::string> children;
    for (const auto& child : layer.children())
        children.push_back(MapObject::of(*child) ? MapObject::of(*child)->_name : "the game's");
    EXPECT_THAT(children, ElementsAre("turned", "a", "b", "the game's"));
    EXPECT_THAT(fake.system.console,
                ElementsAre("Warning: Object rotation is not 0; object will not be added to culling grid or culled."));

    // Layer keys prefixed with "objects:" are defaults: "a" has no "empty" of its own and gets
    // true, while "b" keeps its false. The "name" property renames the display, not the object's
    // _name.
    const ObjectRef place = layer.object(1);
    EXPECT_EQ(std::tuple(place->display->name, place->display->x, place->display->isVisible),
              std::tuple("chestpos", 70, false));
    EXPECT_EQ(std::pair(place->fields["empty"], place->fields["maxheight"]), std::pair(Value(true), Value(3)));
    EXPECT_EQ(layer.object("b")->fields["empty"], Value(false));
    EXPECT_EQ(layer.object("b")->props, (Table{{"score", 5}}));

    EXPECT_EQ(layer.object("data")->fields["y"], Value(24));
    // A data object gets no body even with physics enabled.
    EXPECT_EQ(stage.physics.bodyCount(), 0);
    EXPECT_EQ(errorOf([&] { layer.displayObject("data"); }),
              "Map 'maps/a.json': layer \"things\" has no object \"data\"");
}

// The object's own "!isData!" decides first, then the layer's, then the objectsDefaultToData
// preference. The tile says false for itself and is therefore drawn each time, so the child count
// tells whether the rectangle joined it.
TEST_F(ObjectLayers, SettingsChooseLookVisibilityAndWhatIsData) {
    const std::vector objects{object("rect", 0, 0),
                              object("tile", 0, 0, properties({{"!isData!", "false"}}, {{"gid", 1}}))};
    engine.setPreference("virtualObjectsVisible", false);
    engine.setPreference("styleRectObject", [](stage::DisplayObject& rect) { rect.alpha = 0.5; });
    ObjectLayer& styled = buildLayer(objects);
    EXPECT_EQ(styled.displayObject("rect").alpha, 0.5);
    EXPECT_FALSE(styled.displayObject("rect").isVisible);
    EXPECT_TRUE(styled.displayObject("tile").isVisible);

    EXPECT_EQ(buildLayer(objects, properties({{"!isData!", "true"}})).numChildren(), 1);
    engine.setPreference("objectsDefaultToData", true);
    EXPECT_EQ(buildLayer(objects).numChildren(), 1);
    EXPECT_EQ(buildLayer(objects, properties({{"!isData!", "false"}})).numChildren(), 2);
}

// Bounce 1 from the object beats the layer's 0, while density 2 comes through from the layer. A
// name that is no body parameter, such as "other", is dropped, and "physics2:" fills a second
// table.
TEST_F(ObjectLayers, BodiesTakeTheObjectsValuesThenTheLayersAndAnAutomaticShape) {
    const Json own = properties({{"physics:bounce", "1"}, {"physics:radius", "3"}, {"physics:other", "1"}},
                                {{"ellipse", true}, {"width", 40}, {"height", 20}});
    const Json shared = properties({{"physics:enabled", "true"},
                                    {"physics:bounce", "0"},
                                    {"physics:density", "2"},
                                    {"physics2:isSensor", "true"}});
    // A 40 by 20 ellipse has half axes 20 and 10, so the modes give 10, 20 and their mean, 15. A
    // computed radius replaces the object's own 3, which survives under "none".
    const std::pair<const char*, int> radii[] = {{"min", 10}, {"max", 20}, {"average", 15}, {"none", 3}};
    for (const auto& [mode, radius] : radii) {
        engine.setPreference("ellipseRadiusMode", mode);
        EXPECT_THAT(buildLayer({object("", 0, 0, own)}, shared).objectDatas()[0].physicsParameters,
                    ElementsAre(Table{{"bounce", 1}, {"density", 2}, {"radius", radius}}, Table{{"isSensor", true}}));
    }

    const auto shapeOf = [&](const std::vector<Point>& list) {
        return buildLayer({object("", 0, 0, points("polygon", list))}, shared)
            .objectDatas()[0]
            .physicsParameters[0]["shape"];
    };
    // Both windings of the triangle must give this flat x, y list, clockwise on a screen whose y
    // grows downwards.
    const Value clockwise = Table::list({0, 0, 9, 0, 9, 9});
    EXPECT_EQ(shapeOf({{0, 0}, {9, 0}, {9, 9}}), clockwise);
    EXPECT_EQ(shapeOf({{9, 9}, {9, 0}, {0, 0}}), clockwise);
    // These points bend one way, so the outline is convex. Ten would need 20 numbers; the length
    // of 16 means that eight points are kept.
    std::vector<Point> ten;
    ten.reserve(10);
    for (int i = 0; i < 10; ++i)
        ten.push_back({10.0 * i, 1.0 * i * i});
    EXPECT_EQ(shapeOf(ten).table()->length(), 16);
    engine.setPreference("autoGenerateObjectPhysicsShapes", false);
    EXPECT_TRUE(shapeOf(ten).isNothing());
}

// The floor spans x 0 to 200, below both balls, so the filter alone decides which one lands. The
// "!!!" text becomes a table with the key maskBits: mask 1 matches the floor's category, while
// mask 2 shares no bit with it.
TEST_F(ObjectLayers, ABallLandsOnAFloorUnlessItsFilterLetsItThrough) {
    const auto ball = [](const std::string& name, double x, const std::string& mask) {
        return object(name, x, 0, properties({{"physics:filter", "!!!maskBits: " + mask}}, {{"ellipse", true}}));
    };
    ObjectLayer& layer = buildLayer({object("floor", 0, 50, properties({{"bodyType", "static"}}, {{"width", 200}})),
                                     ball("solid", 20, "1"), ball("ghost", 80, "2")},
                                    properties({{"physics:enabled", "true"}, {"physics:bounce", "0"}}));
    for (int frame = 0; frame < 120; ++frame)
        stage.step();
    EXPECT_NEAR(layer.displayObject("solid").y, 46, 1);
    EXPECT_GT(layer.displayObject("ghost").y, 200);
}

TEST_F(ObjectLayers, DrawAndEraseGoByCornersAndCountFields) {
    engine.setPreference("enableObjectCulling", true);
    // Its corners lie in the columns 41 and 45 and the rows 2 and 4.
    ObjectLayer& layer = buildLayer({object("box", 650, 20, {{"width", 60}, {"height", 40}})});
    // With 16 pixel cells, x 650 falls in column 41 and 650 + 60 in column 45. Columns 42 to 44
    // cross the box but hold none of its corners, so it is not drawn.
    layer.draw(42, 44, 1, 9);
    EXPECT_FALSE(layer.object("box"));

    struct Case {
        Side side;
        Cell hit, miss;
    };
    for (const auto& [side, hit, miss] : {Case{Side::right, {45, 4}, {41, 4}},
                                          {Side::left, {41, 2}, {45, 2}},
                                          {Side::up, {45, 2}, {45, 4}},
                                          {Side::down, {41, 4}, {41, 2}}}) {
        layer.draw(45, 41, 4, 2, 7);
        layer.draw(41, 41, 2, 2, 8);
        EXPECT_EQ(layer.object("box")->_drawCount(), 2);
        // Field 7 lets go, field 9 never drew the box and changes nothing, and field 8 is ignored
        // at a corner on the opposite side. The box leaves when field 8 erases the matching
        // corner, so the next pass starts with an empty layer.
        layer.erase(hit.x, hit.x, hit.y, hit.y, side, 7);
        layer.erase(hit.x, hit.x, hit.y, hit.y, side, 9);
        layer.erase(miss.x, miss.x, miss.y, miss.y, side, 8);
        EXPECT_EQ(layer.numChildren(), 1);
        layer.erase(hit.x, hit.x, hit.y, hit.y, side, 8);
        EXPECT_EQ(layer.numChildren(), 0);
    }
}

TEST_F(ObjectLayers, IteratorsMatchAndEndAtAnErasedObject) {
    ObjectLayer& layer =
        buildLayer({object("coin1", 4, 4, {{"type", "gold"}}), object("door", 20, 4, {{"ellipse", true}}),
                    object("coin22", 36, 4, {{"type", "golden"}}), object("door", 52, 4)});
    EXPECT_THAT(namesOf(layer.nameMatches("in\\d")), ElementsAre("coin1", "coin22"));
    EXPECT_THAT(namesOf(layer.typeMatches("en$")), ElementsAre("coin22"));
    EXPECT_THAT(namesOf(layer.typeIs("gold")), ElementsAre("coin1"));
    EXPECT_THAT(namesOf(layer.objTypeIs(ObjType::ellipse)), ElementsAre("door"));
    EXPECT_EQ(layer.object("door"), layer.object(4));

    const ObjectIterator earlier = layer.objects();
    // Column 2 holds just the first door, at x 20. An iterator made before the erase stops there
    // without reaching coin22, while a new one steps over the gap.
    layer.erase(2, 2, 1, 1, Side::left);
    EXPECT_THAT(namesOf(earlier), ElementsAre("coin1"));
    EXPECT_THAT(namesOf(layer.objects()), ElementsAre("coin1", "coin22", "door"));
    // The name no longer finds anything, although the other door is still on the stage and turns
    // up in iteration.
    EXPECT_FALSE(layer.object("door"));
}

// Adding a drawn listener calls it at once for an object already on the stage, hence the first
// "+t" and "+a"; an erased listener waits. On later events name listeners run before type
// listeners, in whatever order they were added.
TEST_F(ObjectLayers, ListenersHearByNameThenByType) {
    ObjectLayer& layer = buildLayer({object("a", 4, 4, {{"type", "t"}}), object("b", 40, 4)});
    std::vector<std::string> log;
    const auto listen = [&](ObjectKey kind, const std::string& value, DrawEvent event) {
        // The value is captured by copy because the listener runs after listen has returned, when
        // its argument may be gone.
        layer.addObjectListener(kind, value, event, [&log, value](const ObjectEvent& heard) {
            log.push_back((heard.name == DrawEvent::drawn ? "+" : "-") + value);
        });
    };
    listen(ObjectKey::type, "t", DrawEvent::erased);
    listen(ObjectKey::name, "a", DrawEvent::erased);
    EXPECT_THAT(log, IsEmpty());
    listen(ObjectKey::type, "t", DrawEvent::drawn);
    listen(ObjectKey::name, "a", DrawEvent::drawn);
    // Erases the same block from inside the erase; the log still holds a single "-a" and "-t".
    layer.addObjectListener(ObjectKey::name, "a", DrawEvent::erased,
                            [&](const ObjectEvent&) { layer.erase(1, 9, 1, 1, Side::up); });
    layer.erase(1, 9, 1, 1, Side::up);
    layer.draw(1, 9, 1, 1);
    EXPECT_THAT(log, ElementsAre("+t", "+a", "-a", "-t", "+a", "+t"));
}

} // namespace
} // namespace quorl
