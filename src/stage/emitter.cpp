/*
 * Simulates short-lived particles in fixed steps and draws them as squares or sheet frames.
 * `start` registers the emitter with the stage, whose steps run `advance`: it ages, moves and
 * drops particles, then calls `emit` for new ones. Particles live in the parent's coordinates, so
 * moving the emitter shifts new births but not the particles already out.
 */
#include "stage/emitter.hpp"

#include "stage/stage.hpp"

namespace stage {

Emitter::Emitter(Stage& stage, std::string_view descriptionFile)
    : DisplayObject(stage), style(stage.resources.particleStyle(descriptionFile)) {}

void Emitter::start() {
    state = State::playing;
    isVisible = true;
    // Room for the most that can be alive at once: a rate of 100 and a longest life of 500 ms need
    // about 50, plus one step's births and a small margin.
    particles.reserve(static_cast<std::size_t>(style->rate * (style->lifespan.most / 1000 + secondsPerStep)) + 2);
    stage.animate(*this);
}

void Emitter::emit() {
    Random& random = stage.effectRandom;
    const auto draw = [&](ParticleStyle::Range range) { return random.between(range.least, range.most); };
    Particle& particle = particles.emplace_back();
    particle.place.x = x + draw({-style->spread.x, style->spread.x});
    particle.place.y = y + draw({-style->spread.y, style->spread.y});
    const double angle = draw(style->angle) * radiansPerDegree, speed = draw(style->speed);
    particle.velocity = {speed * std::cos(angle), speed * std::sin(angle)};
    particle.size = draw(style->size);
    particle.lifespan = draw(style->lifespan) / 1000;
    particle.color = style->colors[random(0, static_cast<int>(style->colors.size()) - 1)];
}

bool Emitter::advance() {
    // Returning false ends the steps but keeps the particles, so a later `start` carries on with
    // them.
    if (state == State::paused)
        return false;
    // In another parent the particles' places would mean something else.
    if (std::exchange(birthplace, parent()) != parent())
        particles.clear();

    for (Particle& particle : particles) {
        particle.age += secondsPerStep;
        particle.velocity.x += style->gravity.x * secondsPerStep;
        particle.velocity.y += style->gravity.y * secondsPerStep;
        particle.place.x += particle.velocity.x * secondsPerStep;
        particle.place.y += particle.velocity.y * secondsPerStep;
    }
    std::erase_if(particles, [](const Particle& particle) { return particle.age >= particle.lifespan; });

    // The fraction carries over: at 0.4 particles a step, `owed` reaches 1.2 on the third step,
    // one is born and 0.2 remains. Births follow the ageing, so a new particle is first painted at
    // age 0.
    if (isEmitting())
        for (owed += style->rate * secondsPerStep; owed >= 1; --owed)
            emit();
    return isEmitting() || !particles.empty();
}

void Emitter::paint(Painter& painter, const Transform& toScreen, double opacity) const {
    for (const Particle& particle : particles) {
        const double life = particle.age / particle.lifespan;
        Quad look;
        // `advance` has dropped particles whose life reached 1, so the frame number stays within
        // the sheet: of 4 frames, a life of 0.5 shows the third.
        if (style->frames)
            look = style->frames->look(1 + static_cast<int>(life * style->frames->numFrames()));
        look.top = look.bottom = particle.color.faded(opacity * std::lerp(1.0, style->endAlpha, life));
        look.blendMode = style->blend;

        // On whole content units, like every other pixel of the picture.
        const double size = std::round(particle.size * std::lerp(1.0, style->endScale, life));
        const double left = std::round(particle.place.x - size / 2), top = std::round(particle.place.y - size / 2);
        painter.addRect(toScreen, {left, top, left + size, top + size}, look);
    }
}

} // namespace stage
