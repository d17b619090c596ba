#pragma once

#include "stage/image.hpp"
#include "stage/timers.hpp"

namespace stage {

/// Reads a list of frames such as "1-4, 3, 5x10": a range, a single frame, and one shown ten times running.
std::vector<int> frames(std::string_view list);

struct Sequence {
    std::string name;
    std::vector<int> frames; ///< Frames of the sheet.
    Millis time{};           ///< Of one pass. With 0 each frame lasts one step.
    int loopCount = 1;       ///< The number of passes, or `forever`.
};

/// The sequences of one kind of sprite, shared by all of that kind.
using Sequences = std::shared_ptr<const std::vector<Sequence>>;
Sequences makeSequences(std::vector<Sequence> sequences);

class Sprite;

struct SpriteEvent {
    enum class Phase { began, next, loop, ended };
    Phase phase;
    Sprite& target;
};

/// An image that plays sequences of its sheet's frames. It starts stopped, on its first sequence.
class Sprite : public Image {
public:
    Sprite(Stage& stage, ImageSheet sheet, Sequences sequences);

    /// Hears of every frame passed, also when a step skips some.
    Listener<SpriteEvent> onSprite;

    const std::string& sequence() const { return current->name; }

    /// Stops on the sequence's first frame. Throws `std::out_of_range` for a name that the sprite lacks, or a sequence
    /// with frames that its sheet lacks.
    void setSequence(std::string_view sequenceName);

    /// The position in the current sequence, from 1.
    int frame() const { return index + 1; }
    int numFrames() const { return static_cast<int>(current->frames.size()); }

    /// Held within the sequence. A playing sprite plays on from there.
    void setFrame(int frame);

    /// Goes on from the current frame, or starts again after the sequence has ended.
    void play();
    void play(std::string_view sequenceName) { setSequence(sequenceName), play(); }
    void pause();
    bool isPlaying() const { return playing; }

    bool advance() override;

protected:
    void release() override;

private:
    void select(const Sequence& sequence);
    void show(int position);

    /// False when the listener has taken the sprite over, by changing or removing it.
    bool report(SpriteEvent::Phase phase);

    Sequences sequences;
    const Sequence* current = nullptr;
    int index = 0;
    int passes = 0;
    Duration progress{}; ///< Time on the current frame, times the number of frames: exact in whole numbers.
    Ticks startedAt{};
    bool playing = false, hasBegun = false, hasEnded = false;
    unsigned changes = 0;
};

} // namespace stage
