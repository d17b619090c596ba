#include "game/statistics.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace game {
namespace {

using nlohmann::json;

constexpr Count most = std::numeric_limits<Count>::max();

/// How a save keeps what another game on the same folder saved since this one read the file.
enum class Join {
    own,     ///< This game's, where it changed it since.
    larger,  ///< The larger of both.
    changes, ///< Moved by what this game added or spent since.
};

struct Field {
    const char* key;
    Count State::*value;
    const char* consoleLabel;
    Join join;
};

constexpr Field fields[] = {
    {"lastDistance", &State::distanceval, "savedData.lastDistance: ", Join::own},
    {"highscore", &State::highscore, "savedData.highscore is: ", Join::larger},
    {"pennycount", &State::pennycount, "savedData.pennycount is: ", Join::changes},
    {"nuggets", &State::nuggets, "savedData.nuggets is: ", Join::changes},
};

/// What the statistics keep of a file, their counts at the largest included. It is written back at a game over, in the
/// middle of a run, and so much is written within a frame.
constexpr std::size_t largestKept = 256 << 10;

std::optional<Count> countOf(const json& value) {
    if (value.is_number_unsigned())
        return static_cast<Count>(std::min<std::uint64_t>(value.get<std::uint64_t>(), most));
    const double number = value.is_number() ? value.get<double>() : -1;
    if (number < 0 || number != floor(number))
        return std::nullopt;
    return number < static_cast<double>(most) ? static_cast<Count>(number) : most;
}

std::optional<Count> countIn(const std::optional<json>& table, const char* key) {
    return table && table->contains(key) ? countOf(table->at(key)) : std::nullopt;
}

/// `count` moved by `own - before`, within 0 and the most.
Count moved(Count count, Count before, Count own) {
    if (own >= before)
        return count > most - (own - before) ? most : count + (own - before);
    return count > before - own ? count - (before - own) : 0;
}

/// Where a count is missing or damaged in what stands, it counts as this game last saw it.
json joined(const std::optional<json>& standing, const std::optional<json>& since, const json& mine) {
    json table = mine;
    for (const Field& field : fields) {
        const Count before = countIn(since, field.key).value_or(0);
        const Count stands = countIn(standing, field.key).value_or(before), own = mine[field.key].get<Count>();
        switch (field.join) {
        case Join::own: table[field.key] = own != before ? own : stands; break;
        case Join::larger: table[field.key] = std::max(stands, own); break;
        case Join::changes: table[field.key] = moved(stands, before, own); break;
        }
    }
    return table;
}

/// Whether a count is missing or damaged in what stands, which is not the table that this game last read or saved.
bool isNewlyDamaged(const std::optional<json>& standing, const std::optional<json>& since) {
    return standing && standing != since &&
           std::ranges::any_of(fields, [&standing](const Field& field) { return !countIn(standing, field.key); });
}

} // namespace

Statistics::Statistics(App& app) : Piece(app), savedData(std::make_unique<json>(json::object())) {}
Statistics::~Statistics() = default;

bool Statistics::loadOrCreate() {
    auto table = stage.tables.load(globals.fileTable);
    if (!table) {
        save();
        return false;
    }
    *savedData = std::move(*table);
    bool isDamaged = false;
    for (const Field& field : fields) {
        const auto count = countOf((*savedData)[field.key]);
        state.*field.value = count.value_or(0);
        isDamaged = isDamaged || !count;
    }
    // Keys that the game does not know are kept, as long as they can be written back however far the counts go.
    for (const Field& field : fields)
        (*savedData)[field.key] = most;
    if (const auto written = stage::Tables::encode(*savedData); !written || written->size() > largestKept) {
        *savedData = json::object();
        isDamaged = true;
    }
    if (isDamaged && stage.tables.keepAside(globals.fileTable))
        save();
    return true;
}

void Statistics::save() {
    for (const Field& field : fields)
        (*savedData)[field.key] = state.*field.value;
    // A file damaged since this game last read or saved it is kept aside as at a load, which kept aside what it found.
    const auto keepDamage = [this](const std::optional<json>& standing, const std::optional<json>& since) {
        if (isNewlyDamaged(standing, since))
            stage.tables.keepAside(globals.fileTable);
        return joined(standing, since, *savedData);
    };
    stage.tables.save(globals.fileTable, *savedData, keepDamage);
}

void Statistics::print() const {
    for (const Field& field : fields)
        stage.print(field.consoleLabel + std::to_string(state.*field.value));
}

} // namespace game
