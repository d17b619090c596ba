// The whole game under a restless hand: random touches, slides, back keys and dialog answers, on every screen size,
// online and offline. TOBREL_SOAK_MINUTES sets the game time played on each, and TOBREL_SOAK_SEED their seeds;
// without them the run is short, as the checks need:
//
//     TOBREL_SOAK_MINUTES=34 TOBREL_SOAK_SEED=2 play_tests --gtest_filter='Phones/Soak.*'
#include "player/runner.hpp"

#include <fmt/core.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <bit>
#include <charconv>
#include <cmath>
#include <random>

namespace player {
namespace {

using nlohmann::json;
using stage::Point, stage::TouchPhase;

struct Phone {
    int width, height;
    bool offline;
    std::int64_t seed;
    const char* language = "en";
    stage::Ticks time{};
};

// The sizes for which the content size is laid down, and one narrower than any phone.
constexpr std::pair<int, int> screens[] = {{480, 800}, {540, 960}, {600, 1024}, {720, 1280}, {768, 1280},
                                           {320, 480}, {481, 854}, {480, 854},  {200, 356}};

void PrintTo(const Phone& phone, std::ostream* out) {
    *out << phone.width << 'x' << phone.height << (phone.offline ? " offline" : "") << " in " << phone.language
         << ", seed " << phone.seed;
}

/// The number that the environment variable `name` holds, from 0 to `most`, or nothing where it is not set. Any
/// other value ends the program with one message that names the variable, before a phone is played.
std::optional<double> setting(const char* name, double most, bool isWhole) {
    const char* text = std::getenv(name);
    if (!text)
        return std::nullopt;
    const std::string_view given(text);
    double value = -1;
    const auto [end, error] = std::from_chars(given.data(), given.data() + given.size(), value);
    if (error != std::errc() || end != given.data() + given.size() || !(value >= 0 && value <= most) ||
        (isWhole && value != std::floor(value))) {
        fmt::print(stderr, "{} must be {} from 0 to {:.0f}, not '{}'\n", name, isWhole ? "a whole number" : "a number",
                   most, given);
        std::exit(EXIT_FAILURE);
    }
    return value;
}

/// A year of game time is more than any soak would take.
constexpr double mostMinutes = 525'600;

stage::Ticks gameTime() {
    const double asked = setting("TOBREL_SOAK_MINUTES", mostMinutes, false).value_or(1);
    return std::chrono::ceil<stage::Ticks>(std::chrono::duration<double, std::ratio<60>>(asked));
}

/// Each phone has a seed of its own, and each TOBREL_SOAK_SEED another set of them. Every third speaks German.
std::vector<Phone> phones() {
    constexpr double mostSets = 1e9;
    std::vector<Phone> all;
    auto seed = static_cast<std::int64_t>(100 * setting("TOBREL_SOAK_SEED", mostSets, true).value_or(0));
    const stage::Ticks time = gameTime();
    for (const auto& [width, height] : screens)
        for (const bool offline : {false, true})
            all.push_back({width, height, offline, ++seed * 7919, all.size() % 3 == 2 ? "de" : "en", time});
    return all;
}

double minutes(stage::Ticks time) {
    return std::chrono::duration<double, std::ratio<60>>(time).count();
}

/// FNV-1a, over whatever is fed to it byte by byte.
struct Hash {
    std::uint64_t value = 14695981039346656037ULL;

