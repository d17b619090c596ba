#pragma once

#include "game/piece.hpp"

namespace game {

/// The statistics file, which mirrors the progress in `state`. Each visit to a scene holds its own copy of the table.
class Statistics : Piece {
public:
    explicit Statistics(App& app);
    ~Statistics() override;

    /// Fills `state` from the file. Without a file it writes one from `state`, and returns false.
    /// A key that is missing or no whole number of at least 0 counts as 0, and the damaged file is kept aside. So is a
    /// file whose other keys are too large to be written back at once: then only the counts are kept.
    bool loadOrCreate();
    /// Keeps what another game on the same folder saved meanwhile: the longer best, and the pennies and nuggets that
    /// either game added or spent; a file damaged meanwhile is kept aside. `state` stays as this game has it until the
    /// next visit loads the file.
    void save();

    /// The four values, to the console.
    void print() const;

private:
    std::unique_ptr<nlohmann::json> savedData;
};

} // namespace game
