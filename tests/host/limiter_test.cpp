#include "host/limiter.hpp"

#include <gmock/gmock.h>

#include <limits>

namespace {

using namespace std::chrono_literals;

TEST(Limiter, BringsABlastDownSmoothlyToTheCeilingOnBothSidesAndLetsGoAfterwards) {
    constexpr int rate = 44100, blastStart = rate / 4, blastEnd = blastStart + rate / 10, frames = blastEnd + 3 * rate;
    constexpr float quiet = 0.25F;
    const host::Limiter::Settings settings{.sampleRate = rate, .lookAhead = 2ms};
    const float infinity = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        float blast, least; ///< The blast, and the least gain that it needs.
    };
    const Case cases[] = {
        {"four times full scale", 4, settings.ceiling / 4},
        {"1e30", 1e30F, settings.ceiling / 1e30F},
        {"the largest float", std::numeric_limits<float>::max(), settings.ceiling / std::numeric_limits<float>::max()},
        // These have no level, and come out as silence.
        {"infinity", infinity, 1},
        {"minus infinity", -infinity, 1},
        {"not a number", std::numeric_limits<float>::quiet_NaN(), 1},
    };
    for (const auto& [name, blast, least] : cases) {
        SCOPED_TRACE(name);
        host::Limiter limiter(settings);
        // The left side stays quiet, so that it shows the gain that both sides share; the right one has the blast.
        std::vector<float> samples(2 * frames, quiet);
        for (int frame = blastStart; frame < blastEnd; ++frame)
            samples[2 * frame + 1] = blast;
        for (std::size_t first = 0; first < samples.size(); first += 2048)
            limiter.process(std::span(samples).subspan(first, std::min<std::size_t>(2048, samples.size() - first)));

        // What comes out first is the silence in which the look-ahead starts.
        const int lookAheadFrames = rate * 2 / 1000;
        std::vector<float> gains;
        for (std::size_t index = 2 * lookAheadFrames; index < samples.size(); index += 2) {
            ASSERT_LE(std::abs(samples[index + 1]), settings.ceiling * (1 + 1e-6)) << "at frame " << index / 2;
            gains.push_back(samples[index] / quiet);
        }
        EXPECT_EQ(gains[blastStart / 2], 1) << "what lies below the ceiling passes unchanged";
        EXPECT_NEAR(*std::min_element(gains.begin(), gains.end()) / least, 1, 1e-4)
            << "what lies above it comes down to it";
        for (std::size_t frame = 1; frame < gains.size(); ++frame)
            ASSERT_LE(std::abs(gains[frame] - gains[frame - 1]), (1 - least) / lookAheadFrames * 1.01)
                << "the gain jumps at frame " << frame;
        EXPECT_EQ(gains.back(), 1) << "three seconds after the blast, the gain is back";
    }
}

} // namespace
