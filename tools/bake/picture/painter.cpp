/*
 * Runs the statements of a picture source in order and turns them into finished images. The first
 * word of a statement chooses its handler: definitions go into a library that the whole run
 * shares, while a drawing command makes a stamp, passes it through the effects named after it and
 * lays it on the current canvas. Canvas, sheet, variables and depth travel in a scope, which is
 * copied where a block's changes must not leak out and passed by reference where they should stay.
 * Pictures and frames are painted on canvases of their own, then pasted into the image.
 */
#include "bake/picture/painter.hpp"

#include "bake/limits.hpp"
#include "bake/picture/effects.hpp"
#include "bake/picture/expression.hpp"
#include "bake/picture/library.hpp"
#include "bake/picture/shapes.hpp"

#include <fmt/core.h>

#include <algorithm>
#include <set>
#include <utility>

namespace bake {
namespace fs = std::filesystem;
namespace {

using Block = std::vector<Statement>;

/// What the statements of one block see and draw on.
struct Scope {
    Variables variables;
    Canvas* canvas = nullptr;
    // Set directly in the body of a sheet and cleared within its frames, so frames cannot nest. It
    // points at a local of `output` and must not outlive that call.
    Picture* sheet = nullptr;
    // Makes `output` check the heading of a picture but skip its body, so that a source can be
    // included for its definitions alone.
    bool included = false;
    int depth = 0;
};

/// A drawing on its way to the canvas. Effects work around its own origin, which then lands on `at`.
struct Stamp {
    Canvas drawing;
    Point at;
    // `keepsCorner` makes a flip or a turn leave the top left corner of the drawing where it was;
    // `isText` has `finish` look for specks beside the letters.
    bool keepsCorner = false, isText = false;
};

// Frames count from 1. What the canvas holds outside the frame is cut off, as just the frame's own
// pixels are visited.
void paste(const Canvas& canvas, Picture& sheet, int frame) {
    if (frame > sheet.frameCount())
        throw std::runtime_error(fmt::format("the sheet has only {} frames", sheet.frameCount()));
    Box{0, 0, sheet.frame.width, sheet.frame.height}.forEach([&](Point p) {
        Colour& pixel = sheet.image.at(sheet.leftOf(frame) + p.x, sheet.topOf(frame) + p.y);
        pixel = canvas.at(p).over(pixel);
    });
}

Align readAlign(Arguments& arguments, std::string_view start, std::string_view end) {
    if (arguments.take(start))
        return Align::start;
    return arguments.take(end) ? Align::end : Align::middle;
}

/// Lays a drawing on the canvas in the way that the last words of its statement ask for.
void compose(const Canvas& drawing, Canvas& canvas, std::string_view mode, Arguments& arguments) {
    // Read just for "onto", the one mode followed by colours. In the other modes the list stays
    // empty, so an erase over a clear pixel falls through to the last test and matches nothing.
    const auto only = mode == "onto" ? arguments.ramp() : std::vector<Colour>{};
    drawing.box().forEach([&](Point p) {
        const Colour mine = drawing.at(p);
        const Colour below = canvas.at(p);
        if (mine.a == 0)
            return;
        if (mode == "behind")
            canvas.set(p, below.over(mine));
        else if (mode == "erase" && below.a != 0)
            canvas.set(p, {});
        else if (mode == "inside" ? below.a != 0 : std::ranges::count(only, below) != 0)
            canvas.set(p, mine.over(below));
    });
}

// The weights add up to 10000, so the result stays within 0 to 255: pure green gives 7152 * 255 /
// 10000 = 182.
int lightness(Colour colour) {
    return (2126 * colour.r + 7152 * colour.g + 722 * colour.b) / 10000;
}

/// A pixel that stands out from nearly all around it, as a star does from the sky or the tip of a line; not the edge
/// of a shape, nor the dither of a gradient, whose colours lie close together.
bool isSpeck(const Canvas& canvas, Point p) {
    // The box of 3 by 3 takes in the pixel itself, which never differs, so seven of its eight
    // neighbours must. The tip of a thin line has seven and counts; a pixel along its middle has
    // six and does not. Clear neighbours are not counted.
    constexpr int contrast = 40, fewestDiffering = 7;
    const Colour colour = canvas.at(p);
    int differing = 0;
    Box{p.x - 1, p.y - 1, 3, 3}.forEach([&](Point q) {
        const Colour neighbour = canvas.at(q);
        differing += neighbour.a != 0 && std::abs(lightness(neighbour) - lightness(colour)) > contrast;
    });
    return colour.a != 0 && differing >= fewestDiffering;
}

/// A speck of what lies beneath a text must not touch its letters, or it reads as a part of one.
void requireClear(const Canvas& letters, const Canvas& beneath) {
    // Grown by one so that the pixels just outside the outermost letters are tested too.
    letters.box().grown(1).forEach([&](Point p) {
        if (letters.borders(p) && isSpeck(beneath, p))
            throw std::runtime_error(
                fmt::format("a speck at {} {} touches the text; clear the ground behind it", p.x, p.y));
    });
}

class Painter {
public:
    explicit Painter(const fs::path& artFolder) : artFolder(artFolder), palette(artFolder / "palette") {}

