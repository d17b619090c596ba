#pragma once

#include "game/shorthands.hpp"

namespace game {

/// A sheet and its sequences.
struct SpriteKind {
    struct Row {
        std::string name;
        std::string_view frames; ///< As `stage::frames` reads them.
        Millis time = 1000ms;
        int loopCount = 1;
    };

    SpriteKind(const stage::SheetCut& cut, const std::vector<Row>& rows);
    SpriteKind(const stage::SheetCut& cut, stage::Sequences sequences) : cut(cut), sequences(std::move(sequences)) {}

    /// The same frames in another picture.
    SpriteKind inFile(std::string_view file) const {
        return {{file, cut.frame, cut.numFrames, cut.content}, sequences};
    }

    stage::SheetCut cut;
    stage::Sequences sequences;
};

/// A sprite that stands still on the named sequence, or on its first.
Handle<Sprite> newSprite(Group& parent, const SpriteKind& kind, std::string_view sequence = {});
Handle<Sprite> newButton(Group& parent, const SpriteKind& kind, std::string_view sequence, std::string name,
                         Point place);

/// Changes to another sequence at the same frame, and plays on.
void switchSequence(Sprite& sprite, std::string_view sequence);
bool isOneOf(const Sprite& sprite, std::initializer_list<std::string_view> sequences);

inline bool hasEnded(const SpriteEvent& event) {
    return event.phase == SpriteEvent::Phase::ended;
}

// What the menu and the level both show.
namespace kinds {
extern const SpriteKind heroBody, heroHead, balloon, bubbleText, tapHint, largeButtons, closeButton, fliers, stars;
}

} // namespace game
