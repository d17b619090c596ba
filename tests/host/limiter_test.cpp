#include "host/limiter.hpp"

#include <gmock/gmock.h>

namespace {

using namespace std::chrono_literals;

TEST(Limiter, BringsABlastDownSmoothlyToTheCeilingOnBothSidesAndLetsGoAfterwards) {
    constexpr int rate = 44100, blastStart = rate / 4, blastEnd = blastStart + rate / 10, frames = blastEnd + rate;
    constexpr float quiet = 0.25F, blast = 4;
    const host::Limiter::Settings settings{.sampleRate = rate, .lookAhead = 2ms};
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
    const float least = settings.ceiling / blast;
    EXPECT_EQ(gains[blastStart / 2], 1) << "what lies below the ceiling passes unchanged";
    EXPECT_NEAR(*std::min_element(gains.begin(), gains.end()), least, 1e-4) << "what lies above it comes down to it";
    for (std::size_t frame = 1; frame < gains.size(); ++frame)
        ASSERT_LE(std::abs(gains[frame] - gains[frame - 1]), (1 - least) / lookAheadFrames * 1.01)
            << "the gain jumps at frame " << frame;
    EXPECT_GT(gains.back(), 0.99) << "a second after the blast, the gain is back";
}

} // namespace