    std::vector<Asset> bake(const fs::path& source) {
        Scope scope;
        read(source, scope);
        return std::move(assets);
    }

    Canvas paint(const Block& body, const Variables& variables) { return render(body, {variables}); }

private:
    void read(const fs::path& source, Scope& scope) {
        // The path goes into the set before the source runs, so two sources that include each
        // other come to an end. A second include is skipped even where the first ran in a scope
        // whose variables have since gone.
        if (sourcesRead.insert(fs::weakly_canonical(source)).second)
            run(readSource(source), scope);
    }

    // Parts within parts, and the blocks below statements, nest the bake's own calls as deeply.
    void run(const Block& block, Scope& scope) {
        if (++scope.depth > limits::deepest)
            throw std::runtime_error(fmt::format(
                "parts and blocks nest deeper than {}: a part may use itself without end", limits::deepest));
        for (const Statement& statement : block) {
            blame(statement, [&] {
                Arguments arguments(statement, scope.variables, palette);
                execute(arguments, statement.body, scope);
                arguments.finish();
            });
        }
        // Without this, blocks that follow one another would add up as if nested.
        --scope.depth;
    }

    void execute(Arguments& arguments, const Block& body, Scope& scope) {
        const std::string command = arguments.word();
        static const std::set<std::string_view> withBody{"grid",  "part", "font",  "picture", "sheet",
                                                         "frame", "for",  "layer", "pixels",  "if"};
        if (!body.empty() && !withBody.contains(command))
            throw SourceError(body.front().place, fmt::format("nothing can be indented under '{}'", command));

        if (command == "grid")
            library.defineGrids(arguments, body);
        else if (command == "part")
            library.definePart(arguments, body);
        else if (command == "font")
            library.defineFont(arguments, body);
        else if (command == "include")
            include(arguments, scope);
        else if (command == "picture" || command == "sheet")
            output(command == "sheet", arguments, body, scope);
        else if (command == "frame")
            frame(arguments, body, scope);
        else if (command == "let")
            let(arguments, scope);
        else if (command == "for")
            loop(arguments, body, scope);
        else if (command == "if")
            branch(arguments, body, scope);
        else if (command == "do")
            perform(arguments, scope);
        else
            finish(draw(command, arguments, body, scope), arguments, scope);
    }

    void include(Arguments& arguments, Scope& scope) {
        // The old value is put back, rather than false, so that an include within an included
        // source does not turn that source's later pictures on.
        const bool wasIncluded = std::exchange(scope.included, true);
        read(artFolder / arguments.word(), scope);
        scope.included = wasIncluded;
    }

    static void let(Arguments& arguments, Scope& scope) {
        const std::string name = arguments.word();
        scope.variables[name] = arguments.value();
    }

    // The body runs in the caller's own scope, so a `let` under an `if` still holds after it,
    // unlike one in a loop or a layer.
    void branch(Arguments& arguments, const Block& body, Scope& scope) {
        if (arguments.number() != 0)
            run(body, scope);
    }

