/*
 * Reads frame lists and plays a sprite's sequences. `play` enters the sprite in the stage's list,
 * and the stage then calls `advance` in each step until it returns false. A listener may alter the
 * sprite in the middle of that, so `setFrame` and `pause` raise `changes`, and `report` compares
 * the count to tell `advance` to stop.
 */
#include "stage/sprite.hpp"

#include "stage/stage.hpp"

#include <sstream>

namespace stage {

std::vector<int> frames(std::string_view list) {
    std::vector<int> result;
    // The added comma ends the last item like the others, so "1-4" reads as 1, '-', 4, ','.
    std::istringstream in{std::string(list) + ','};
    int first = 0;
    for (char sign = 0; in >> first >> sign;) {
        int second = first;
        char end = sign;
        if (sign == '-' || sign == 'x')
            in >> second >> end;
        if (!in || end != ',' || first < 1 || second < (sign == '-' ? first : 1))
            break;
        if (sign == 'x')
            result.insert(result.end(), second, first);
        else
            for (int frame = first; frame <= second; ++frame)
                result.push_back(frame);
    }
    // Input runs out only after the last comma has been read; a bad item or an empty list stops
    // short of that.
    if (!in.eof() || result.empty())
        throw std::invalid_argument("malformed list of frames: " + std::string(list));
    return result;
}

Sequences makeSequences(std::vector<Sequence> sequences) {
    const auto isEmpty = [](const Sequence& sequence) { return sequence.frames.empty(); };
    // The `Sprite` constructor and `select` take the first sequence and its first frame without a
    // check.
    if (sequences.empty() || std::any_of(sequences.begin(), sequences.end(), isEmpty))
        throw std::invalid_argument("a sprite needs a sequence, and every sequence a frame");
    return std::make_shared<const std::vector<Sequence>>(std::move(sequences));
}

Sprite::Sprite(Stage& stage, ImageSheet sheet, Sequences sequences)
    : Image(stage, std::move(sheet), 1), sequences(std::move(sequences)) {
    select(this->sequences->front());
}

void Sprite::setSequence(std::string_view sequenceName) {
    for (const Sequence& sequence : *sequences)
        if (sequence.name == sequenceName)
            return select(sequence);
    throw std::out_of_range("the sprite has no sequence \"" + std::string(sequenceName) + '"');
}

void Sprite::select(const Sequence& sequence) {
    // Found now, where the caller hears of it, rather than in the middle of a later step.
    const auto isMissing = [this](int frame) { return frame < 1 || frame > sheetFrames(); };
    if (std::any_of(sequence.frames.begin(), sequence.frames.end(), isMissing))
        throw std::out_of_range("the sprite's sheet lacks frames of the sequence \"" + sequence.name + '"');
    // A throw above leaves the old sequence as it was. The pointer holds because `sequences`
    // shares a vector that is const.
    current = &sequence;
    passes = 0;
    playing = hasBegun = false;
    setFrame(1);
}

void Sprite::setFrame(int frame) {
    show(std::clamp(frame, 1, numFrames()) - 1);
    progress = {};
    // Lets `play` go on from this frame instead of starting over; passes already made still count.
    hasEnded = false;
    ++changes;
}

void Sprite::show(int position) {
    showSheetFrame(current->frames[position]);
    index = position;
}

void Sprite::play() {
    if (hasEnded)
        select(*current);
    if (!playing)
        startedAt = stage.now();
    playing = !isRemoved();
    stage.animate(*this);
}

void Sprite::pause() {
    playing = false;
    ++changes;
}

bool Sprite::report(SpriteEvent::Phase phase) {
    const unsigned before = changes;
    if (onSprite)
        stage.errors.guard("sprite listener", [&] { onSprite({phase, *this}); });
    return changes == before;
}

bool Sprite::advance() {
    if (!playing)
        return false;
    if (!std::exchange(hasBegun, true) && !report(SpriteEvent::Phase::began))
        return playing;
    // Started during this step, it shows its first frame for the whole of it, as a timer started now counts from now.
    if (stage.now() == startedAt)
        return playing;

    // Progress is scaled by the number of frames, to avoid dividing the time. With 4 frames in 100
    // ms, a step adds 66.7 ms and a frame takes 100, so frames change at steps 2, 3, 5 and 6.
    const Duration step = Ticks(numFrames());
    const Duration frameTime = current->time > Millis::zero() ? Duration(current->time) : step;
    for (progress += step; progress >= frameTime;) {
        progress -= frameTime;
        const bool passEnds = frame() == numFrames();
        if (passEnds && current->loopCount != forever && ++passes >= current->loopCount) {
            // Set before the report, so that a listener can call `play` to start again, and the
            // sprite then stays in the stage's list.
            playing = false;
            hasEnded = true;
            report(SpriteEvent::Phase::ended);
            break;
        }
        show(passEnds ? 0 : index + 1);
        if (!report(passEnds ? SpriteEvent::Phase::loop : SpriteEvent::Phase::next))
            break;
    }
    return playing;
}

void Sprite::release() {
    Image::release();
    onSprite = nullptr;
    pause();
}

} // namespace stage
