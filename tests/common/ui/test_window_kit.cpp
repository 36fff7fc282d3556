/*
 * Checks the window kit's helpers. connectGuarded reports exceptions from member or lambda
 * handlers and carries on. placeButtons builds buttons from a table, MessageBoxReporter picks
 * captions, and FixedWindow fixes the size and adds dialog keys. Number fields filter what is
 * typed or pasted, and labels size themselves. Each test first calls test::qtApp so an application
 * object exists before any widget is made, and RecordingReporter collects the reported texts while
 * it lives.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QSpinBox>
#include <QTest>

#include "base/Cp1252.h"
#include "base/Errors.h"
#include "support/Controls.h"
#include "support/QtApp.h"
#include "ui/Dialogs.h"
#include "ui/MessageBoxReporter.h"
#include "ui/WindowKit.h"

using namespace lumetra;
using namespace lumetra::ui;

namespace {

// Fixed 200 × 100 test window named TFormX; with dialogKeys true its setup also asks for the
// Return and Escape handling checked in the FixedWindow test.
class Window : public FixedWindow {
public:
    explicit Window(bool dialogKeys = false)
        : FixedWindow(dialogKeys ? WindowSetup{"TFormX", "Titel", QSize(200, 100)}.withDialogKeys()
                                 : WindowSetup{"TFormX", "Titel", QSize(200, 100)},
                      nullptr) {}
    // Counts the run before throwing, so a test can tell the handler ran even though it ended in
    // an exception.
    void fail() {
        ++runs;
        throw LumetraError("Datei x kann nicht erstellt werden");
    }
    // Slot for the spin box's int argument; taken stays 0 until a signal delivers a value.
    void take(int value) { taken = value; }
    int runs = 0;
    int taken = 0;
};

TEST(ConnectGuarded, ReportsTheHandlersExceptionOnceAndGoesOn) {
    test::qtApp();
    RecordingReporter errors;
    Window window;
    QPushButton* button = placeButton(&window, "b", "B", {0, 0, 10, 10});
    connectGuarded(button, &QPushButton::clicked, &window, &Window::fail);
    button->click();
    EXPECT_EQ(window.runs, 1);
    ASSERT_EQ(errors.errors.size(), 1u);
    // The reported text gains a closing full stop that the thrown message lacks.
    EXPECT_EQ(errors.errors[0], "Datei x kann nicht erstellt werden.");

    // Lambdas too, with the leading signal arguments they take or none.
    auto* spin = new QSpinBox(&window);
    int calls = 0;
    // The member slot takes the int, the first lambda takes nothing and the second lambda throws;
    // all three run on one value change, so errors grows by exactly one, to 2.
    connectGuarded(spin, &QSpinBox::valueChanged, &window, &Window::take);
    connectGuarded(spin, &QSpinBox::valueChanged, &window, [&] { ++calls; });
    connectGuarded(spin, &QSpinBox::valueChanged, &window, [&](int) { throw std::runtime_error("kaputt"); });
    spin->setValue(7);
    EXPECT_EQ(window.taken, 7);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(errors.errors.size(), 2u);
}

// Each table entry holds name, caption, geometry and handler, and may add a tool tip and a member
// pointer that receives the created button; only second has one.
class TableWindow : public Window {
public:
    TableWindow() {
        placeButtons<TableWindow>(
            this, this,
            {
                {"first", "Erste", {0, 0, 50, 20}, &TableWindow::fail},
                {"second", "Zweite", {0, 30, 50, 20}, &TableWindow::count, "Tipp", &TableWindow::second},
            });
    }
    void count() { ++counted; }
    // Set by placeButtons through its table entry; stays null if the table does not name it.
    QPushButton* second = nullptr;
    int counted = 0;
};

TEST(ButtonTable, KeepsTheButtonsItNamesAndGuardsTheirHandlers) {
    test::qtApp();
    RecordingReporter errors;
    TableWindow window;
    ASSERT_NE(window.second, nullptr);
    EXPECT_EQ(window.second->objectName(), "second");
    EXPECT_EQ(window.second->toolTip(), "Tipp");
    EXPECT_EQ(window.second->geometry(), QRect(0, 30, 50, 20));
    window.second->click();
    EXPECT_EQ(window.counted, 1);
    // first has no member pointer, so it is reached by object name; its throwing handler yields
    // one report, showing it is guarded too.
    test::click(&window, "first");
    EXPECT_EQ(window.runs, 1);
    EXPECT_EQ(errors.errors.size(), 1u);
}

TEST(MessageBoxReporter, ShowsTheProgramTitleOrTheFailuresOwnCaption) {
    test::qtApp();
    // In test mode messages are recorded in shownMessages; the list is cleared first so entries
    // from earlier tests cannot shift the indices, and test mode is switched off at the end.
    ui::Dialogs::setTestMode(true);
    ui::Dialogs::shownMessages().clear();
    ui::MessageBoxReporter reporter("Lumetra - Web");
    reporter.showError("Read timed out.");
    reporter.showCaptionedError("Fehler", "Fehler beim Versuch die Mail zu senden");
    ASSERT_EQ(ui::Dialogs::shownMessages().size(), 2);
    // showError takes the caption given to the reporter, showCaptionedError the caption passed
    // with the text.
    EXPECT_EQ(ui::Dialogs::shownMessages()[0].caption, "Lumetra - Web");
    EXPECT_EQ(ui::Dialogs::shownMessages()[1].caption, "Fehler");
    EXPECT_EQ(ui::Dialogs::shownMessages()[1].text, "Fehler beim Versuch die Mail zu senden");
    EXPECT_EQ(ui::Dialogs::shownMessages()[1].icon, ui::ShownMessage::Icon::Error);
    ui::Dialogs::setTestMode(false);
}

TEST(FixedWindow, SetsUpTheWindowAndItsDialogKeys) {
    test::qtApp();
    Window window(true);
    EXPECT_EQ(window.objectName(), "TFormX");
    EXPECT_EQ(window.windowTitle(), "Titel");
    EXPECT_EQ(window.size(), QSize(200, 100));
    // Equal minimum and maximum sizes leave the window no room to be resized.
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    EXPECT_TRUE(window.windowFlags() & Qt::Dialog);
    QPushButton* ok = placeButton(&window, "ok", "OK", {0, 0, 10, 10}, ButtonLook().asDefault());
    int pressed = 0;
    connectGuarded(ok, &QPushButton::clicked, &window, [&] { ++pressed; });
    window.show();
    // Return presses the button made asDefault; Escape afterwards closes the window, so it is no
    // longer visible.
    QTest::keyClick(&window, Qt::Key_Return);
    EXPECT_EQ(pressed, 1);
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
}

TEST(Controls, NumberFieldTakesOnlyItsKindUpToItsLength) {
    test::qtApp();
    QWidget parent;
    struct Case {
        bool decimal;
        const char* typed;
        const char* shown;
    };
    // Length 5 for every field: in "1,2,3" the second comma is dropped, giving "1,23", and
    // "1234567" stops after five characters at "12345".
    const Case cases[] = {
        {true, "12,5", "12,5"},
        {true, "1,2,3", "1,23"},
        {false, "9,8", "98"},
        {true, "1234567", "12345"},
        {false, "a1b", "1"},
        // A point is the decimal comma where a decimal is taken, and refused like any
        // other sign where not; a second separator stays refused.
        {true, "12.5", "12,5"},
        {true, "1.2,3", "1,23"},
        {false, "9.8", "98"},
    };
    for (const Case& c : cases) {
        QLineEdit* field = placeNumberField(&parent, "f", {0, 0, 50, 21}, 5, c.decimal);
        QTest::keyClicks(field, c.typed);
        EXPECT_EQ(field->text(), c.shown) << c.typed;
        // Texts from the files are shown whole.
        field->setText("123456,78");
        EXPECT_EQ(field->text(), "123456,78");
        // Deleted each round so only one field named f lives under parent at a time.
        delete field;
    }
}

TEST(Controls, PastedPointBecomesTheDecimalComma) {
    test::qtApp();
    QWidget parent;
    QLineEdit* decimal = placeNumberField(&parent, "d", {0, 0, 50, 21}, 6, true);
    QLineEdit* whole = placeNumberField(&parent, "w", {0, 0, 50, 21}, 6, false);
    QApplication::clipboard()->setText("0.082");
    // A paste is taken or refused whole: "0.082" fits the decimal field with its point made a
    // comma, while the whole-number field refuses it and stays empty.
    decimal->paste();
    whole->paste();
    EXPECT_EQ(decimal->text(), "0,082");
    EXPECT_EQ(whole->text(), "");
    decimal->clear();
    QApplication::clipboard()->setText("1.234,5");  // thousands point: two separators
    decimal->paste();
    EXPECT_EQ(decimal->text(), "");
}

TEST(Controls, LabelsTakeTheirSizeFromTheTextWhereNoneIsGiven) {
    test::qtApp();
    QWidget parent;
    QLabel* fitted = placeLabel(&parent, "a", "Standort:", {10, 20, 0, 16});
    // A width of 0 is replaced by the label's sizeHint width; left, top and height stay as given.
    EXPECT_EQ(fitted->geometry(), QRect(10, 20, fitted->sizeHint().width(), 16));
    // 396 is the right edge the label must end at; QRect::right is left + width - 1, hence the + 1
    // in the check.
    QLabel* before = placeLabelLeftOf(&parent, "b", "SMA {NN}:", 396, 202, 16);
    EXPECT_EQ(before->geometry().right() + 1, 396);
    QLabel* bold = placeLabel(&parent, "c", "x", {0, 0, 30, 14}, LabelLook().bold());
    EXPECT_TRUE(bold->font().bold());
    // With a size given, the bold look changes only the font, not the geometry.
    EXPECT_EQ(bold->geometry(), QRect(0, 0, 30, 14));
}

// Labels show texts of day files and servers: markup stays the characters it is.
TEST(Controls, LabelsShowMarkupAsText) {
    test::qtApp();
    QWidget parent;
    const QString markup = "<h1>20.5</h1><img src=\"x.png\"> Watt";
    for (QLabel* label : {placeLabel(&parent, "a", markup, {0, 0, 0, 0}),
                          placeLabelLeftOf(&parent, "b", markup, 300, 0, 16, LabelLook().bold())}) {
        // Both placement helpers, with and without a look, set PlainText.
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
        EXPECT_LT(label->sizeHint().height(), 30);  // one line of text, no heading or picture
    }
}

}  // namespace
