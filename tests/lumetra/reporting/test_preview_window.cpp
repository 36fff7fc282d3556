#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include "PreviewFixture.h"
#include "reporting/LongReportView.h"
#include "reporting/ReportFiles.h"
#include "reporting/ReportPdf.h"
#include "reporting/ReportProgress.h"
#include "reporting/RtfWriter.h"
#include "support/Controls.h"
#include "support/Screenshot.h"
#include "support/Tools.h"

namespace lumetra {
namespace {

using test::demoReportInput;

QPushButton* button(QWidget* window, const char* name) { return test::control<QPushButton>(window, name); }

class PreviewWindow : public test::PreviewFixture {
protected:
    // Prints the laid-out pages into a PDF and returns its text.
    QString printedText() {
        const QString path = fromCp1252(data.file("print.pdf"));
        {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(path);
            printer.setPageSize(QPageSize(QPageSize::A4));
            window->printTo(printer);
            EXPECT_EQ(printer.docName(), "<document>");
            EXPECT_EQ(printer.colorMode(), QPrinter::GrayScale);
            EXPECT_EQ(printer.duplex(), QPrinter::DuplexNone);
            EXPECT_TRUE(printer.collateCopies());
        }
        return test::pdfText(path, {"-layout"});
    }
};

TEST_F(PreviewWindow, ShowReportLaysOutAndShows) {
    EXPECT_EQ(window->objectName(), "TForm9");
    EXPECT_EQ(window->windowTitle(), "Lumetra - Druckvorschau");
    EXPECT_FALSE(window->isVisible());
    for (const char* name : {"PrintButton", "SaveButton", "SendButton"})
        EXPECT_FALSE(button(window.get(), name)->isEnabled()) << name;

    window->showReport(demoReportInput());
    EXPECT_TRUE(window->isVisible());
    for (const char* name : {"PrintButton", "SaveButton", "SendButton"})
        EXPECT_TRUE(button(window.get(), name)->isEnabled()) << name;
    EXPECT_EQ(window->document().lines.size(), 29u + 31u + 4u);
    EXPECT_EQ(window->document().header.right, "Juli 2008");
    EXPECT_GE(window->pageCount(), 1);
    EXPECT_DOUBLE_EQ(test::control<QPrintPreviewWidget>(window.get(), "PageView")->zoomFactor(), 0.5);
    EXPECT_EQ(button(window.get(), "ZoomInButton")->geometry(), QRect(96, 8, 75, 25));

    // The next report replaces the whole document and the header.
    window->showReport(demoReportInput("Februar", "2009"));
    EXPECT_EQ(window->document().header.right, "Februar 2009");
    EXPECT_EQ(window->document().lines.size(), 29u + 31u + 4u);
}

TEST_F(PreviewWindow, FailedReportKeepsItsLinesButShowsNothing) {
    window->showReport(demoReportInput());
    window->hide();
    const int pages = window->pageCount();
    ReportInput bad = demoReportInput("August");
    bad.dayValueTexts[3] = "n/a";
    EXPECT_THROW(window->showReport(bad), LumetraError);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->document().lines.size(), 29u + 2u);
    EXPECT_EQ(window->pageCount(), pages);
}

TEST_F(PreviewWindow, ZoomButtonsStepAndStopAtTheLimits) {
    auto* view = window->findChild<QPrintPreviewWidget*>("PageView");
    ASSERT_NE(view, nullptr);
    for (int i = 0; i < 9; ++i) QTest::mouseClick(button(window.get(), "ZoomInButton"), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(view->zoomFactor(), 4.0);
    for (int i = 0; i < 16; ++i) QTest::mouseClick(button(window.get(), "ZoomOutButton"), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(view->zoomFactor(), 0.07);
}

TEST_F(PreviewWindow, SaveThenOpenGivesTheSameLinesAndPages) {
    window->showReport(demoReportInput());
    const auto lines = window->document().lines;
    const int pages = window->pageCount();
    const QString printedBefore = printedText();

    ui::Dialogs::setNextFileName(fromCp1252(data.file("bericht")));
    run(&PrintPreviewWindow::saveClick);
    EXPECT_EQ(ui::Dialogs::lastTitle(), "Statistik speichern");
    EXPECT_EQ(ui::Dialogs::lastDirectory(), fromCp1252(data.path()));
    EXPECT_TRUE(ui::Dialogs::lastFilter().startsWith("PV-Statistik (*.PVS"));
    ASSERT_TRUE(data.exists("bericht.PVS"));

    window->showReport(demoReportInput("Februar", "2009"));
    ui::Dialogs::setNextFileName(fromCp1252(data.file("bericht.PVS")));
    run(&PrintPreviewWindow::openClick);
    EXPECT_EQ(ui::Dialogs::lastTitle(), QString::fromUtf8("Statistik öffnen"));
    EXPECT_EQ(window->document().lines, lines);
    EXPECT_EQ(window->document().header.right, "Februar 2009");  // the header stays
    EXPECT_EQ(window->pageCount(), pages);
    EXPECT_EQ(printedText().replace("Februar 2009", "Juli 2008"), printedBefore);
    EXPECT_TRUE(printedBefore.contains("Tag: 31")) << printedBefore.toStdString();
    EXPECT_TRUE(errors().empty());
}

TEST_F(PreviewWindow, OpensPlainTextAsLines) {
    data.write("notiz.PVS", "eins\r\n  zwei\r\n");
    ui::Dialogs::setNextFileName(fromCp1252(data.file("notiz.PVS")));
    run(&PrintPreviewWindow::openClick);
    EXPECT_EQ(window->document().lines, (std::vector<std::string>{"eins", "  zwei"}));
    EXPECT_EQ(window->pageCount(), 1);
}

TEST_F(PreviewWindow, OpensAFileOfOneMegabyteLine) {
    std::string line;
    while (line.size() < (1u << 20)) line += "Tag " + std::to_string(line.size() % 31) + ": 12,5 kWh ";
    data.write("lang.PVS", line + "\r\n");
    ui::Dialogs::setNextFileName(fromCp1252(data.file("lang.PVS")));
    window->openClick();
    EXPECT_EQ(window->document().lines.size(), 1u);
    EXPECT_GT(window->pageCount(), 100);  // about 87 characters a line, some 60 lines a page
    EXPECT_TRUE(errors().empty());
}

int darkPixels(const QImage& shot) {
    int dark = 0;
    for (int y = 60; y < shot.height(); y += 2)
        for (int x = 0; x < shot.width(); x += 2) dark += qGray(shot.pixel(x, y)) < 100;
    return dark;
}

// A report of thousands of pages is shown by the view that paints only the pages in sight;
// it scrolls, zooms at the same place, and a normal report goes back to Qt's preview.
TEST_F(PreviewWindow, LongReportIsPaintedPageByPageAndStillZooms) {
    std::string text;
    for (int i = 1; i <= 20000; ++i) text += "   Zeile " + std::to_string(i) + "\r\n";
    data.write("lang.PVS", text);
    ui::Dialogs::setNextFileName(fromCp1252(data.file("lang.PVS")));
    run(&PrintPreviewWindow::openClick);
    window->show();
    QCoreApplication::processEvents();
    auto* qtView = window->findChild<QPrintPreviewWidget*>("PageView");
    auto* longView = window->findChild<LongReportView*>("LongReportView");
    ASSERT_TRUE(qtView && longView);
    EXPECT_FALSE(qtView->isVisible());
    EXPECT_TRUE(longView->isVisible());
    EXPECT_EQ(window->pageCount(), longView->pageCount());
    EXPECT_GT(window->pageCount(), 250);  // some 60 lines a page
    const QImage start = window->grab().toImage();
    test::saveScreenshot(start, "lumetra_preview_long.png");
    EXPECT_GT(darkPixels(start), 100);

    longView->verticalScrollBar()->setValue(longView->verticalScrollBar()->maximum());
    EXPECT_GE(longView->firstPageInSight(), window->pageCount() - 2);  // the last page shows in full
    longView->verticalScrollBar()->setValue(longView->verticalScrollBar()->maximum() / 2);
    const int middle = longView->firstPageInSight();
    EXPECT_NEAR(middle, window->pageCount() / 2, 2);
    for (int i = 0; i < 4; ++i) run(&PrintPreviewWindow::zoomInClick);
    EXPECT_EQ(longView->firstPageInSight(), middle);
    const QImage zoomed = window->grab().toImage();
    test::saveScreenshot(zoomed, "lumetra_preview_long_zoomed.png");
    EXPECT_GT(darkPixels(zoomed), 100);
    EXPECT_TRUE(errors().empty());

    window->showReport(demoReportInput());
    EXPECT_TRUE(qtView->isVisible());
    EXPECT_FALSE(longView->isVisible());
    EXPECT_EQ(window->pageCount(), 1);
}

// A PDF file holds the moment it was made; two makings of one report differ only there.
QByteArray withoutDates(QByteArray pdf) {
    static const QRegularExpression date(QStringLiteral("/CreationDate \\(D:[^)]*\\)"));
    return QString::fromLatin1(pdf).replace(date, QString()).toLatin1();
}

QStringList filesIn(const test::TempDir& dir) {
    return QDir(QString::fromStdString(dir.path())).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// Long work on a long report shows its progress, keeps the event loop running and can be
// cancelled; a cancelled PDF or save leaves no file, and the old file of that name whole.
TEST_F(PreviewWindow, LongReportFilesShowProgressAndCancelLeavesTheOldFile) {
    std::string text;
    for (int i = 1; i <= 12000; ++i) text += "   Zeile " + std::to_string(i) + "\r\n";
    data.write("lang.PVS", text);
    ui::Dialogs::setNextFileName(fromCp1252(data.file("lang.PVS")));
    run(&PrintPreviewWindow::openClick);
    ASSERT_GT(window->pageCount(), 150);
    ReportProgress::takeLastShownText();
    struct Case {
        void (PrintPreviewWindow::*click)();
        const char *file, *text;
        int cancelAfter;
    } cases[] = {
        {&PrintPreviewWindow::pdfClick, "bericht.pdf", "Die PDF-Datei wird erstellt …", 100},
        {&PrintPreviewWindow::saveClick, "bericht.PVS", "Die Statistik wird gespeichert …", 2},
    };
    for (const Case& c : cases) {
        data.write(c.file, "alt");
        ReportProgress::cancelAfterSteps(c.cancelAfter);
        bool eventsRan = false;
        QTimer::singleShot(0, window.get(), [&] { eventsRan = true; });
        ui::Dialogs::setNextFileName(fromCp1252(data.file(c.file)));
        run(c.click);
        ReportProgress::cancelAfterSteps(-1);
        EXPECT_TRUE(eventsRan) << c.file;  // the timer could only fire inside the work
        EXPECT_EQ(ReportProgress::takeLastShownText(), QString::fromUtf8(c.text));
        EXPECT_EQ(data.read(c.file), "alt") << c.file;
        EXPECT_EQ(filesIn(data), (QStringList{c.file, "lang.PVS"})) << c.file;
        QFile::remove(fromCp1252(data.file(c.file)));
    }
    EXPECT_TRUE(errors().empty());

    // Not cancelled: the same files as made in one go.
    for (const Case& c : cases) {
        data.write(c.file, "alt");
        ui::Dialogs::setNextFileName(fromCp1252(data.file(c.file)));
        run(c.click);
        EXPECT_EQ(ReportProgress::takeLastShownText(), QString::fromUtf8(c.text));
    }
    const QByteArray pdf = QByteArray::fromStdString(data.read("bericht.pdf"));
    const auto inOneGo =
        reportPdf(window->document().lines, window->document().header, {"Juli 2008", nullptr});
    ASSERT_TRUE(inOneGo);
    EXPECT_EQ(withoutDates(pdf), withoutDates(*inOneGo));
    EXPECT_EQ(data.read("bericht.PVS"), RtfWriter::write(window->document().lines));

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(fromCp1252(data.file("druck.pdf")));
    window->printTo(printer);
    EXPECT_EQ(ReportProgress::takeLastShownText(), QString::fromUtf8("Der Bericht wird gedruckt …"));
    EXPECT_TRUE(errors().empty());
}

// Short work shows no box, but the no-file rule holds for it too.
TEST_F(PreviewWindow, ShortReportShowsNoProgressAndCancelStillLeavesNoFile) {
    window->showReport(demoReportInput());
    ReportProgress::takeLastShownText();
    ReportProgress::cancelAfterSteps(1);
    ui::Dialogs::setNextFileName(fromCp1252(data.file("kurz.pdf")));
    run(&PrintPreviewWindow::pdfClick);
    ReportProgress::cancelAfterSteps(-1);
    EXPECT_FALSE(data.exists("kurz.pdf"));
    EXPECT_TRUE(filesIn(data).isEmpty());

    ui::Dialogs::setNextFileName(fromCp1252(data.file("kurz.pdf")));
    run(&PrintPreviewWindow::pdfClick);
    EXPECT_TRUE(data.read("kurz.pdf").starts_with("%PDF-"));
    EXPECT_EQ(ReportProgress::takeLastShownText(), "");
    EXPECT_TRUE(errors().empty());
}

TEST_F(PreviewWindow, FailedOpenKeepsTheDocumentAndThePages) {
    data.write("kaputt.PVS", "{\\rtf1\\ansi {\\b abc}");
    struct Case {
        std::string file, error;
    } cases[] = {
        {"kaputt.PVS", cp1252FromUtf8("Das Laden des Streams ist mißlungen.")},
        {"fehlt.PVS", "Datei " + data.file("fehlt.PVS") + cp1252FromUtf8(" kann nicht geöffnet werden.")},
    };
    for (const Case& c : cases) {
        window->showReport(demoReportInput());
        const auto lines = window->document().lines;
        const int pages = window->pageCount();
        reporter.errors.clear();
        ui::Dialogs::setNextFileName(fromCp1252(data.file(c.file)));
        run(&PrintPreviewWindow::openClick);
        EXPECT_EQ(errors(), std::vector<std::string>{c.error});
        EXPECT_EQ(window->document().lines, lines) << c.file;
        EXPECT_EQ(window->pageCount(), pages) << c.file;
    }
}

TEST_F(PreviewWindow, FailedSaveKeepsTheDocument) {
    window->showReport(demoReportInput());
    const auto lines = window->document().lines;
    const std::string path = data.file("fehlt/bericht.PVS");
    ui::Dialogs::setNextFileName(fromCp1252(path));
    run(&PrintPreviewWindow::saveClick);
    EXPECT_EQ(errors(), std::vector<std::string>{"Datei " + path + " kann nicht erstellt werden."});
    EXPECT_EQ(window->document().lines, lines);
}

TEST_F(PreviewWindow, CancelledDialogsChangeNothing) {
    window->showReport(demoReportInput());
    const auto lines = window->document().lines;
    run(&PrintPreviewWindow::saveClick);
    run(&PrintPreviewWindow::openClick);
    EXPECT_EQ(window->document().lines, lines);
    EXPECT_TRUE(errors().empty());
}

TEST_F(PreviewWindow, PrintWithoutPrinterSaysSo) {
    if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "this machine has a printer";
    window->showReport(demoReportInput());
    run(&PrintPreviewWindow::printClick);
    EXPECT_EQ(errors(), std::vector<std::string>{"Unable to print... No Printer available."});
}

TEST_F(PreviewWindow, AbbruchHidesAndKeepsTheDocument) {
    window->showReport(demoReportInput());
    QTest::mouseClick(button(window.get(), "CancelButton"), Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->document().lines.size(), 64u);
}

TEST_F(PreviewWindow, PageViewShowsThePage) {
    window->showReport(demoReportInput());
    for (int i = 0; i < 3; ++i) run(&PrintPreviewWindow::zoomInClick);
    QCoreApplication::processEvents();
    const QImage shot = window->grab().toImage();
    test::saveScreenshot(shot, "lumetra_preview.png");
    // Some dark text and some white paper below the button bar.
    int dark = 0, white = 0;
    for (int y = 60; y < shot.height(); y += 2)
        for (int x = 0; x < shot.width(); x += 2) {
            const QRgb p = shot.pixel(x, y);
            dark += qGray(p) < 100;
            white += p == qRgb(255, 255, 255);
        }
    EXPECT_GT(dark, 100);
    EXPECT_GT(white, 10000);
}

}  // namespace
}  // namespace lumetra
