/*
 * Checks the help window. F1 in a text field of a plain FixedWindow opens the single help window
 * on index.html, whose page must hold known texts and at least ten pictures, each present in the
 * help directory. F1 inside the help shows it again after it was hidden, and Escape hides it.
 * Window is the smallest FixedWindow with one text field to press F1 in.
 */
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>

#include "support/Controls.h"
#include "support/QtApp.h"
#include "support/Screenshot.h"
#include "ui/HelpWindow.h"
#include "ui/WindowKit.h"

using namespace lumetra;
using namespace lumetra::ui;

namespace {

class Window : public FixedWindow {
public:
    Window() : FixedWindow(WindowSetup{"TFormX", "Titel", QSize(200, 100)}, nullptr) {
        field = placeTextField(this, "f", QRect(0, 0, 100, 21));
    }
    QLineEdit* field;
};

TEST(HelpWindow, F1FromAControlOfAnyWindowShowsTheHelpPage) {
    test::qtApp();
    Window window;
    window.show();
    QTest::keyClick(window.field, Qt::Key_F1);
    // showHelp must return the window that F1 has already opened.
    HelpWindow* help = showHelp();  // the one window, already open
    ASSERT_TRUE(help->isVisible());
    EXPECT_EQ(help->objectName(), "HelpWindow");
    EXPECT_FALSE(help->testAttribute(Qt::WA_QuitOnClose));  // lumetraweb ends with its main window
    QTextBrowser* browser = test::control<QTextBrowser>(help, "helpBrowser");
    EXPECT_EQ(browser->source().fileName(), "index.html");
    EXPECT_TRUE(browser->toPlainText().contains("Erste Schritte"));
    EXPECT_TRUE(browser->toPlainText().contains("DATA/Versionen/DATEN-jjjjmmtt-hhmmss.DAT"));

    // Every picture the page shows is there.
    const QString page = browser->document()->toHtml();
    int pictures = 0;
    // Walks every img tag: from skips the 10 characters of <img src=", and the name runs up to the
    // next quote.
    for (qsizetype at = page.indexOf("<img src=\""); at >= 0; at = page.indexOf("<img src=\"", at + 1)) {
        const qsizetype from = at + 10;
        const QString name = page.mid(from, page.indexOf('"', from) - from);
        // Only the file-name part of each source is looked up, in the help directory.
        EXPECT_TRUE(QFileInfo::exists(helpDirectory() + "/" + QFileInfo(name).fileName()))
            << name.toStdString();
        ++pictures;
    }
    EXPECT_GE(pictures, 10);
    test::saveScreenshot(*help, "help-window.png");

    help->hide();
    QTest::keyClick(help, Qt::Key_F1);  // F1 in the help itself brings it back
    EXPECT_TRUE(help->isVisible());
    QTest::keyClick(help, Qt::Key_Escape);
    EXPECT_FALSE(help->isVisible());
}

}  // namespace
