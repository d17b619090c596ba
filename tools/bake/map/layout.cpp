/*
 * Runs a map source statement by statement and builds the layout from it. A `map` statement must
 * come first, as it sets the size that the rest is measured by. Scenes are painted and cut into
 * columns of cell values, which tile layers then string together; patterns gather objects, which
 * tracks place one after another. Names are looked up as statements run, so scenes, patterns and
 * object layers have to be defined above their first use. Objects are sorted once everything has
 * been read.
 */
#include "bake/map/layout.hpp"

#include "bake/limits.hpp"
#include "bake/names.hpp"
#include "bake/picture/arguments.hpp"
#include "bake/picture/painter.hpp"

#include <fmt/core.h>

#include <algorithm>
#include <set>

namespace bake::map {
namespace fs = std::filesystem;
namespace {

using Block = std::vector<Statement>;
using Column = std::vector<std::uint32_t>;
using Scene = std::vector<Column>;

// The layer is an index into the layout's layers, which stays valid when that vector grows.
struct Placed {
    std::size_t layer;
    Object object;
};

/// Objects that are laid out together, and the length of track that they take.
struct Pattern {
    int length = 0;
    std::vector<Placed> objects;

    // Copies the other pattern's objects, shifted by the offset, and leaves `length` alone:
    // whoever calls decides how much track they take. The sums are made in 64 bits and checked
    // before they are narrowed.
    void add(const Pattern& other, Point offset) {
        for (Placed placed : other.objects) {
            placed.object.at.x = limits::checked(std::int64_t{placed.object.at.x} + offset.x, "a place at");
            placed.object.at.y = limits::checked(std::int64_t{placed.object.at.y} + offset.y, "a place at");
            objects.push_back(std::move(placed));
        }
    }
};

// 96 pixels are 3 cells and -64 are -2, while 100 is refused instead of rounded.
int cellsIn(int pixels) {
    if (pixels % Tileset::tileSide != 0)
        throw std::runtime_error(fmt::format("{} is not a multiple of {}", pixels, Tileset::tileSide));
    return pixels / Tileset::tileSide;
}

// Takes all the words that are left, so it must come last in a statement. The split is at the
// first '=', so `a=b=c` sets `a` to `b=c`; a repeated key keeps its last value.
Properties readProperties(Arguments& arguments) {
    Properties properties;
    while (!arguments.atEnd()) {
        const std::string word = arguments.word();
        const auto sign = word.find('=');
        if (sign == std::string::npos)
            throw std::runtime_error(fmt::format("expected key=value, not '{}'", word));
        properties[word.substr(0, sign)] = word.substr(sign + 1);
    }
    return properties;
}

// Holds the state of one run. It is good for a single read, since that moves the layout out.
class Reader {
public:
    explicit Reader(const fs::path& artFolder) : artFolder(artFolder), palette(artFolder / "palette") {}

    Layout read(const fs::path& source) {
        include(source);
        if (layout.file.empty())
            throw SourceError(source.string() + ":1", "expected a 'map' statement");
        // Tracks append their objects in the order of their patterns, which need not be that of x.
        // The stable sort keeps objects with the same x in the order they were placed.
        for (Layer& layer : layout.layers)
            std::ranges::stable_sort(layer.objects, {}, [](const Object& object) { return object.at.x; });
        return std::move(layout);
    }

private:
    // The lines of a file and the bodies of patterns, tile layers and tracks all go through here,
    // so each of their statements gets its own Arguments and runs within blame.
    void forEach(const Block& block, const auto& visit) const {
        for (const Statement& statement : block) {
            blame(statement, [&] {
                Arguments arguments(statement, {}, palette);
                visit(arguments, statement);
                arguments.finish();
            });
        }
    }

    // The path is noted before the file is read, so sources that include each other come to an
    // end, and a second include of the same file does nothing.
    void include(const fs::path& source) {
        if (sourcesRead.insert(fs::weakly_canonical(source)).second)
            forEach(readSource(source), [&](Arguments& arguments, const Statement& line) { execute(arguments, line); });
    }

    // A non-empty `layout.file` is the sign that `map` has been seen. The `.art` case must stand
    // before the general include: such files are not run here but kept as statements for the
    // scenes defined after them.
    void execute(Arguments& arguments, const Statement& statement) {
        const std::string command = arguments.word();
        if (command == "map")
            begin(arguments);
        else if (layout.file.empty())
            throw std::runtime_error("expected a 'map' statement first");
        else if (command == "include" && fs::path(statement.words.back().text).extension() == ".art")
            drawings.push_back({statement.place, {{command}, {arguments.word()}}});
        else if (command == "include")
            include(artFolder / arguments.word());
        else if (command == "scene")
            defineScene(arguments, statement.body);
        else if (command == "pattern")
            definePattern(arguments, statement.body);
        else if (command == "tiles")
            layTiles(arguments, statement.body);
        else if (command == "objects")
            layout.layers.push_back({arguments.word(), readProperties(arguments)});
        else if (command == "track")
            layTrack(statement.body);
        else
            throw std::runtime_error(fmt::format("unknown command '{}'", command));
    }

    // A scene is a picture as high as the map.
    void begin(Arguments& arguments) {
        layout.file = arguments.word();
        layout.size = {cellsIn(arguments.positive()), cellsIn(arguments.side())};
    }

    /// Refuses a map that the game could not load, before another tile layer is laid out.
    void requireRoom(std::int64_t layersBefore) const {
        // The multiplication runs in 64 bits, as `layersBefore` comes first. A map of 32768 by 256
        // cells has 8388608 to a layer, so four layers just fit and a fifth is refused.
        const std::int64_t cells = (layersBefore + 1) * layout.size.width * layout.size.height;
        if (cells > limits::mostMapCells)
            throw std::runtime_error(
                fmt::format("the map's tile layers would hold {} cells, and the game loads {} at most", cells,
                            limits::mostMapCells));
    }

