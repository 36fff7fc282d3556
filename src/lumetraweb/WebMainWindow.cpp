/*
 * The main window of the web viewer: it fetches one day's file from the address in the settings
 * into TEMP.CSV in the working directory and loads it into the day chart, the hidden list box and
 * the hover label. A refresh goes from LMDButton2Click through startRefresh and the worker to
 * finishRefresh and showDay; fetching_ keeps a second fetch from starting and refreshWaiting_
 * records one asked for meanwhile. body_ lives only from the start of a fetch to its end.
 * Settings, the about box and date picking are passed on as signals.
 */
#include "WebMainWindow.h"

#include <QListWidget>

#include "WebSettingsDialog.h"
#include "WebUrl.h"
#include "base/Clock.h"
#include "base/Cp1252.h"
#include "base/ErrorReporter.h"
#include "base/Errors.h"
#include "base/Files.h"
#include "base/German.h"
#include "chart/DayChartPanel.h"
#include "dayfile/DayFileName.h"
#include "ui/WindowKit.h"

namespace lumetra {
WebMainWindow::WebMainWindow(Path workingDirectory, HttpLimits limits, std::unique_ptr<ConnectionProbe> probe,
                             QWidget* parent)
    : FixedWindow(ui::WindowSetup{"TForm1", "Lumetra-Web", QSize(464, 318)}.as(ui::WindowKind::Main), parent),
      workingDirectory_(std::move(workingDirectory)),
      probe_(std::move(probe)),
      worker_(std::make_unique<FetchWorker>(limits)) {
    ui::setFill(this, QColor(221, 218, 210));

    const ui::LabelLook bold = ui::LabelLook().bold();
    // Right edge at 427.
    label1_ = ui::placeLabel(this, "Label1", fromCp1252(formatDate(Clock::today())), QRect(227, 6, 200, 16),
                             bold.align(Qt::AlignRight | Qt::AlignTop));
    auto* pick = ui::placeButton(this, "sBitBtn4", "...", QRect(431, 4, 25, 17),
                                 ui::ButtonLook().tip(QString::fromUtf8("Datum wählen")));
    label2_ = ui::placeLabel(this, "Label2", "...", QRect(14, 6, 200, 16), bold);

    const DayChartPanel dayChart = makeDayChartPanel(this, QRect(8, 24, 449, 232));
    chart_ = dayChart.chart;
    listBox_ = ui::placeHiddenListBox(dayChart.panel, "ListBox");

    auto* cancel = ui::placeButton(this, "LMDButton1", "Abbruch", QRect(8, 264, 75, 25));
    auto* refresh = ui::placeButton(this, "LMDButton2", "Aktualisieren", QRect(88, 264, 75, 25));
    auto* settings = ui::placeButton(this, "LMDButton4", "Einstellungen", QRect(168, 264, 75, 25));
    auto* info = ui::placeButton(this, "LMDButton3", "Info...", QRect(248, 264, 49, 25));
    status_ = ui::placeLabel(this, "Status", "Status: OK", QRect(10, 296, 450, 16), bold);

    ui::connectGuarded(chart_, &TLedSpectrum::pointerMoved, this, &WebMainWindow::LedSpectrum1MouseMove);
    ui::connectGuarded(cancel, &QPushButton::clicked, this, [this] { close(); });
    ui::connectGuarded(refresh, &QPushButton::clicked, this, &WebMainWindow::LMDButton2Click);
    connect(settings, &QPushButton::clicked, this, &WebMainWindow::settingsRequested);
    connect(info, &QPushButton::clicked, this, &WebMainWindow::aboutRequested);
    connect(pick, &QPushButton::clicked, this, &WebMainWindow::datePickerRequested);
}

// The worker is destroyed at the start of the destructor, before any member goes.
WebMainWindow::~WebMainWindow() { worker_.reset(); }

void WebMainWindow::setDateText(const std::string& text) { label1_->setText(fromCp1252(text)); }

Path WebMainWindow::tempPath() const { return workingDirectory_ / "TEMP.CSV"; }

void WebMainWindow::LMDButton2Click() {
    // A refresh asked for meanwhile runs once the current one has ended; never two at once.
    if (fetching_) {
        refreshWaiting_ = true;
        return;
    }
    startRefresh();
}

void WebMainWindow::startRefresh() {
    // Without settings there is no address, and nothing happens.
    if (!settings_) return;
    const std::string baseUrl = settings_->baseUrl();
    // Only the host of the base address is probed; without a connection the status says so and
    // neither the list nor TEMP.CSV is touched.
    const ConnectionState state = probe_->query(hostOfUrl(baseUrl));
    if (!state.connected) {
        status_->setText(fromCp1252(notConnectedStatusText()));
        return;
    }
    status_->setText(fromCp1252(connectedStatusText(state.flags)));

    // The day fetched is read back from the date label, so it is always the day shown there.
    const std::string url =
        dayFileUrl(baseUrl, DayFileName(toCp1252(label1_->text()), settings_->smaNumber()));
    const double pacMax = strToFloat(settings_->pacMaxText());
    // The old day's lines and list entries go before the fetch, so a failed fetch leaves the list
    // empty rather than showing the previous day.
    day_.lines.clear();
    listBox_->clear();
    chart_->setShowInactive(!settings_->hideInactive());

    const Path path = tempPath();
    body_ = std::make_unique<BodyFile>(path);
    fetching_ = true;
    worker_->start(url, body_->stream(), pathText(path), this,
                   [this, pacMax](const FetchOutcome& outcome) { finishRefresh(pacMax, outcome); });
}

void WebMainWindow::finishRefresh(double pacMax, const FetchOutcome& outcome) {
    // A failed fetch still leaves what arrived; only a failed write keeps the old file.
    std::string saveError;
    try {
        body_->commit();
    } catch (const LumetraError& e) {
        saveError = e.what();
    }
    // body_ and fetching_ are cleared before the day is shown and before a waiting refresh, so
    // LMDButton2Click sees no fetch running and starts the next one.
    body_.reset();
    fetching_ = false;
    // The day is shown only when both the fetch and the write succeeded.
    if (outcome.ok && saveError.empty()) guarded([&] { showDay(pacMax); });
    if (refreshWaiting_) {
        refreshWaiting_ = false;
        guarded([&] { LMDButton2Click(); });
    }
    // A fetch error is reported in preference to a write error, so at most one message is shown
    // per refresh.
    if (!outcome.ok)
        reportError(outcome.error);
    else if (!saveError.empty())
        reportError(saveError);
}

void WebMainWindow::showDay(double pacMax) {
    // A file that could not be read has cleared the day already.
    ui::thenAlways([&] { LoadDayCurve(tempPath(), std::nullopt, pacMax, day_); }, [&] { showCurve(); });
    for (const std::string& line : day_.lines.lines()) listBox_->addItem(fromCp1252(line));
    // The hover label is cleared only when the day's file existed.
    if (day_.existed) label2_->clear();
}

void WebMainWindow::showCurve() {
    // One chart item per column, each taking the value of its column in day_.curve.
    for (int i = 0; i < DayColumns; ++i) chart_->Items(i).setValue(day_.curve[static_cast<std::size_t>(i)]);
}

void WebMainWindow::LedSpectrum1MouseMove(int x) {
    // When dayHoverText gives nothing for this position, the label keeps its previous text.
    if (auto text = dayHoverText(day_.pacTexts, x)) label2_->setText(fromCp1252(*text));
}

}  // namespace lumetra
