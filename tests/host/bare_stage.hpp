#pragma once

#include "host/headless.hpp"
#include "stage/shapes.hpp"

/// A windowless host with a stage that holds only a surface, which notes its touches.
struct BareStage {
    explicit BareStage(const host::Options& options = {}) : host(options) {
        host.attach(stage);
        stage.background = {1, 1, 1};
        const auto surface = stage.root().add<stage::Rect>(stage::Size{4000, 4000});
        surface->onTouch = [this](const stage::TouchEvent& event) {
            touches.push_back(event.phase);
            lastPlace = event.position;
            return true;
        };
    }

    /// Its answers arrive in `answers`: the button, or 0 for cancelled.
    void alert(std::vector<std::string> buttons, std::string message = "Message", int focus = 1) {
        host.device.system.showAlert({"Title", std::move(message), std::move(buttons),
                                      [this](const stage::AlertEvent& event) {
                                          answers.push_back(
                                              event.action == stage::AlertEvent::Action::clicked ? event.index : 0);
                                      },
                                      focus});
    }

    /// The middle of a dialog's button, in content coordinates.
    stage::Point button(int number) {
        const stage::Point share = host::centreOf(host.overlay.buttons().at(number - 1));
        return stage.pixelToContent({share.x * host.renderer.screen.x, share.y * host.renderer.screen.y});
    }

    host::Headless host;
    stage::Stage stage{host.device, {240, 400}};
    std::vector<stage::TouchPhase> touches;
    stage::Point lastPlace;
    std::vector<int> answers;
};
