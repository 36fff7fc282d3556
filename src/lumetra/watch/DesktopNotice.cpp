#include "DesktopNotice.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <QVariantMap>

namespace lumetra {
namespace {

// Without an address and without the usual socket, asking Qt for the session bus would try
// to start one (dbus-launch): not ours to do.
bool sessionBusLikely() {
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo::exists(QDir(runtime).filePath("bus"));
}

}  // namespace

bool DesktopNotice::send(const QString& summary, const QString& body) {
    if (!sessionBusLikely()) return false;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return false;
    QDBusMessage call =
        QDBusMessage::createMethodCall("org.freedesktop.Notifications", "/org/freedesktop/Notifications",
                                       "org.freedesktop.Notifications", "Notify");
    call << QString("Lumetra") << 0u << QString("de.lumetra.Lumetra") << summary << body << QStringList()
         << QVariantMap() << -1;
    return bus.send(call);
}

}  // namespace lumetra
