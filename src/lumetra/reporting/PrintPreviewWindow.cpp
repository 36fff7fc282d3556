#include "PrintPreviewWindow.h"

#include <QFileInfo>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QResizeEvent>

#include "LongReportView.h"
#include "ReportFiles.h"
#include "ReportMail.h"
#include "ReportPainter.h"
#include "ReportPdf.h"
#include "ReportProgress.h"
#include "ZoomSteps.h"
#include "base/Cp1252.h"
#include "base/Errors.h"
#include "base/Files.h"
#include "base/German.h"
#include "data/AppContext.h"
#include "ui/Dialogs.h"
#include "ui/PrintPreview.h"
#include "ui/WindowKit.h"

namespace lumetra {
namespace {

constexpr int kBarHeight = 41;
const QString kFilter = QStringLiteral("PV-Statistik (*.PVS *.pvs)");
constexpr const char* kNoPrinter = "Unable to print... No Printer available.";
// Qt's preview records every page before it shows one; a report of more pages than this
// goes to the page view that paints only what is in sight.
constexpr int kMostPagesForQtsPreview = 50;

}  // namespace

PrintPreviewWindow::PrintPreviewWindow(AppContext& context, QWidget* parent)
    : FixedWindow(ui::WindowSetup{"TForm9", "Lumetra - Druckvorschau", QSize(870, 696)}
                      .as(ui::WindowKind::Resizable)
                      .withDesktopFont(),
                  parent),
      context_(context),
      document_(std::make_shared<ReportDocument>()),
      laidOut_(document_),
      zoom_(kStartZoom) {
    // Stretched with the window in resizeEvent.
    buttonBar_ = ui::placeArea(this, "ButtonBar", QRect(0, 0, width(), kBarHeight));
    using W = PrintPreviewWindow;
    ui::placeButtons<W>(
        this, buttonBar_,
        {
            {"PrintButton", "Druck", QRect(8, 8, 75, 25), &W::printClick, "", &W::printButton_},
            {"ZoomInButton", "Zoom +", QRect(96, 8, 75, 25), &W::zoomInClick},
            {"ZoomOutButton", "Zoom -", QRect(176, 8, 75, 25), &W::zoomOutClick},
            {"SaveButton", "Speichern", QRect(264, 8, 75, 25), &W::saveClick, "", &W::saveButton_},
            {"OpenButton", "Öffnen", QRect(344, 8, 75, 25), &W::openClick},
            {"SendButton", "Versenden", QRect(432, 8, 75, 25), &W::sendClick, "", &W::sendButton_},
            {"CancelButton", "Abbruch", QRect(520, 8, 75, 25), &W::cancelClick},
            {"PdfButton", "PDF", QRect(608, 8, 75, 25), &W::pdfClick, "", &W::pdfButton_},
        });
    // Nothing to print, save or send before the first report.
    for (QPushButton* button : {printButton_, saveButton_, sendButton_, pdfButton_})
        button->setEnabled(false);

    previewPrinter_ = new QPrinter(QPrinter::HighResolution);
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    previewPrinter_->setPageSize(printer.isNull() ? QPageSize(QPageSize::A4) : printer.defaultPageSize());
    previewPrinter_->setFullPage(true);
    pageView_ = ui::placePrintPreview(this, "PageView", previewPrinter_);
    ui::connectGuarded(pageView_, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* target) {
        paintReport(target, laidOut_->lines, laidOut_->header, ReportPaintOptions{true, 0});
    });
    longView_ = new LongReportView(this);
    longView_->setObjectName("LongReportView");
    longView_->hide();
    applyZoom();
}

PrintPreviewWindow::~PrintPreviewWindow() {
    delete pageView_;  // it paints through the printer, so it goes first
    pageView_ = nullptr;
    delete previewPrinter_;
}

void PrintPreviewWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    buttonBar_->setGeometry(0, 0, width(), kBarHeight);
    const QRect below(0, kBarHeight, width(), std::max(0, height() - kBarHeight));
    pageView_->setGeometry(below);
    longView_->setGeometry(below);
}

MonthAndYear PrintPreviewWindow::currentMonth() const {
    const EvaluationState& state = context_.evaluation;
    return {germanMonthName(state.selectedMonth), std::to_string(state.selectedYear)};
}

void PrintPreviewWindow::showReport(const ReportInput& input) {
    document_ = std::make_shared<ReportDocument>();
    BuildReport(input, *document_);
    showDocument();
}

void PrintPreviewWindow::showDocument() {
    layOut();
    for (QPushButton* button : {printButton_, saveButton_, sendButton_, pdfButton_}) button->setEnabled(true);
    ui::bringToFront(this);
}