    // The scope is a copy, so the loop's variable and any `let` in its body end with the loop,
    // though they carry over from one pass to the next.
    void loop(Arguments& arguments, const Block& body, Scope scope) {
        const std::string name = arguments.word();
        std::vector<std::string> values;
        if (arguments.take("in")) {
            while (!arguments.atEnd())
                values.push_back(arguments.value());
        } else {
            const int first = arguments.number();
            const int last = arguments.number();
            const int step = arguments.atEnd() ? 1 : arguments.positive();
            // The last value counts when a step lands on it: 1 to 8 by 3 gives 1, 4 and 7. A first
            // value above the last gives no pass.
            for (int value = first; value <= last; value += step)
                values.push_back(std::to_string(value));
        }
        for (const std::string& value : values) {
            scope.variables[name] = value;
            run(body, scope);
        }
    }

    void output(bool isSheet, Arguments& arguments, const Block& body, Scope scope) {
        const fs::path path = fs::path(arguments.word()).lexically_normal();
        const Size size = arguments.size();
        const Size frameSize = isSheet ? arguments.size() : size;
        // Normalising has turned "a/../../b.png" into "../b.png", so the first component shows
        // whether a path climbs out. The extension is tested first, so an empty path never reaches
        // `begin`.
        if (path.extension() != ".png" || path.is_absolute() || *path.begin() == "..")
            throw std::runtime_error("expected the path of a .png file within the assets");
        if (size.width % frameSize.width != 0 || size.height % frameSize.height != 0)
            throw std::runtime_error("the frames do not divide the sheet");
        if (scope.included)
            return;
        Picture picture{Image(size), frameSize};
        // A picture written inside another must not draw on the outer canvas, and a sheet has no
        // canvas until `frame` makes one.
        scope.canvas = nullptr;
        scope.sheet = isSheet ? &picture : nullptr;
        if (isSheet)
            run(body, scope);
        else
            paste(render(body, scope), picture, 1);
        assets.push_back({path, std::move(picture)});
    }

    void frame(Arguments& arguments, const Block& body, const Scope& scope) {
        if (!scope.sheet)
            throw std::runtime_error("a frame belongs directly in a sheet");
        const int number = arguments.positive();
        Canvas canvas;
        Scope inner = scope;
        inner.canvas = &canvas;
        inner.sheet = nullptr;
        // The rest of the line can be a statement itself. `execute` gets the same arguments, so
        // the command reads on from where the frame number ended, and its rule about indented
        // lines applies again.
        if (!arguments.atEnd())
            execute(arguments, body, inner);
        else
            run(body, inner);
        paste(canvas, *scope.sheet, number);
    }

    // The scope is a copy and the canvas is blank, so a block neither alters the caller's
    // variables nor sees what is already painted.
    Canvas render(const Block& body, Scope scope) {
        Canvas canvas;
        scope.canvas = &canvas;
        scope.sheet = nullptr;
        run(body, scope);
        return canvas;
    }

    static Scope bind(const Part& part, Arguments& arguments, Scope scope) {
        // The values are laid over the caller's variables, so a part can also read names that were
        // set where it is used.
        for (const std::string& parameter : part.parameters)
            scope.variables[parameter] = arguments.value();
        return scope;
    }

    // Unlike "put", which paints a part on a blank canvas first, this runs the body on the
    // caller's canvas, so the part can draw behind or inside what is there. The sheet comes along
    // too, so a part may hold frames.
    void perform(Arguments& arguments, const Scope& scope) {
        const auto* part = std::get_if<Part>(&library.drawing(arguments.word()));
        if (!part)
            throw std::runtime_error("'do' needs a part; use 'put' for a grid");
        Scope inner = bind(*part, arguments, scope);
        run(part->body, inner);
    }

    /// Reads the name of a grid, or of a part and its values.
    Stamp named(Arguments& arguments, const Scope& scope) {
        const auto& drawing = library.drawing(arguments.word());
        if (const auto* part = std::get_if<Part>(&drawing))
            return {render(part->body, bind(*part, arguments, scope))};
        const Grid& grid = std::get<Grid>(drawing);
        return {.drawing = grid.pixels, .keepsCorner = !grid.anchored};
    }

