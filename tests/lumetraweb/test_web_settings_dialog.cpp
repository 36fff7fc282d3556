#include <gtest/gtest.h>

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include "WebMainWindow.h"
#include "WebSettingsDialog.h"
#include "base/Cp1252.h"
#include "base/ErrorReporter.h"
#include "support/Controls.h"
#include "support/TempDir.h"
#include "support/WebFakes.h"

namespace lumetra {
namespace {

class WebSettingsDialogTest : public testing::Test {
protected:
    WebSettingsDialog& start() {
        dialog = std::make_unique<WebSettingsDialog>(dir.path(), viewer);
        dialog->FormCreate();
        return *dialog;
    }
    template <typename T>
    T* field(const char* name) {
        return test::control<T>(dialog.get(), name);
    }
    QTimer& timer() { return *test::control<QTimer>(dialog.get(), "Timer1"); }
    QCheckBox* hide() { return field<QCheckBox>("sCheckBox2"); }
    QCheckBox* autoRefresh() { return field<QCheckBox>("sCheckBox3"); }
    void click(const char* name) { QTest::mouseClick(field<QPushButton>(name), Qt::LeftButton); }

    test::TempDir dir;
    test::RecordingViewer viewer;
    RecordingReporter errors;
    std::unique_ptr<WebSettingsDialog> dialog;
};

TEST_F(WebSettingsDialogTest, WithoutAFileKeepsTheDesignState) {
    start();
    EXPECT_EQ(dialog->objectName(), "TForm2");
    EXPECT_EQ(dialog->windowTitle(), "Lumetra-Web Einstellungen");
    EXPECT_EQ(dialog->size(), QSize(337, 129));
    EXPECT_EQ(dialog->baseUrl(), "http://localhost/pvdaten");
    EXPECT_EQ(dialog->pacMaxText(), "1000");
    EXPECT_EQ(dialog->smaNumber(), "00");
    EXPECT_FALSE(hide()->isChecked());
    EXPECT_FALSE(autoRefresh()->isChecked());
    EXPECT_TRUE(viewer.chartShowsInactive);
    EXPECT_EQ(timer().interval(), 1000);
    EXPECT_TRUE(timer().isActive());
    dialog->Timer1Timer();
    EXPECT_EQ(viewer.refreshes, 0);
}

// PAC max is whole watts: no sign, separator or letter is taken, however many digits.
TEST_F(WebSettingsDialogTest, PacMaxTakesDigitsOnly) {
    start();
    QLineEdit* pac = field<QLineEdit>("LMDMaskEdit1");
    pac->clear();
    QTest::keyClicks(pac, "-12a3.4,5 678901234567890");
    EXPECT_EQ(dialog->pacMaxText(), "12345678901234567890");
}

TEST_F(WebSettingsDialogTest, MissingKeysTickBothOptions) {
    dir.write("LUMWEB.INI", "[SET]\r\nTIME=5\r\n");
    start();
    EXPECT_EQ(dialog->baseUrl(), "");
    EXPECT_EQ(dialog->pacMaxText(), "1000");
    EXPECT_EQ(dialog->smaNumber(), "00");
    EXPECT_EQ(field<QSpinBox>("SpinEdit1")->value(), 5);
    EXPECT_EQ(timer().interval(), 300000);
    EXPECT_TRUE(hide()->isChecked());
    EXPECT_TRUE(autoRefresh()->isChecked());
    EXPECT_FALSE(viewer.chartShowsInactive);
    dialog->Timer1Timer();
    EXPECT_EQ(viewer.refreshes, 1);
}

TEST_F(WebSettingsDialogTest, TheHideOptionSurvivesARestart) {
    dir.write("LUMWEB.INI", "[SET]\r\nPATH=http://h/pvdaten\r\nDisplay=0\r\nAUTO=0\r\n");
    start();
    hide()->setChecked(true);
    dialog->show();
    click("sButton1");
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(viewer.chartShowsInactive);
    EXPECT_EQ(dir.read("LUMWEB.INI"),
              "[SET]\r\nPATH=http://h/pvdaten\r\nDisplay=1\r\nAUTO=0\r\nPAC=1000\r\nSMA=00\r\nTIME=10\r\n");

    viewer.chartShowsInactive = true;
    start();
    EXPECT_TRUE(hide()->isChecked());
    EXPECT_FALSE(viewer.chartShowsInactive);
    hide()->setChecked(false);
    click("sButton1");
    start();
    EXPECT_FALSE(hide()->isChecked());
    EXPECT_TRUE(viewer.chartShowsInactive);
}

TEST_F(WebSettingsDialogTest, OnlyAChangedPeriodRestartsTheCount) {
    dir.write("LUMWEB.INI", "[SET]\r\nTIME=10\r\nAUTO=1\r\n");
    start();
    auto* spin = field<QSpinBox>("SpinEdit1");
    // Let the count visibly run down, so that a restart would show as time put back.
    ASSERT_TRUE(QTest::qWaitFor([&] { return timer().remainingTime() < 600000 - 10; }));
    const int before = timer().remainingTime();
    click("sButton1");
    EXPECT_LE(timer().remainingTime(), before);  // unchanged: still counting
    spin->setValue(1);
    QElapsedTimer sinceClick;
    sinceClick.start();
    click("sButton1");
    EXPECT_EQ(timer().interval(), 60000);
    EXPECT_GE(timer().remainingTime(), 60000 - sinceClick.elapsed() - 1);  // counting afresh
}

TEST_F(WebSettingsDialogTest, ThePeriodIsPulledIntoRangeWhenLeft) {
    start();
    dialog->show();
    QApplication::setActiveWindow(dialog.get());
    auto* spin = field<QSpinBox>("SpinEdit1");
    auto* other = field<QLineEdit>("LMDEdit2");
    for (auto [typed, shown] : {std::pair{"45", "30"}, std::pair{"0", "1"}, std::pair{"7", "7"}}) {
        spin->setFocus();
        spin->selectAll();
        QTest::keyClicks(spin, typed);
        EXPECT_EQ(spin->text(), typed);
        other->setFocus();
        EXPECT_EQ(spin->text(), shown) << typed;
    }
}

// A cancelled edit must not reach the next refresh; the close button cancels too.
TEST_F(WebSettingsDialogTest, AbbruchPutsBackWhatWasShown) {
    dir.write("LUMWEB.INI",
              "[SET]\r\nPATH=http://alt/pvdaten\r\nPAC=1000\r\nSMA=00\r\nTIME=5\r\n"
              "Display=0\r\nAUTO=1\r\n");
    for (const bool byCloseButton : {false, true}) {
        start();
        dialog->show();
        field<QLineEdit>("LMDEdit1")->setText("http://neu/pvdaten");
        field<QLineEdit>("LMDMaskEdit1")->setText("3000");
        field<QLineEdit>("LMDEdit2")->setText("07");
        field<QSpinBox>("SpinEdit1")->setValue(9);
        hide()->setChecked(true);
        autoRefresh()->setChecked(false);
        if (byCloseButton)
            dialog->close();
        else
            click("sButton2");
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(dialog->baseUrl(), "http://alt/pvdaten") << byCloseButton;
        EXPECT_EQ(dialog->pacMaxText(), "1000");
        EXPECT_EQ(dialog->smaNumber(), "00");
        EXPECT_EQ(field<QSpinBox>("SpinEdit1")->value(), 5);
        EXPECT_FALSE(dialog->hideInactive());
        EXPECT_TRUE(autoRefresh()->isChecked());
        EXPECT_EQ(timer().interval(), 5 * 60000);
    }
}

TEST_F(WebSettingsDialogTest, AFileThatCannotBeWrittenKeepsTheDialogOpen) {
    dir.mkdir("LUMWEB.INI");  // a directory where the file should be
    start();
    hide()->setChecked(true);
    dialog->show();
    click("sButton1");
    ASSERT_EQ(errors.errors.size(), 1u);
    EXPECT_EQ(errors.errors[0], "nach " + pathText(dialog->iniPath()) + " kann nicht geschrieben werden.");
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(viewer.chartShowsInactive);
    EXPECT_EQ(timer().interval(), 1000);
}

}  // namespace
}  // namespace lumetra
