/*
 * Keeps dialogs in the order in which they were shown, with the front one up, and sends every way
 * of closing through close().
 */
#include "host/dialogs.hpp"

namespace host {

void Dialogs::show(Dialog dialog) {
    if (dialog.focus < 1 || dialog.focus > std::ssize(dialog.buttons))
        dialog.focus = 1;
    queue.push_back(std::move(dialog));
}

void Dialogs::close(int button) {
    if (queue.empty())
        return;
    // Taken off the queue before onClose runs, so that the callback can itself show or close
    // dialogs.
    const Dialog dialog = std::move(queue.front());
    queue.pop_front();
    if (dialog.kind == Dialog::Kind::video)
        button = dialog.isPlaying() ? 0 : 1;
    if (dialog.onClose)
        dialog.onClose(button);
}

void Dialogs::moveFocus(int by) {
    if (Dialog* dialog = current()) {
        const int count = static_cast<int>(dialog->buttons.size());
        // Wraps around at both ends: with three buttons, -1 from button 1 gives (0 - 1 + 3) % 3 +
        // 1 = 3.
        dialog->focus = (dialog->focus - 1 + by + count) % count + 1;
    }
}

void Dialogs::confirm() {
    if (const Dialog* dialog = current())
        close(dialog->focus);
}

void Dialogs::back() {
    if (const Dialog* dialog = current(); dialog && (dialog->kind != Dialog::Kind::alert || dialog->buttons.size() > 1))
        close(0);
}

void Dialogs::pass(stage::Duration time) {
    if (Dialog* dialog = current(); dialog && dialog->isPlaying())
        dialog->played = std::min<stage::Duration>(dialog->played + time, Dialog::videoLength);
}

} // namespace host