    Stamp draw(const std::string& command, Arguments& arguments, const Block& body, const Scope& scope) {
        if (command == "put") {
            const Point at = arguments.point();
            Stamp stamp = named(arguments, scope);
            stamp.at = at;
            return stamp;
        }
        if (command == "layer" || command == "pixels") {
            const Point at = arguments.atNumber() ? arguments.point() : Point{};
            const bool typed = command == "pixels";
            // The third value is `keepsCorner`, so typed pixels flip in place like a grid without
            // an anchor; they are not checked as text.
            return {typed ? library.readGrids(body, 1).front() : render(body, scope), at, typed};
        }
        if (command == "text")
            return {.drawing = text(arguments), .isText = true};
        if (command == "scatter")
            return {scatter(arguments, scope)};
        if (command == "nine") {
            const Box box = arguments.box();
            const int corner = arguments.positive();
            return {nineSlice(named(arguments, scope).drawing, box, corner)};
        }
        if (auto shape = drawShape(command, arguments))
            return {std::move(*shape)};
        throw std::runtime_error(fmt::format("unknown command '{}'", command));
    }

    Canvas text(Arguments& arguments) const {
        const Box box = arguments.box();
        const Font& font = library.font(arguments.word());
        const std::string words = arguments.word();
        // Read in a statement of its own, because C++ leaves the order in which a call's arguments
        // are evaluated open, and this word comes before the vertical one.
        const Align across = readAlign(arguments, "left", "right");
        return font.set(words, box, across, readAlign(arguments, "top", "bottom"));
    }

    Canvas scatter(Arguments& arguments, const Scope& scope) {
        const Point corner = arguments.point();
        const Size size = arguments.size();
        const int count = arguments.number();
        // The number goes through `noise` first because the loop steps through the seeds by two,
        // one for x and one for y: used as they are, 5 and 7 would give the same places, shifted
        // by one copy.
        int seed = noise(arguments.number(), 1 << 30);
        const Canvas drawing = named(arguments, scope).drawing;
        Canvas canvas;
        for (int i = 0; i < count; ++i, seed += 2)
            canvas.draw(drawing, {corner.x + noise(seed, size.width), corner.y + noise(seed + 1, size.height)});
        return canvas;
    }

    /// Applies the effects that follow a drawing command, and lays the result on the canvas.
    void finish(Stamp stamp, Arguments& arguments, const Scope& scope) {
        if (!scope.canvas)
            throw std::runtime_error("drawing belongs in a picture or a frame");
        while (!arguments.atEnd()) {
            const std::string name = arguments.word();
            if (name == "behind" || name == "inside" || name == "onto" || name == "erase")
                return compose(stamp.drawing.movedBy(stamp.at), *scope.canvas, name, arguments);
            auto changed = name == "pattern" ? patterned(stamp.drawing, named(arguments, scope).drawing)
                                             : applyEffect(name, stamp.drawing, arguments);
            if (!changed)
                throw std::runtime_error(fmt::format("unknown effect '{}'", name));
            // Both boxes are taken before the drawing is replaced. If a flip moves the left edge
            // from 0 to -3, the result is shifted by 0 - -3 = 3 and starts at 0 again.
            const Box before = stamp.drawing.box();
            const Box after = changed->box();
            const bool staysPut = stamp.keepsCorner && (name == "flipx" || name == "flipy" || name == "turn");
            stamp.drawing = staysPut ? changed->movedBy({before.x - after.x, before.y - after.y}) : std::move(*changed);
        }
        // Must come before the drawing, or the letters would already be on the canvas that is
        // searched.
        if (stamp.isText)
            requireClear(stamp.drawing.movedBy(stamp.at), *scope.canvas);
        scope.canvas->draw(stamp.drawing, stamp.at);
    }

    fs::path artFolder;
    Palette palette;
    // Members are built in the order of their declaration, so this must stay below the palette it
    // is given.
    Library library{palette};
    std::set<fs::path> sourcesRead;
    std::vector<Asset> assets;
};

} // namespace

std::vector<Asset> bakePictures(const fs::path& source, const fs::path& artFolder) {
    return Painter(artFolder).bake(source);
}

Canvas paint(const Block& statements, const Variables& variables, const fs::path& artFolder) {
    return Painter(artFolder).paint(statements, variables);
}

} // namespace bake
