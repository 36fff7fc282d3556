// Every window of the web viewer, the main window with a fetched day of the demo plant,
// against its reference picture.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include "DemoPlant.h"
#include "WebMainWindow.h"
#include "WebSettingsDialog.h"
#include "WebViewer.h"
#include "about/AboutBox.h"
#include "base/Clock.h"
#include "base/Cp1252.h"
#include "base/ErrorReporter.h"
#include "datepicker/DatePickerDialog.h"
#include "dayfile/DayFileName.h"
#include "lumetraweb/core/ScriptedServer.h"
#include "support/Controls.h"
#include "support/FixedToday.h"
#include "support/ShownErrors.h"
#include "support/TempDir.h"
#include "support/WebFakes.h"
#include "support/WindowPicture.h"

namespace lumetra {
namespace {

// The scripted server, the fixed today and both INI files must all agree on the same day and SMA
// number, or the refresh fetches nothing and the list stays empty.
TEST(WebWindowPictures, EveryWindowWithADayOfTheDemoPlant) {
    test::steadyPictures();
    const Date today{2024, 5, 20};
    // The clock is held at the day the demo plant is built for, and that is also the day whose
    // upload file the server replies with.
    const test::FixedToday fixedToday(today);
    test::TempDir plant, work;
    demo::makeDemoPlant(plant.path(), LUMETRA_DEMO_SOURCE_DIR, today);
    test::ScriptedServer server;
    // One OK reply holding the demo plant's upload day file for 20.05.2024 under SMA number "00",
    // the same number as SMA=00 in LUMWEB.INI.
    server.reply(test::ScriptedServer::ok(plant.read("upload/" + DayFileName("20.05.2024", "00"))));
    // The settings show a fixed address; the refresh goes to the server's.
    const std::string shownUrl = "http://127.0.0.1:8095/pvdaten";
    work.write("LUMWEB.INI",
               "[SET]\r\nPATH=" + shownUrl + "\r\nPAC=5000\r\nSMA=00\r\nTIME=5\r\nDisplay=1\r\nAUTO=0\r\n");
    test::ShownErrors errors;
    {
        WebViewer viewer(work.path(), {}, std::make_unique<test::FakeProbe>());
        ASSERT_TRUE(viewer.start());
        auto* address = viewer.settings()->findChild<QLineEdit*>("LMDEdit1");
        ASSERT_NE(address, nullptr);
        // The refresh reads its address from this edit, so it is set before the click and restored
        // afterwards.
        address->setText(fromCp1252(server.baseUrl()));
        viewer.mainWindow()->LMDButton2Click();
        // Waits up to 10000 ms, so no picture is taken while a fetch is still running.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !viewer.mainWindow()->refreshRunning(); }, 10000));
        address->setText(fromCp1252(shownUrl));
        // A non-empty list shows the fetched day arrived before any window is compared.
        ASSERT_GT(test::control<QListWidget>(viewer.mainWindow(), "ListBox")->count(), 0);

        test::expectWindowPicture(viewer.mainWindow(), "web_main_window");
        test::expectWindowPicture(viewer.settings(), "web_settings");
        test::expectWindowPicture(viewer.datePicker(), "web_date_picker");
        test::expectWindowPicture(viewer.about(), "web_about_box");
    }
    // The message after << is only built when the expectation fails, so front() is read only when
    // at least one error was shown.
    EXPECT_TRUE(errors.texts().empty()) << errors.texts().front();
}

}  // namespace
}  // namespace lumetra
