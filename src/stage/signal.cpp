/*
 * Counts each error and passes it to the listeners, or prints it where there are none.
 */
#include "stage/signal.hpp"

#include "stage/device.hpp"

namespace stage {

void Errors::report(const ErrorEvent& event) {
    ++reported;
    // A listener that throws leads back here through `guard`; printing its error keeps this from
    // going round for ever.
    if (isReporting || !unhandled.hasListeners()) {
        system.print("Unhandled error in " + event.stackTrace + ": " + event.errorMessage);
        return;
    }
    isReporting = true;
    unhandled.emit(event);
    isReporting = false;
}

} // namespace stage