    template <class T>
    void add(const T& plain) {
        for (const unsigned char byte : std::bit_cast<std::array<unsigned char, sizeof plain>>(plain))
            value = (value ^ byte) * 1099511628211ULL;
    }
    void addText(std::string_view text) {
        for (const char c : text)
            add(c);
    }
};

/// The picture on the screen and the progress behind it, as one number.
std::uint64_t fingerprint(Player& player) {
    Hash hash;
    hash.addText(player.scene());
    hash.add(player.app.stage.now().count());
    for (const game::Count count : {player.state.distanceval, player.state.highscore, player.state.pennycount})
        hash.add(count);
    for (const stage::Quad& quad : player.app.stage.draw()) {
        for (const Point corner : quad.corners)
            hash.add(std::array{corner.x, corner.y});
        hash.add(std::array{quad.source.x, quad.source.y, quad.source.width, quad.source.height});
        hash.add(std::array{quad.top.r, quad.top.g, quad.top.b, quad.top.a, quad.bottom.a});
        hash.add(quad.texture ? std::array{quad.texture->width, quad.texture->height} : std::array{0, 0});
    }
    return hash.value;
}

/// What is shown and listens to a finger.
void touchable(const stage::Group& group, Objects& found) {
    for (const auto& child : group.children())
        if (child->isVisible && child->alpha > 0) {
            if (child->onTouch || child->onTap)
                found.push_back(child);
            if (const stage::Group* inner = child->asGroup())
                touchable(*inner, found);
        }
}

/// Someone who touches the game at random, now and then on something that listens, and answers what it asks. He is
/// impatient: now and then he does a thing twice at once. For stretches of a run he plays well, to come far.
/// The game time that he plays passes in steps; none pass while a dialog waits for him.
class Monkey {
public:
    Monkey(Player& player, std::uint64_t seed) : player(player), random(seed) {}

    /// Acts, or not, and lets one step pass if the game is not held. Says whether one passed.
    bool step() {
        const stage::Ticks before = player.app.stage.now();
        if (chance(1.0 / 600))
            playsWell = !playsWell;
        if (playsWell && !player.host.isHeld() && player.globals.playerRunning && !player.shown("player").empty()) {
            runner.step();
        } else {
            actOrAnswer();
            player.host.step();
        }
        return player.app.stage.now() != before;
    }

private:
    struct Slide {
        Point at, by;
        int stepsLeft;
    };

    bool chance(double probability) { return std::bernoulli_distribution(probability)(random); }
    double uniform(double from, double to) { return std::uniform_real_distribution(from, to)(random); }
    int upTo(int most) { return std::uniform_int_distribution(0, most)(random); }

    Point anywhere() {
        const stage::Bounds screen = player.app.stage.screenBounds();
        return {uniform(screen.left, screen.right), uniform(screen.top, screen.bottom)};
    }

