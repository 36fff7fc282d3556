#pragma once
// The print preview (TForm9): holds the report document, shows it as pages, prints it,
// saves and opens statistics files and mails the report.
//
// The statistics window's "Druck" runs the program's print handler (LumetraApp), guarded:
//     ReportInput input;
//     for (const std::string& name : reportLabelNames()) input.labels[name] = <label text>;
//     input.monthName = ...; input.year = ...;        // the evaluation's selected month and year
//     fillReportInputFromContext(input, context);    // day values, price, CO2 factor
//     preview->showReport(input);                     // throws on a non-number
#include <QPointer>
#include <functional>
#include <memory>
#include <string>

#include "BuildReport.h"
#include "ReportDocument.h"
#include "ReportLayout.h"
#include "SendMail.h"
#include "ui/FixedWindow.h"

class QPrinter;
class QPrintPreviewWidget;
class QPushButton;

namespace lumetra {

struct AppContext;
class LongReportView;

// The main window's month name and year as it shows them ("Juli", "2008").
struct MonthAndYear {
    std::string monthName;
    std::string year;
};

class PrintPreviewWindow : public ui::FixedWindow {
    Q_OBJECT
public:
    using ChartSource = std::function<QWidget*()>;  // the main window's chart panel, or null

    explicit PrintPreviewWindow(AppContext& context, QWidget* parent = nullptr);
    ~PrintPreviewWindow() override;

    // Where "PDF" takes the chart page's picture from.
    void setChartSource(ChartSource source) { chartSource_ = std::move(source); }

    // Builds the report into this window's document, lays it out and shows the window.
    // A conversion failure throws; the lines built so far stay in the document, the page
    // view keeps its pages and the window is not shown.
    void showReport(const ReportInput& input);
    // Lays out the document as it stands and shows the window, brought to the front.
    void showDocument();

    const ReportDocument& document() const { return *document_; }
    int pageCount() const;  // pages in the page view
    MailHandOff* lastMailHandOff() const { return mailHandOff_; }

    // Handlers of the button bar.
    void printClick();
    void zoomInClick();
    void zoomOutClick();
    void saveClick();
    void openClick();
    void sendClick();
    void cancelClick();
    void pdfClick();  // the printed pages and the month's chart as a PDF file

    // Prints the laid-out pages with the report's print settings onto `printer`; a long report
    // shows its progress and can be cancelled.
    void printTo(QPrinter& printer);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layOut();
    void applyZoom();
    bool showsLongReport() const;
    MonthAndYear currentMonth() const;

    AppContext& context_;
    ChartSource chartSource_;
    // A document is never changed once laid out: a new report or an opened file makes a new
    // one, so the page view shares what it shows instead of holding a copy.
    std::shared_ptr<ReportDocument> document_;
    std::shared_ptr<const ReportDocument> laidOut_;  // what the page view shows; stays when an open fails
    std::shared_ptr<const ReportLayout> layout_;     // of laidOut_, on the preview printer
    int zoom_;
    QPrinter* previewPrinter_;
    QWidget* buttonBar_;
    QPrintPreviewWidget* pageView_;
    LongReportView* longView_;  // instead of pageView_ for reports of many pages
    QPushButton* printButton_;
    QPushButton* saveButton_;
    QPushButton* sendButton_;
    QPushButton* pdfButton_;
    QPointer<MailHandOff> mailHandOff_;
};

}  // namespace lumetra
