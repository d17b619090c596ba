#pragma once

#include "stage/quad.hpp"
#include "stage/time.hpp"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace host {

/// Something that the host shows over the game. Game time and sound stand still until it is answered.
struct Dialog {
    enum class Kind { alert, share, leaderboard, interstitial, video };

    /// A line of a list under the message.
    struct Row {
        enum class Style { heading, plain, link, earned, locked };
        Style style;
        std::string text, value;
    };

    static constexpr stage::Millis videoLength{5000};

    Kind kind = Kind::alert;
    std::string title, message;
    std::shared_ptr<const stage::Texture> picture;
    std::vector<Row> rows;
    std::vector<std::string> buttons; ///< Numbered from 1.

    /// Hears the button, or 0 for none. For a video it hears 1 if that was seen to its end, however it was closed.
    std::function<void(int)> onClose;

    int focus = 1;   ///< The button that the keyboard or the mouse points at.
    int pressed = 0; ///< The button on which a finger went down.
    stage::Duration played{};

    bool isAdvert() const { return kind == Kind::interstitial || kind == Kind::video; }
    bool isPlaying() const { return kind == Kind::video && played < videoLength; }
};

/// The dialog that is up, and those that wait behind it.
class Dialogs {
public:
    /// A focus on no button falls back to the first.
    void show(Dialog dialog);

    /// Null when none is up.
    Dialog* current() { return queue.empty() ? nullptr : &queue.front(); }
    const Dialog* current() const { return queue.empty() ? nullptr : &queue.front(); }

    // These do nothing while none is up.
    void close(int button);
    void moveFocus(int by);
    void confirm();

    /// The back key dismisses any dialog but an alert with a single button.
    void back();

    /// Lets a video play on.
    void pass(stage::Duration time);

private:
    std::deque<Dialog> queue;
};

} // namespace host
