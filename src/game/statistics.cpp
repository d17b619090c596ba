#include "game/statistics.hpp"

#include <nlohmann/json.hpp>

namespace game {
namespace {

using nlohmann::json;

constexpr Count most = std::numeric_limits<Count>::max();

struct Field {
    const char* key;
    Count State::*value;
    const char* consoleLabel;
};

constexpr Field fields[] = {
    {"lastDistance", &State::distanceval, "savedData.lastDistance: "},
    {"highscore", &State::highscore, "savedData.highscore is: "},
    {"pennycount", &State::pennycount, "savedData.pennycount is: "},
    {"nuggets", &State::nuggets, "savedData.nuggets is: "},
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
    stage.tables.save(globals.fileTable, *savedData);
}

void Statistics::print() const {
    for (const Field& field : fields)
        stage.print(field.consoleLabel + std::to_string(state.*field.value));
}

} // namespace game
