/*
 * Builds the bird sequences for four colours from one list and picks among them by colour and
 * role. It also sorts a group of birds so that the lower ones are drawn in front. The list,
 * `Bird::Role` and the frame layout of the sheet have to agree, since sequences are found by
 * position.
 */
#include "game/common/bird.hpp"

#include "game/common/sprite_kind.hpp"

namespace game {
namespace {

constexpr int variantCount = 4, framesPerVariant = 20;

// The first colour's sequences, in the order of `Bird::Role`.
const SpriteKind plainBird{
    {"images/bird2.png", {24, 24}, 200, {240, 480}},
    {
        {"standing", "4"},
        {"looking", "4, 5x6, 6x2, 5x4, 4"},
        {"looking2", "4x11, 5x6, 6x2, 5x4, 4x13, 5x14, 6x4, 5x14, 4x6, 5x5, 6x3, 5x4, 4", 11s, forever},
        {"hopping", "1-3, 3, 2, 1, 4", 700ms, forever},
        {"pooping", "5x2, 1x5, 5x2, 6x2, 5x4", 1400ms},
        {"flying", "9, 8, 7", 300ms, forever},
        {"picking", "4, 10, 4, 10, 4x5, 10, 4", 1600ms, forever},
        {"angrybirds", "4, 10, 4, 10, 4x5, 10, 4", 800ms, forever},
        {"followplayer", "11, 12, 13, 12", 320ms, forever},
    }};

// Reads `plainBird`, so it must stay below it: objects in one source file are initialized from the
// top down.
const stage::Sequences allVariants = [] {
    std::vector<stage::Sequence> all;
    for (int variant = 1; variant <= variantCount; ++variant)
        for (stage::Sequence sequence : *plainBird.sequences) {
            if (variant > 1)
                sequence.name += '_' + std::to_string(variant);
            // Frame 4 of "standing" becomes 24 in "standing_2" and 64 in "standing_4".
            for (int& frame : sequence.frames)
                frame += (variant - 1) * framesPerVariant;
            all.push_back(std::move(sequence));
        }
    return stage::makeSequences(std::move(all));
}();

} // namespace

Bird::Bird(stage::Stage& stage, Role role, std::optional<int> variant)
    : Sprite(stage, {stage, plainBird.cut}, allVariants),
      variant(variant ? *variant : stage.random(variantCount) % variantCount + 1) {
    name = "bird";
    take(role);
}

const std::string& Bird::sequenceOf(Role role) const {
    // With nine sequences to a colour, `hopping` (3) in variant 3 is entry 2 * 9 + 3 = 21.
    return allVariants->at((variant - 1) * plainBird.sequences->size() + role).name;
}

// An insertion sort by lower edge. Depths 12 and 10 swap, 10.5 and 10 do not. A group already in
// order costs one comparison for each bird after the first.
void sortBirdsByDepth(Group& birds) {
    const auto depth = [&](std::size_t i) { return birds.children()[i]->y + birds.children()[i]->height() / 2; };
    for (std::size_t next = 1; next < birds.numChildren(); ++next)
        for (std::size_t i = next; i > 0 && depth(i - 1) > depth(i) + 1; --i)
            birds.swapChildren(i - 1, i);
}

} // namespace game
