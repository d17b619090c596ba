#pragma once

#include "stage/stage.hpp"
#include "support/fake_device.hpp"

#include <gmock/gmock.h>

namespace stage {

using namespace std::chrono_literals;

/// A stage of 240 x 400 content units on a screen of 480 x 800 pixels: two pixels to the unit.
class StageTest : public testing::Test {
protected:
    void steps(int count) {
        for (int i = 0; i < count; ++i)
            stage.step();
    }

    /// A strip of square frames, 16 units across each, in a picture of its own.
    ImageSheet strip(int frames) {
        const std::string file = "strip-" + std::to_string(frames) + ".png";
        fake.graphics.sizes[file] = {16 * frames, 16};
        return {stage, SheetCut{file, {16, 16}, frames, {16.0 * frames, 16}}};
    }

    /// A press and release at one place, delivered in the next step.
    void tapAt(Point place) {
        stage.touches.queue(TouchPhase::began, place);
        stage.touches.queue(TouchPhase::ended, place);
        stage.step();
    }

    support::FakeDevice fake;
    Stage stage{fake.device, {240, 400}};
};

} // namespace stage