void PrintPreviewWindow::layOut() {
    laidOut_ = document_;
    layout_ = std::make_shared<ReportLayout>(laidOut_->lines, previewPrinter_);
    const bool longReport = showsLongReport();
    pageView_->setVisible(!longReport);
    longView_->setVisible(longReport);
    if (longReport) {
        longView_->setReport(laidOut_, layout_, previewPrinter_->logicalDpiY());
    } else {
        longView_->setReport(nullptr, nullptr, 0);
        pageView_->updatePreview();
    }
}

bool PrintPreviewWindow::showsLongReport() const {
    return layout_ && layout_->pageCount() > kMostPagesForQtsPreview;
}

int PrintPreviewWindow::pageCount() const {
    return showsLongReport() ? longView_->pageCount() : pageView_->pageCount();
}

void PrintPreviewWindow::applyZoom() {
    pageView_->setZoomMode(QPrintPreviewWidget::CustomZoom);
    pageView_->setZoomFactor(zoom_ / 100.0);
    longView_->setZoom(zoom_);
}

void PrintPreviewWindow::printClick() {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) throw LumetraError(kNoPrinter);
    QPrinter printer(info, QPrinter::HighResolution);
    printTo(printer);
}

void PrintPreviewWindow::printTo(QPrinter& printer) {
    printer.setColorMode(QPrinter::GrayScale);
    printer.setDuplex(QPrinter::DuplexNone);
    printer.setCollateCopies(true);
    printer.setDocName(QStringLiteral("<document>"));
    printer.setFullPage(true);
    // Held here: the event loop runs between pages, and the page view may be given a new report.
    const std::shared_ptr<const ReportDocument> report = laidOut_;
    ReportProgress progress(this, QString::fromUtf8("Der Bericht wird gedruckt …"), showsLongReport());
    if (paintReport(&printer, report->lines, report->header, {}, {}, progress.goOn()) == 0)
        throw LumetraError(kNoPrinter);
}

void PrintPreviewWindow::zoomInClick() {
    zoom_ = zoomIn(zoom_);
    applyZoom();
}

void PrintPreviewWindow::zoomOutClick() {
    zoom_ = zoomOut(zoom_);
    applyZoom();
}

void PrintPreviewWindow::saveClick() {
    QString name = ui::Dialogs::saveFileName(this, QStringLiteral("Statistik speichern"),
                                             qtPath(context_.dirs.data), kFilter);
    if (name.isEmpty()) return;
    if (QFileInfo(name).suffix().isEmpty()) name += name.endsWith(u'.') ? "PVS" : ".PVS";
    const std::shared_ptr<const ReportDocument> report = document_;
    ReportProgress progress(this, QString::fromUtf8("Die Statistik wird gespeichert …"), showsLongReport());
    saveReportFile(pathFromQt(name), report->lines, progress.goOn());
}

void PrintPreviewWindow::openClick() {
    const QString name = ui::Dialogs::openFileName(this, QString::fromUtf8("Statistik öffnen"),
                                                   qtPath(context_.dirs.data), kFilter);
    if (name.isEmpty()) return;
    // Read first: a failed open keeps the document that the page view still shows, so
    // a later save or mail cannot silently send an empty report.
    auto opened = std::make_shared<ReportDocument>();
    opened->lines = loadReportFile(pathFromQt(name));
    opened->header = document_->header;
    document_ = std::move(opened);
    layOut();
}

void PrintPreviewWindow::sendClick() {
    const std::string recipient = context_.settings.mail;
    if (recipient.empty()) {
        ui::Dialogs::information(this, QStringLiteral("Information"),
                                 QStringLiteral("Kein Mail-Eintrag in Einstellungen vorhanden!"));
        return;
    }
    const MonthAndYear month = currentMonth();
    mailHandOff_ = SendMail(
        this, reportMail(recipient, month.monthName, month.year, context_.dirs.data, document_->lines));
}

void PrintPreviewWindow::cancelClick() { hide(); }

void PrintPreviewWindow::pdfClick() {
    QString name = ui::Dialogs::saveFileName(this, QStringLiteral("PDF speichern"),
                                             qtPath(context_.dirs.data), QStringLiteral("PDF-Datei (*.pdf)"));
    if (name.isEmpty()) return;
    if (QFileInfo(name).suffix().isEmpty()) name += name.endsWith(u'.') ? "pdf" : ".pdf";
    const MonthAndYear month = currentMonth();
    const ReportChart chart{fromCp1252(month.monthName + " " + month.year),
                            chartSource_ ? chartSource_() : nullptr};
    const std::shared_ptr<const ReportDocument> report = laidOut_;
    ReportProgress progress(this, QString::fromUtf8("Die PDF-Datei wird erstellt …"), showsLongReport());
    saveReportPdf(pathFromQt(name), report->lines, report->header, chart, progress.goOn());
}

}  // namespace lumetra
