#pragma once

// The jumps that the tutorial card (art/title/tutorial.art) teaches, as the game gives them. A tap is only as good as
// the moment at which it comes: each jump works when what he jumps for is within its window ahead of the hero at the
// first tap. level_test.cpp measures every window in the game, and fails when one of them has changed.

namespace player {

/// One column of the card at one pace of tapping.
struct CardJump {
    int taps;
    int chests; ///< Stacked on the track, with a cone on two or more. None is a pick-up in the air, to be collected.
    int pause;  ///< Steps from one tap to the next.
    int nearest, farthest; ///< In content units from the hero to the middle of the stack or the pick-up.
};

/// How long ordinary players wait between two taps, in steps: from a quick 0.13 s to an unhurried 0.27 s.
constexpr int ordinaryPauses[] = {8, 12, 16};

/// A tap must not need to be timed more finely than this.
constexpr double shortestWindow = 0.25; // seconds

/// Each with the steps, and so the time, in which the first tap may come.
constexpr CardJump cardJumps[] = {
    {1, 0, 0, 10, 82},   // 37 steps: 0.62 s
    {2, 1, 8, 34, 70},   // 19 steps: 0.32 s
    {2, 1, 12, 34, 80},  // 24 steps: 0.40 s
    {2, 1, 16, 34, 88},  // 28 steps: 0.47 s
    {3, 2, 8, 40, 86},   // 24 steps: 0.40 s
    {3, 2, 12, 40, 106}, // 34 steps: 0.57 s
    {3, 2, 16, 40, 124}, // 43 steps: 0.72 s
};

} // namespace player
