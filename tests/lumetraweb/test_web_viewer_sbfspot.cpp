// A plant logged by SBFspot: lumetra-sbfspot writes the day files, from the logger's CSV files
// or its database, into the directory the loopback nginx publishes, and the viewer draws the
// day from there.
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <sstream>

#include "SbfspotCommand.h"
#include "WebMainWindow.h"
#include "WebViewer.h"
#include "base/Clock.h"
#include "base/ErrorReporter.h"
#include "sbfspot/SbfspotDayFiles.h"
#include "support/Controls.h"
#include "support/FixedToday.h"
#include "support/LoopbackNginx.h"
#include "support/QtApp.h"
#include "support/SbfspotDatabaseFixture.h"
#include "support/ShownErrors.h"
#include "support/TempDir.h"

namespace lumetra {
namespace {

// The viewer fetches 15.07.2024 from `upload` through the loopback nginx and draws its columns.
void expectTheDayThroughNginx(const test::TempDir& upload) {
    test::TempDir scratch, work;
    test::LoopbackNginx server;
    ASSERT_TRUE(server.start(upload.path(), scratch.file("nginx")));
    ASSERT_TRUE(server.waitUntilUp())
        << "nginx did not come up; see " << scratch.file("nginx/logs/error.log");

    const test::FixedToday fixedToday(Date{2024, 7, 15});
    work.write("LUMWEB.INI", "[SET]\r\nPATH=" + server.baseUrl() +
                                 "\r\nPAC=5000\r\nSMA=00\r\nTIME=10\r\nDisplay=0\r\nAUTO=0\r\n");
    test::ShownErrors errors;
    WebViewer viewer(work.path());
    ASSERT_TRUE(viewer.start());
    WebMainWindow& window = *viewer.mainWindow();
    QTest::mouseClick(test::control<QPushButton>(&window, "LMDButton2"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.refreshRunning(); }, 10000));
    EXPECT_TRUE(errors.texts().empty()) << errors.texts().front();
    EXPECT_EQ(work.read("TEMP.CSV"), upload.read("24071500.suo"));

    // The same columns as the desktop day window: one ten-minute slot each.
    TLedSpectrum* chart = test::control<TLedSpectrum>(&window, "LedSpectrum1");
    for (int c = 0; c < 144; ++c) {
        const double pac = c >= 36 && c < 120 ? 20.0 * c + 505.0 : 0.0;
        EXPECT_EQ(chart->Items(c).Value(), static_cast<int>(pac * 0.02)) << c;
    }
    EXPECT_TRUE(server.stop());
}

TEST(WebViewerSbfspot, ShowsTheDayWrittenFromAnSbfspotFileThroughNginx) {
    if (!test::LoopbackNginx::installed())
        GTEST_SKIP() << "nginx is not installed: skipping the web server integration test";
    test::TempDir smadata, upload;
    smadata.mkdir("2024");
    ASSERT_TRUE(QFile::copy(QString(LUMETRA_TEST_DATA) + "/sbfspot/Plant-20240715.csv",
                            QString::fromStdString(smadata.file("2024/Plant-20240715.csv"))));
    const sbfspot::TreeResult written = sbfspot::writeDayFilesOfTree(smadata.path(), upload.path(), "00");
    ASSERT_TRUE(written.failures.empty());
    ASSERT_TRUE(upload.exists("24071500.suo"));
    expectTheDayThroughNginx(upload);
}

TEST(WebViewerSbfspot, ShowsTheDayWrittenFromTheLoggersDatabaseThroughNginx) {
    if (!test::LoopbackNginx::installed())
        GTEST_SKIP() << "nginx is not installed: skipping the web server integration test";
    test::TempDir smadata, upload;
    {
        test::SbfspotDb db(smadata.file("SBFspot.db"));
        test::writePlantDay(db);
    }
    std::ostringstream out, err;
    int status = 0;
    {
        const test::FixedToday fixedToday(Date{2024, 7, 15});
        status = runSbfspotCommand({smadata.file("SBFspot.db"), upload.path()}, out, err);
    }
    ASSERT_EQ(status, 0) << err.str();
    ASSERT_TRUE(upload.exists("24071500.suo"));
    expectTheDayThroughNginx(upload);
}

}  // namespace
}  // namespace lumetra

namespace lumetra {
namespace {

// One web viewer per working directory; another directory is another viewer's.
TEST(WebViewerLock, ASecondViewerInTheSameDirectoryMakesNoWindow) {
    test::qtApp();
    test::TempDir work, other;
    test::ShownErrors errors;
    WebViewer first(work.path());
    ASSERT_TRUE(first.start());
    ASSERT_NE(first.mainWindow(), nullptr);
    WebViewer elsewhere(other.path());
    EXPECT_TRUE(elsewhere.start());
    EXPECT_NE(elsewhere.mainWindow(), nullptr);
    EXPECT_TRUE(errors.texts().empty());
    {
        WebViewer second(work.path());
        EXPECT_FALSE(second.start());
        EXPECT_EQ(second.mainWindow(), nullptr);
        EXPECT_EQ(errors.texts(),
                  std::vector<std::string>{"Lumetra - Web l\xE4uft bereits im Arbeitsverzeichnis " +
                                           work.path() + "; dieser zweite Start wird beendet."});
    }
    // The refused start left the first viewer's lock in place.
    WebViewer third(work.path());
    EXPECT_FALSE(third.start());
    EXPECT_FALSE(work.exists("TEMP.CSV"));
}

}  // namespace
}  // namespace lumetra
