#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "base/Clock.h"
#include "base/Cp1252.h"
#include "mainwindow/LumetraApp.h"
#include "mainwindow/MainWindow.h"
#include "support/AppWorkingDir.h"
#include "support/Controls.h"
#include "support/Screenshot.h"
#include "support/TempDir.h"
#include "ui/LineListView.h"
#include "watch/YieldWatchWindow.h"

using namespace lumetra;

namespace {

// June 2024 with a gap of three days and a week without yield; today is 1 July.
std::string juneWithFaults() {
    std::string out;
    for (int day = 1; day <= 30; ++day) {
        if (day >= 3 && day <= 5) continue;
        const Date d{2024, 6, day};
        out += formatDateId(d) + ";" + formatDate(d) + ";" + (day >= 10 && day <= 16 ? "0" : "30,5") + "\r\n";
    }
    return out;
}

class YieldWatchWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir.mkdir("DATA");
        dir.write("DATA/DATEN.DAT", juneWithFaults());
        // No session bus: the checks must work all the same, and tell nobody.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "");
        qputenv("XDG_RUNTIME_DIR", QByteArray(dir.path().c_str()));
    }

    QStringList rows(const YieldWatchWindow& window) {
        const QAbstractItemModel* list = test::control<QTableView>(&window, "findingList")->model();
        QStringList out;
        for (int row = 0; row < list->rowCount(); ++row) out << list->index(row, 0).data().toString();
        return out;
    }

    test::TempDir dir;
    test::AppWorkingDir enter{dir, {2024, 7, 1}};
};

TEST_F(YieldWatchWindowTest, ShowsTheFindingsNewestFirstAndCountsThemOnTheButton) {
    LumetraApp lumetra;
    lumetra.start();
    ASSERT_NE(lumetra.yieldWatch(), nullptr);
    EXPECT_EQ(rows(*lumetra.yieldWatch()),
              (QStringList{QString::fromUtf8("10.06.–16.06.2024: 7 Tage ohne Ertrag"),
                           QString::fromUtf8("03.06.–05.06.2024: 3 Tage ohne Eintrag")}));
    auto* button = lumetra.mainWindow()->findChild<QPushButton*>("WaechterButton");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QString::fromUtf8("Wächter (2)"));
    EXPECT_EQ(button->mapTo(lumetra.mainWindow(), QPoint(0, 0)), QPoint(584, 353));
    EXPECT_EQ(button->size(), QSize(89, 21));
    EXPECT_EQ(button->toolTip(), QString::fromUtf8("Ertragswächter"));
    button->click();
    EXPECT_TRUE(lumetra.yieldWatch()->isVisible());
    test::saveScreenshot(*lumetra.yieldWatch(), "yield_watch.png");
    EXPECT_EQ(lumetra.yieldWatch()->windowTitle(), QString::fromUtf8("Lumetra - Ertragswächter"));
    // Without a bus nothing was told, so nothing is kept as told.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(dir.path() + "/DATA/WAECHTER.DAT")));
}

TEST_F(YieldWatchWindowTest, AClickSelectsTheFindingsMonth) {
    LumetraApp lumetra;
    lumetra.start();
    test::click(lumetra.mainWindow(), "JahrButton");
    YieldWatchWindow& watch = *lumetra.yieldWatch();
    watch.show();
    QTableView* view = test::control<QTableView>(&watch, "findingList");
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(view->model()->index(0, 0)).center());
    EXPECT_EQ(lumetra.context().evaluation.viewMode, ViewMode::Monat);
    EXPECT_EQ(lumetra.context().evaluation.selectedMonth, 6);
    EXPECT_EQ(lumetra.context().evaluation.selectedYear, 2024);
}

TEST_F(YieldWatchWindowTest, DoneFindingsStayHiddenAfterARestartAndCopyTakesTheShownOnes) {
    {
        LumetraApp lumetra;
        lumetra.start();
        YieldWatchWindow& watch = *lumetra.yieldWatch();
        test::control<QTableView>(&watch, "findingList")->selectRow(0);
        test::click(&watch, "erledigtButton");
        EXPECT_EQ(rows(watch).size(), 1);
        EXPECT_EQ(test::control<QPushButton>(lumetra.mainWindow(), "WaechterButton")->text(),
                  QString::fromUtf8("Wächter (1)"));
    }
    LumetraApp again;
    again.start();
    YieldWatchWindow& watch = *again.yieldWatch();
    EXPECT_EQ(rows(watch), QStringList{QString::fromUtf8("03.06.–05.06.2024: 3 Tage ohne Eintrag")});
    watch.show();
    QTest::keyClick(&watch, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(),
              QString::fromUtf8("03.06.–05.06.2024: 3 Tage ohne Eintrag\n"));
}

}  // namespace
