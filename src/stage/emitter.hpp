#pragma once

#include "stage/display_object.hpp"
#include "stage/sheet.hpp"

namespace stage {

/// A particle description, as read from a JSON object with these keys. A range is written [least, most].
struct ParticleStyle {
    struct Range {
        double least = 0, most = 0;
    };

    double rate = 0;               ///< Particles a second. Required.
    Range lifespan;                ///< Milliseconds. Required.
    Point spread;                  ///< [x, y]: how far from the emitter a particle may be born.
    Range angle{0, 360};           ///< Degrees, clockwise from the right.
    Range speed;                   ///< Content units a second.
    Point gravity;                 ///< [x, y], in content units a second squared.
    Range size{1, 1};              ///< Content units, at birth.
    double endScale = 1;           ///< Its size at death, as a share of that.
    double endAlpha = 1;           ///< Its opacity at death.
    std::vector<Color> colors{{}}; ///< "#rrggbb": each particle takes one.
    BlendMode blend{};             ///< "normal" or "add".
    std::optional<ImageSheet>
        frames; ///< [x, y, width, height] in the file "image", played over each life; else squares.

    /// Throws an `AssetError` that names the file and the key.
    static ParticleStyle read(Stage& stage, std::string_view file);
};

/// Sends out particles once started. They stay where they were born in the emitter's parent. It has no size.
class Emitter : public DisplayObject {
public:
    Emitter(Stage& stage, std::string_view descriptionFile);

    /// Shows it too.
    void start();

    /// Lets the living particles finish.
    void stop() { state = State::stopped; }

    /// Freezes them.
    void pause() { state = State::paused; }

    bool isEmitting() const { return state == State::playing; }

    Bounds localBounds() const override { return {}; }
    void paint(Painter& painter, const Transform& toScreen, double opacity) const override;
    bool advance() override;

private:
    enum class State { playing, paused, stopped };
    struct Particle {
        Point place, velocity;
        double size, age, lifespan;
        Color color;
    };
    void emit();

    std::shared_ptr<const ParticleStyle> style;
    State state = State::stopped;
    std::vector<Particle> particles;
    const Group* birthplace = nullptr;
    double owed = 0;
};

} // namespace stage
