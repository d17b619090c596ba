/*
 * Turns short tables of frame lists into sprite sequences, and builds sprites and buttons from
 * them. The constructor reads each table once, at program start, and `newSprite` then gives the
 * finished sequences to every sprite of that kind. Other code picks sequences by name and also
 * reads the current name back as state, so renaming a row means changing its users too. The tables
 * are global objects built at run time, so another file's global initialisers must not rely on
 * them.
 */
#include "game/common/sprite_kind.hpp"

namespace game {

SpriteKind::SpriteKind(const stage::SheetCut& cut, const std::vector<Row>& rows) : cut(cut) {
    std::vector<stage::Sequence> list;
    list.reserve(rows.size());
    // The order of the rows is kept, and the first row matters: it is where a sprite made without
    // a sequence name stands.
    for (const Row& row : rows)
        list.push_back({row.name, stage::frames(row.frames), row.time, row.loopCount});
    sequences = stage::makeSequences(std::move(list));
}

Handle<Sprite> newSprite(Group& parent, const SpriteKind& kind, std::string_view sequence) {
    auto sprite = parent.add<Sprite>(stage::ImageSheet(parent.stage, kind.cut), kind.sequences);
    // Without a name the sprite stays on its kind's first sequence, as a new balloon does on
    // "invisible". Nothing plays until the caller says so.
    if (!sequence.empty())
        sprite->setSequence(sequence);
    return sprite;
}

Handle<Sprite> newButton(Group& parent, const SpriteKind& kind, std::string_view sequence, std::string name,
                         Point place) {
    auto button = newSprite(parent, kind, sequence);
    button->name = std::move(name);
    button->moveTo(place);
    return button;
}

void switchSequence(Sprite& sprite, std::string_view sequence) {
    // The frame has to be read before `play` starts the new sequence. It is a position in the
    // sequence, not a picture number: the fourth step of "running" is picture 33, and after a
    // switch to "runblink" it is 43. The new sequence must have at least as many steps as the
    // position reached.
    const int frame = sprite.frame();
    sprite.play(sequence);
    sprite.setFrame(frame);
}

bool isOneOf(const Sprite& sprite, std::initializer_list<std::string_view> sequences) {
    return std::find(sequences.begin(), sequences.end(), sprite.sequence()) != sequences.end();
}

// The run sequences play once and are started again at their end, so that each pass can choose another.
const SpriteKind kinds::heroBody{
    {"images/bodysheet.png", {56, 56}, 180, {560, 1008}},
    {
        {"standing", "1, 2", 2000ms, forever},
        {"walking", "1-14, 14", 650ms, forever},
        {"feeding", "21-24, 23, 24, 22, 23, 24, 23, 24, 21, 25x3", 1950ms},
        {"running", "31-33, 33-37, 37, 38", 600ms},
        {"runblink", "41-43, 43-47, 47, 48", 600ms},
        {"runtalk", "51-53, 53-57, 57, 58", 600ms},
        {"jumping", "33", 600ms},
        {"doublejump", "32, 31, 32, 33", 600ms},
        {"crash", "61-70, 63-70", 1300ms},
        {"aftercrash1", "71-74, 71-74, 73, 74, 71, 73, 72, 73, 72, 73, 74, 71, 72, 73, 72, 73, 74", 2200ms, forever},
        {"aftercrash2", "75-80, 76-80, 75, 77, 79, 80, 79, 80, 76-78, 80, 79, 80, 79, 78, 79, 77, 76", 2400ms, forever},
        {"aftercrash3", "81-85, 81, 82, 84, 85, 81, 82, 85, 84, 85, 84, 83, 81, 84, 85, 84, 85", 2000ms, forever},
        {"exp_crash", "91-100, 93-100", 1300ms},
        {"afterexp_crash", "86-90", 700ms, forever},
        {"helmetrun", "101-108", 500ms},
        {"helm_jumping", "103", 600ms},
        {"helm_doublejump", "102, 101, 102, 103", 600ms},
        {"gunrun", "111-118", 500ms},
        {"gun_jumping", "117", 600ms},
        {"gun_doublejump", "112, 111, 112, 113", 600ms},
    }};

// The three run rows have the same ten steps and 600 ms as the body's, which lets head and body
// keep time. The "talkseq" rows are chosen by number in Talker, so they must run from 1 to its
// `talkSequences` without a gap. A time covers the whole sequence: "6x11, 1" is twelve steps in
// 1200 ms, or 100 ms each.
const SpriteKind kinds::heroHead{
    {"images/headsheet.png", {56, 56}, 100, {560, 560}},
    {
        {"normal", "1", 500ms},
        {"blink", "2-5, 5, 4, 3, 2, 1", 400ms},
        {"lookingleft", "6x11, 1", 1200ms},
        {"lookingright", "7, 8, 9x9, 1", 1200ms},
        {"lookaround", "6x2, 1x2, 6x3, 1x3, 7, 8, 9x4, 8, 7, 1, 6x3, 1, 7, 8, 9x3, 8, 7, 1", 3200ms},
        {"talkseq1", "11, 12, 15, 12, 15", 300ms},
        {"talkseq2", "11, 15, 13, 14", 300ms},
        {"talkseq3", "15, 14, 13", 260ms},
        {"talkseq4", "13, 14", 180ms},
        {"talkseq5", "14, 13", 180ms},
        {"talkseq6", "15, 12, 16, 16, 12", 480ms},
        {"running", "21-23, 23-27, 27, 28", 600ms},
        {"runblink", "31-33, 33-37, 37, 38", 600ms},
        {"runtalk", "41-43, 43-47, 47, 48", 600ms},
    }};

// Talker takes these names as the balloon's state. After "grow" has played, the sprite keeps that
// name, which means open; "disappear" shrinks back and finishes on the same frame as "invisible".
const SpriteKind kinds::balloon{
    {"images/speechbubble.png", {96, 64}, 6, {576, 64}},
    {{"invisible", "6", 260ms}, {"grow", "1-5", 380ms}, {"disappear", "4, 3, 2, 1, 6", 360ms}}};

// In "text", position and picture number agree, so the constants in `lines` can go straight to
// `setFrame`: 13 shows picture 13. "autotext" spreads its 19 pictures over 80 s, about 4.2 s each.
const SpriteKind kinds::bubbleText{{"images/bubbletext_en.png", {96, 64}, 150, {960, 960}},
                                   {{"text", "1-19"}, {"autotext", "1-19", 80s, forever}}};

// Sixteen steps in 2000 ms make 125 ms each, so picture 4 is held for 1.25 s before the movement.
const SpriteKind kinds::tapHint{{"images/tap.png", {240, 24}, 4, {240, 96}},
                                {{"move", "4x10, 3, 2, 1-4", 2000ms, forever}}};

// The sheet has ten pictures to a row, and each button uses the first three of its own row.
const SpriteKind kinds::largeButtons{{"images/buttons.png", {64, 64}, 100, {640, 640}},
                                     {
                                         {"play", "1-3"},
                                         {"gomain", "11-13"},
                                         {"info", "21-23"},
                                         {"heartcon", "31-33"},
                                         {"tryagain", "41-43"},
                                         {"settings", "51-53"},
                                     }};

const SpriteKind kinds::closeButton{{"images/smallbuttons.png", {32, 32}, 25, {160, 160}}, {{"cancel", "1-3"}}};

// These loop forever, so one `play` lasts through all crossings.
const SpriteKind kinds::fliers{{"images/bgobjects.png", {16, 16}, 100, {160, 160}},
                               {
                                   {"bird_back", "1, 2", 800ms, forever},
                                   {"bird_mid", "3, 4", 700ms, forever},
                                   {"bird_front", "5, 6", 600ms, forever},
                                   {"plane", "11, 12", 500ms, forever},
                               }};

// These must not loop forever: `Sky::newStar` waits for their end. It also builds the names from
// numbers, three to a set.
const SpriteKind kinds::stars{{"images/stars.png", {24, 24}, 100, {240, 240}},
                              {
                                  {"star1", "1-7", 1200ms},
                                  {"star2", "11-15", 900ms},
                                  {"star3", "21-30", 1700ms},
                                  {"star4", "31-37", 900ms},
                                  {"star5", "41-45", 700ms},
                                  {"star6", "51-60", 1200ms},
                              }};

} // namespace game