    Point somethingTouchable() {
        Objects found;
        touchable(player.app.stage.root(), found);
        if (found.empty())
            return anywhere();
        const stage::Bounds bounds = found[upTo(static_cast<int>(found.size()) - 1)]->contentBounds();
        return bounds.left <= bounds.right ? Point{(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2}
                                           : anywhere();
    }

    void nowAndThenTwice(const std::function<void()>& action) {
        action();
        if (chance(0.2))
            action();
    }

    void actOrAnswer() {
        host::Headless& host = player.host;
        if (host.isSuspended())
            return host.setSuspended(false);
        if (host.dialog())
            return answer();
        if (slide)
            moveFinger();
        // Where no scene shows, only the back key does anything.
        if (chance(player.scene().empty() ? 0.005 : 0.0002))
            return nowAndThenTwice([&host] { host.back(); });
        const double roll = uniform(0, 1);
        if (roll < 0.03)
            host.tap(anywhere());
        else if (roll < 0.06)
            nowAndThenTwice([&host, place = somethingTouchable()] { host.tap(place); });
        else if (roll < 0.07) {
            if (!slide)
                startSlide();
        } else if (roll < 0.0705)
            host.setSuspended(true);
    }

    void startSlide() {
        const Point from = chance(0.5) ? anywhere() : somethingTouchable();
        const int steps = 1 + upTo(40);
        slide = Slide{from, {uniform(-300, 300) / steps, uniform(-300, 300) / steps}, steps};
        player.host.touch(TouchPhase::began, from, 1);
    }

    void moveFinger() {
        slide->at = {slide->at.x + slide->by.x, slide->at.y + slide->by.y};
        const bool isOver = --slide->stepsLeft == 0;
        player.host.touch(isOver ? TouchPhase::ended : TouchPhase::moved, slide->at, 1);
        if (isOver)
            slide.reset();
    }

    /// By a button, the back key, a touch on the dialog or the keyboard.
    void answer() {
        host::Headless& host = player.host;
        const int buttons = static_cast<int>(host.dialog()->buttons.size());
        const double roll = uniform(0, 1);
        if (roll < 0.6)
            host.answer(upTo(buttons));
        else if (roll < 0.7)
            host.back();
        else if (roll < 0.8)
            host.tap(anywhere());
        else if (roll < 0.9)
            host.dialogs.moveFocus(chance(0.5) ? 1 : -1);
        else
            host.dialogs.confirm();
    }

    Player& player;
    std::mt19937_64 random;
    std::optional<Slide> slide;
    Runner runner{player};
    bool playsWell = false;
};

struct Played {
    std::vector<std::uint64_t> fingerprints; ///< One every half second of game time.
    int launches = 0;
    std::map<std::string, stage::Ticks> timeIn; ///< By scene.
    game::Count farthest = 0;
    std::size_t mostObjects = 0;
};

/// Plays that long on one data folder, and launches the game again whenever it has been left. Fails at the first
/// unhandled error, with the console's last lines.
Played play(const Phone& phone, std::uint64_t handSeed, stage::Ticks time) {
    const stage::TemporaryFolder data;
    const host::Options options{.pixelWidth = phone.width,
                                .pixelHeight = phone.height,
                                .language = phone.language,
                                .seed = phone.seed,
                                .data = data.path,
                                .offline = phone.offline};
    Played played;
    std::mt19937_64 hands(handSeed);
    for (stage::Ticks timePlayed{}; timePlayed < time;) {
        Player player(options);
        ++played.launches;
        Monkey monkey(player, hands());
        for (int idle = 0; timePlayed < time && !player.host.wantsExit();) {
            if (!monkey.step()) {
                if (++idle > 1000)
                    throw std::runtime_error("the game is held for good");
                continue;
            }
            idle = 0;
            ++played.timeIn[player.scene()];
            played.farthest = std::max(played.farthest, player.state.distanceval);
            played.mostObjects = std::max(played.mostObjects, player.app.stage.objectCount());
            if (++timePlayed % 30 == stage::Ticks{0})
                played.fingerprints.push_back(fingerprint(player));
            if (player.app.stage.errors.count() > 0) {
                const auto& console = player.host.console;
                std::string lastLines;
                for (auto line = console.end() - std::min<std::ptrdiff_t>(10, std::ssize(console));
                     line != console.end(); ++line)
                    lastLines += *line + '\n';
                ADD_FAILURE() << "An unhandled error after " << timePlayed.count() << " steps in \"" << player.scene()
                              << "\":\n"
                              << lastLines;
                return played;
            }
        }
        // Whatever was saved is whole. Nothing is, if he left from the welcome letter.
        if (const json statistics = player.savedStatistics(); !statistics.is_null()) {
            EXPECT_TRUE(statistics.is_object()) << statistics;
            EXPECT_GE(statistics.value("highscore", -1), statistics.value("lastDistance", 0)) << statistics;
        }
    }
    return played;
}

class Soak : public testing::TestWithParam<Phone> {};

TEST_P(Soak, NoHandBreaksTheGame) {
    const Phone& phone = GetParam();
    const stage::Ticks time = phone.time;
    const Played played = play(phone, phone.seed, time);
    std::string scenes;
    for (const auto& [scene, timeIn] : played.timeIn)
        scenes += fmt::format(" {} {:.1f},", scene.empty() ? "none" : scene, minutes(timeIn));
    fmt::print("Played {:.1f} minutes on {}x{}{} in {}, seed {}, in {} launches: {} m at the farthest, {} objects at "
               "the most, "
               "minutes in each scene:{}\n",
               minutes(time), phone.width, phone.height, phone.offline ? " offline" : "", phone.language, phone.seed,
               played.launches, played.farthest, played.mostObjects, scenes);
}

INSTANTIATE_TEST_SUITE_P(Phones, Soak, testing::ValuesIn(phones()), [](const auto& info) {
    const Phone& phone = info.param;
    return fmt::format("{}x{}{}{}", phone.width, phone.height, phone.offline ? "Offline" : "Online",
                       phone.language == std::string_view("de") ? "German" : "");
});

TEST(Soak, OneSeedAndOneHandAlwaysPlayTheSameGame) {
    using namespace std::chrono_literals;
    const Phone phone{540, 960, false, 99};
    const Played first = play(phone, 5, 90s), again = play(phone, 5, 90s), other = play(phone, 6, 90s);
    EXPECT_EQ(first.fingerprints, again.fingerprints);
    EXPECT_NE(first.fingerprints, other.fingerprints);
}

} // namespace
} // namespace player
