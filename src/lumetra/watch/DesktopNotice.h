#pragma once
// A notice on the desktop through the freedesktop notification service on the session bus.
// Where no bus or no service runs, nothing happens and nothing fails.
#include <QString>

namespace lumetra {

class DesktopNotice {
public:
    // Hands the notice to the bus without waiting for an answer, so the window never waits
    // on a slow or missing service. False when there is no session bus to hand it to.
    static bool send(const QString& summary, const QString& body);
};

}  // namespace lumetra