    void defineScene(Arguments& arguments, const Block& body) {
        const std::string name = arguments.word();
        Scene scene(cellsIn(arguments.side()));
        const bool animated = arguments.take("frames");
        const int frameCount = animated ? arguments.positive() : 1;
        if (frameCount > limits::mostSceneFrames)
            throw std::runtime_error(fmt::format("a scene has at most {} frames", limits::mostSceneFrames));
        const int millis = animated ? arguments.positive() : 0;

        // The shared drawings come first, so that the scene's own statements can use them.
        Block statements = drawings;
        statements.insert(statements.end(), body.begin(), body.end());
        std::vector<Canvas> frames(frameCount);
        // The whole scene is painted anew for each frame, with the variable `frame` counting from
        // 0.
        for (int frame = 0; frame < frameCount; ++frame)
            frames[frame] = paint(statements, {{"frame", std::to_string(frame)}}, artFolder);
        // Columns grow by push_back, so this relies on the cells of a column being visited from
        // top to bottom.
        Box{0, 0, static_cast<int>(scene.size()), layout.size.height}.forEach([&](Point cell) {
            const Point corner{cell.x * Tileset::tileSide, cell.y * Tileset::tileSide};
            scene[cell.x].push_back(layout.tileset.cut(frames, corner, millis));
        });
        define(scenes, name, std::move(scene));
    }

    // The pattern enters the table after its body has been read, so it can't contain itself. Its
    // length is what the heading says, or 0, and is not worked out from the patterns inside it.
    void definePattern(Arguments& heading, const Block& body) {
        const std::string name = heading.word();
        Pattern pattern{.length = heading.atEnd() ? 0 : heading.positive()};
        forEach(body, [&](Arguments& arguments, const Statement&) {
            if (arguments.take("object")) {
                const std::size_t layer = objectLayer(arguments.word());
                // The object starts at (0, 0) and gets its place from the patterns and track
                // around it: placed at (64, 96) in a pattern that starts at 320 on the track, it
                // ends up at (384, 96).
                pattern.objects.push_back({layer, {arguments.word(), {}, readProperties(arguments)}});
                return;
            }
            const Pattern& other = lookUp(patterns, arguments.word(), "pattern");
            // At least one point is required, and each further one adds another copy.
            do
                pattern.add(other, arguments.point());
            while (!arguments.atEnd());
        });
        define(patterns, name, std::move(pattern));
    }

    // The layer must have been declared above. A tile layer of that name is refused, because its
    // objects would not be written.
    std::size_t objectLayer(const std::string& name) const {
        const auto found = std::ranges::find(layout.layers, name, &Layer::name);
        if (found == layout.layers.end() || !found->cells.empty())
            throw std::runtime_error(fmt::format("unknown object layer '{}'", name));
        return found - layout.layers.begin();
    }

    void layTiles(Arguments& arguments, const Block& body) {
        const int width = layout.size.width;
        const int height = layout.size.height;
        // Must come before the next line, which allocates the cells of the layer.
        requireRoom(std::ranges::count_if(layout.layers, [](const Layer& layer) { return !layer.cells.empty(); }));
        Layer layer{.name = arguments.word(), .cells = Column(static_cast<std::size_t>(width) * height)};
        // `from` has to be taken before the properties, which use up the rest of the line.
        const int first = arguments.take("from") ? cellsIn(arguments.number()) : 0;
        layer.properties = readProperties(arguments);

        Scene strip;
        forEach(body, [&](Arguments& names, const Statement&) {
            while (!names.atEnd())
                std::ranges::copy(lookUp(scenes, names.word(), "scene"), std::back_inserter(strip));
        });
        // Without this, the remainder below would divide by zero.
        if (strip.empty())
            throw std::runtime_error("expected the names of scenes below");
        // The strip repeats until the map's width is filled, and is cut off there: with 3 columns,
        // p.x = 7 takes column 1. `first` shifts where it starts, and wrap brings columns past the
        // edge back into the row.
        Box{0, 0, width, height}.forEach(
            [&](Point p) { layer.cells[p.y * width + wrap(first + p.x, width)] = strip[p.x % strip.size()][p.y]; });
        layout.layers.push_back(std::move(layer));
    }

    // Each pattern starts where the one before it ended: after lengths of 320 and 640 the next
    // begins at 960. Each track starts again at 0, so several can lie over each other.
    void layTrack(const Block& body) {
        Pattern track;
        forEach(body, [&](Arguments& names, const Statement&) {
            while (!names.atEnd()) {
                const Pattern& pattern = lookUp(patterns, names.word(), "pattern");
                track.add(pattern, {track.length, 0});
                track.length += pattern.length;
                // Checked after each pattern, so that an overlong track stops before its length
                // grows further.
                if (track.length > layout.size.width * Tileset::tileSide)
                    throw std::runtime_error("the track is longer than the map");
            }
        });
        for (Placed& placed : track.objects)
            layout.layers[placed.layer].objects.push_back(std::move(placed.object));
    }

    fs::path artFolder;
    Palette palette;
    std::set<fs::path> sourcesRead;
    Block drawings; ///< the includes that every scene starts with
    // Cell values by column and then by row, so that scenes can be joined by appending their
    // columns.
    std::map<std::string, Scene> scenes;
    std::map<std::string, Pattern> patterns;
    Layout layout;
};

} // namespace

Layout readLayout(const fs::path& source, const fs::path& artFolder) {
    return Reader(artFolder).read(source);
}

} // namespace bake::map
