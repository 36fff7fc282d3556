#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include "base/Cp1252.h"
#include "support/AppWorkingDir.h"
#include "support/TempDir.h"
#include "watch/DesktopNotice.h"
#include "watch/YieldWatchWindow.h"

using namespace lumetra;

namespace {

// The notification service as a desktop runs it, reduced to what it was told.
class NoticeServer : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    QStringList summaries, bodies;

public slots:
    uint Notify(const QString&, uint, const QString&, const QString& summary, const QString& body,
                const QStringList&, const QVariantMap&, int) {
        summaries << summary;
        bodies << body;
        return static_cast<uint>(bodies.size());
    }
};

// A session bus of the test's own, ended with the test.
class OwnSessionBus {
public:
    OwnSessionBus() {
        daemon_.setProgram(QStandardPaths::findExecutable("dbus-daemon"));
        daemon_.setArguments({"--session", "--nofork", "--print-address"});
        daemon_.start();
        if (daemon_.waitForStarted(5000) && daemon_.waitForReadyRead(5000))
            address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
    }
    ~OwnSessionBus() {
        QDBusConnection::disconnectFromBus("notice-server");
        daemon_.kill();
        daemon_.waitForFinished(5000);
    }
    QString address() const { return address_; }

private:
    QProcess daemon_;
    QString address_;
};

std::string yieldsWithGaps(int gaps) {
    std::string out;
    for (int day = 1; day <= 30; ++day) {
        if (day % 7 == 0 && day / 7 <= gaps) continue;
        const Date d{2024, 6, day};
        out += formatDateId(d) + ";" + formatDate(d) + ";30,5\r\n";
    }
    return out;
}

TEST(DesktopNotice, EveryNewFindingIsToldOnceInGerman) {
    if (QStandardPaths::findExecutable("dbus-daemon").isEmpty())
        GTEST_SKIP() << "dbus-daemon is not installed";
    test::TempDir dir;
    dir.mkdir("DATA");
    test::AppWorkingDir enter{dir, {2024, 7, 1}};
    OwnSessionBus bus;
    ASSERT_FALSE(bus.address().isEmpty());
    // The program's own session bus connection is made on first use, from this address.
    qputenv("DBUS_SESSION_BUS_ADDRESS", bus.address().toUtf8());

    QDBusConnection serverBus = QDBusConnection::connectToBus(bus.address(), "notice-server");
    ASSERT_TRUE(serverBus.isConnected());
    NoticeServer server;
    ASSERT_TRUE(
        serverBus.registerObject("/org/freedesktop/Notifications", &server, QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(serverBus.registerService("org.freedesktop.Notifications"));

    AppContext context;
    context.dirs.working = dir.path();
    context.dirs.data = dir.path() + "/DATA";
    YieldWatchWindow watch(context);

    context.yields.loadFromBytes(yieldsWithGaps(2));
    EXPECT_EQ(watch.check(), 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.bodies.size() >= 2; }, 5000));
    EXPECT_EQ(server.bodies, (QStringList{QString::fromUtf8("14.06.2024: 1 Tag ohne Eintrag"),
                                          QString::fromUtf8("07.06.2024: 1 Tag ohne Eintrag")}));
    EXPECT_EQ(server.summaries.value(0), QString::fromUtf8("Lumetra - Ertragswächter"));

    // Again with the same findings, then with one more: only the new one is told. A marker
    // sent last over the same connection arrives after everything sent before it, so once it
    // is there nothing else is on its way.
    EXPECT_EQ(watch.check(), 2);
    context.yields.loadFromBytes(yieldsWithGaps(3));
    EXPECT_EQ(watch.check(), 3);
    ASSERT_TRUE(DesktopNotice::send("Marke", "Marke"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.bodies.contains("Marke"); }, 5000));
    ASSERT_EQ(server.bodies.takeLast(), "Marke");
    EXPECT_EQ(server.bodies.size(), 3);
    EXPECT_EQ(server.bodies.value(2), QString::fromUtf8("21.06.2024: 1 Tag ohne Eintrag"));
}

TEST(DesktopNotice, WithoutABusNothingFails) {
    test::TempDir dir;
    const QByteArray address = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("DBUS_SESSION_BUS_ADDRESS", "");
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QByteArray(dir.path().c_str()));
    EXPECT_FALSE(DesktopNotice::send("Lumetra", "Text"));
    qputenv("DBUS_SESSION_BUS_ADDRESS", address);
    qputenv("XDG_RUNTIME_DIR", runtime);
}

}  // namespace

#include "test_desktop_notice.moc"
