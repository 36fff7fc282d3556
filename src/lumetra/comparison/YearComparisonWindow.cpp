/*
 * Shows every compared year as one column of a table: month by month, the year's total, the year
 * so far, its ratio to earlier years and the full-year performance. Below the table, an LED bar
 * chart shows one chosen month, or the year, across all years. refresh computes the comparison
 * from the shared AppContext and then runs buildGrid, fillGrid and fillChart in that order;
 * buildGrid keeps the existing grid when the span of years is unchanged. While the window is
 * hidden, mainWindowEvaluated only marks it stale, and the next show, print, PDF or export
 * recomputes. Clicking a cell writes the year and month into the shared evaluation state and emits
 * selectionChanged.
 */
#include "YearComparisonWindow.h"

#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>
#include <cmath>

#include "base/Clock.h"
#include "base/Cp1252.h"
#include "base/Errors.h"
#include "chart/LedSpectrumLayout.h"
#include "comparison/ClickLabel.h"
#include "evaluation/Evaluation.h"
#include "reporting/ReportPainter.h"
#include "reporting/ReportPdf.h"
#include "ui/Dialogs.h"
#include "ui/WindowKit.h"

namespace lumetra {
namespace {

constexpr int kLeft = 8;
constexpr int kGridTop = 36;
constexpr int kHeadWidth = 104;
constexpr int kRowHeight = 17;
constexpr int kCellWidth = 84;
// Seventeen rows in all: the sixteen Row values plus the years' header, which takes index 0 in
// rowHeads_ and in each column of cells_, so table row r sits at index r + 1.
constexpr int kGridRows = YearComparisonWindow::kRowCount + 1;  // the years' row on top
constexpr int kPanelTop = 390;
constexpr int kPanelWidth = 744;
constexpr int kPanelHeight = 156;
constexpr int kChartHeight = 131;  // 63 segments

const QColor kSelected(208, 228, 255);
const QColor kSilver(192, 192, 192);
const QColor kUnfinished(110, 110, 110);

const ui::LabelLook kBold = ui::LabelLook().bold();

QString utf8(const char* text) { return QString::fromUtf8(text); }

// Object-name suffix of a row: the four rows below the months get words, and months 0 … 11 become
// two-digit numbers, e.g. row 2 gives "03".
QString rowName(int row) {
    switch (row) {
        case YearComparisonWindow::kYearRow:
            return "Jahr";
        case YearComparisonWindow::kYearToDateRow:
            return "YTD";
        case YearComparisonWindow::kYearToDateRatioRow:
            return "YTDRatio";
        case YearComparisonWindow::kPerformanceRow:
            return "Leistung";
        default:
            return QString("%1").arg(row + 1, 2, 10, QChar('0'));
    }
}

// Colour of the chart's reference line; Durchschnitt, like any mode not listed, falls through to
// yellow.
QColor referenceColour(ReferenceMode mode) {
    switch (mode) {
        case ReferenceMode::Kwh1000:
            return QColor(255, 0, 0);
        case ReferenceMode::Prognose:
            return QColor(0, 128, 0);
        case ReferenceMode::Durchschnitt:
            break;
    }
    return QColor(255, 255, 0);
}

// German singular for exactly one day, plural otherwise, as in "1 Tag" and "3 Tage".
const char* dayCount(int days) { return days == 1 ? " Tag" : " Tage"; }

}  // namespace

YearComparisonWindow::YearComparisonWindow(AppContext& context, QWidget* parent)
    : FixedWindow(ui::WindowSetup{"YearComparisonWindow", "Lumetra - Jahresvergleich", QSize(760, 584)}
                      .withDialogKeys(),
                  parent),
      context_(context) {
    // Describes one unit button; handler is a member pointer so the loop below can connect all
    // three alike.
    struct UnitButton {
        const char* name;
        const char* text;
        const char* hint;
        int left, width;
        void (YearComparisonWindow::*handler)();
    };
    const UnitButton units[] = {
        {"kwhButton", "kWh", "Ertrag in kWh", kLeft, 44, &YearComparisonWindow::kwhClick},
        {"kwpButton", "kWh/kWp", "Ertrag pro kWp", kLeft + 48, 64, &YearComparisonWindow::kwpClick},
        {"percentButton", "%", "Ertrag in Prozent der Referenz des Hauptfensters", kLeft + 116, 32,
         &YearComparisonWindow::percentClick},
    };
    // chooseUnit checks button i when the unit's integer value is i, so the order of units must
    // follow ComparisonUnit's order.
    for (int i = 0; i < 3; ++i) {
        unitButtons_[i] = ui::placeToolButton(this, units[i].name, units[i].text,
                                              QRect(units[i].left, 8, units[i].width, 21),
                                              ui::ToolButtonLook().tip(utf8(units[i].hint)).checkable());
        ui::connectGuarded(unitButtons_[i], &QToolButton::clicked, this, units[i].handler);
    }
    unitCaption_ = ui::placeLabel(this, "unitCaption", "", QRect(164, 11, 330, 14), kBold);
    ui::placeLabelLeftOf(this, "legend", utf8("(n) = n Tage ohne Wert, grau = laufend"), 752, 11, 14);

    // Row -1 is the empty head over the years' header. The year-to-date head stays empty here;
    // refresh writes today's date into it.
    for (int row = -1; row < kRowCount; ++row) {
        QString text;
        if (row >= 0 && row < 12) text = fromCp1252(germanMonthName(row + 1));
        if (row == kYearRow) text = "Jahr";
        if (row == kYearToDateRatioRow) text = utf8("zu früheren Jahren");
        if (row == kPerformanceRow) text = "zum Durchschnitt";
        auto* head = new ClickLabel(text, this);
        head->setObjectName("row" + (row < 0 ? QString("Years") : rowName(row)));
        head->setGeometry(kLeft, kGridTop + (row + 1) * kRowHeight, kHeadWidth, kRowHeight);
        // Only month and year heads choose the chart's row; the lines below the year have no
        // chart.
        if (row >= 0 && row <= kYearRow)
            ui::connectGuarded(head, &ClickLabel::clicked, this, [this, row] { rowClick(row); });
        rowHeads_ << head;
    }

    // Tall enough for all seventeen rows plus a horizontal scroll bar, so the rows fit without
    // vertical scrolling; the width is 760 - 2 * 8 - 104 = 640 pixels.
    const int scrollHeight = kGridRows * kRowHeight + style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    scroll_ = ui::placeSidewaysScrollArea(
        this, "table", QRect(kLeft + kHeadWidth, kGridTop, 760 - 2 * kLeft - kHeadWidth, scrollHeight));

    // The trend line sits 6 pixels below the scroll area, so its top follows the style's
    // scroll-bar extent.
    trend_ = ui::placeLabel(this, "trend", "", QRect(kLeft, kGridTop + scrollHeight + 6, 744, 14), kBold);
    chartCaption_ = ui::placeLabel(this, "chartCaption", "", QRect(kLeft, kPanelTop - 18, 500, 14));
    hover_ = ui::placeLabel(this, "hoverText", "", QRect(552, kPanelTop - 18, 200, 14),
                            kBold.align(Qt::AlignRight));

    chartPanel_ = ui::placeBlackPanel(this, "chartPanel", QRect(kLeft, kPanelTop, kPanelWidth, kPanelHeight));
    chart_ = new TLedSpectrum(chartPanel_);
    chart_->setObjectName("LedSpectrum1");
    chart_->setGeometry(4, 4, kPanelWidth - 8, kChartHeight);
    applyBlackBevel(*chart_);
    chart_->setMarkerVisible(false);
    chart_->setShowInactive(context_.settings.showInactive);
    ui::connectGuarded(chart_, &TLedSpectrum::pointerMoved, this, &YearComparisonWindow::chartMouseMove);
    // Placed and coloured with each chart.
    referenceLine_ = ui::placeLine(chartPanel_, "referenceLine", QRect(),
                                   referenceColour(context_.evaluation.referenceMode));

    using W = YearComparisonWindow;
    ui::placeButtons<W>(this, this,
                        {
                            {"DruckButton", "&Druck", QRect(8, 551, 89, 25), &W::DruckClick},
                            {"PdfButton", "&PDF", QRect(104, 551, 89, 25), &W::PdfClick},
                            {"ExportierenButton", "&Exportieren", QRect(200, 551, 89, 25),
                             &W::ExportierenClick, "Tabelle als CSV-Datei"},
                            {"SchliessenButton", "Schließen", QRect(663, 551, 89, 25), &W::SchliessenClick},
                        });
    unreadHint_ = ui::placeLabel(this, "unreadHint", "", QRect(300, 557, 350, 14));
    // Only sets the buttons' checked state; stale_ starts true, so the first showEvent runs
    // refresh.
    chooseUnit(ComparisonUnit::Kwh);
}

void YearComparisonWindow::showEvent(QShowEvent* event) {
    FixedWindow::showEvent(event);
    // Recomputes only when mainWindowEvaluated, or the initial state, left the window stale.
    if (stale_) guarded([this] { refresh(); });
}

void YearComparisonWindow::mainWindowEvaluated() {
    stale_ = true;
    // A hidden window waits for its next show; a visible one follows at once.
    if (isVisible()) refresh();
}

void YearComparisonWindow::refresh() {
    // Cleared first: the print, PDF and export handlers test stale_ to decide whether to
    // recompute.
    stale_ = false;
    const EvaluationState& s = context_.evaluation;
    YearComparisonInput input;
    input.lines = &context_.yields;
    input.plantPower = s.plantPower;
    input.monthlyPercentages = s.monthlyPercentages;
    input.averageYield = s.averageYield;
    input.forecastYield = s.forecastYield;
    input.referenceMode = s.referenceMode;
    input.today = Clock::today();
    comparison_ = compareYears(input);
    chart_->setShowInactive(context_.settings.showInactive);

    unitCaption_->setText(fromCp1252(unitCaption(unit_, s.referenceMode)));
    const Date& today = comparison_.today;
    // Index kYearToDateRow + 1 because rowHeads_ begins with the years' head; e.g. on 5 March the
    // head reads "Bis 05.03.".
    rowHeads_[kYearToDateRow + 1]->setText(
        QString("Bis %1.%2.").arg(today.day, 2, 10, QChar('0')).arg(today.month, 2, 10, QChar('0')));
    trend_->setText(fromCp1252(trendSentence(comparison_)));
    // Set on every refresh, so the hint vanishes once no line is left unread.
    unreadHint_->setText(comparison_.unreadLines == 0
                             ? QString()
                             : utf8("%1 Zeilen ohne gültiges Datum oder Energie nicht berücksichtigt")
                                   .arg(comparison_.unreadLines));
    // Order matters: fillGrid walks the cells buildGrid made, and fillChart reads chartRow_ and
    // the fresh comparison.
    buildGrid();
    fillGrid();
    fillChart();
}

// Relies on years holding at least one entry and on the years running without gaps from the first,
// since each column's year is first + i.
void YearComparisonWindow::buildGrid() {
    const int count = static_cast<int>(comparison_.years.size());
    const int first = comparison_.years.front().year;
    // The same number of years starting at the same year keeps the labels and the scroll position,
    // and fillGrid only rewrites their texts; any other span, e.g. one new year, rebuilds
    // everything.
    if (grid_ && static_cast<int>(cells_.size()) == count && cells_.begin()->first == first) return;
    cells_.clear();
    grid_ = ui::placeArea(nullptr, "tableCells", QRect(0, 0, count * kCellWidth, kGridRows * kRowHeight));
    for (int i = 0; i < count; ++i) {
        const int year = first + i;
        // operator[] creates the year's empty column; the map orders years ascending, as fillGrid
        // expects.
        QList<QLabel*>& column = cells_[year];
        for (int row = -1; row < kRowCount; ++row) {
            auto* cell = new ClickLabel(grid_);
            cell->setObjectName(row < 0 ? QString("year%1").arg(year)
                                        : QString("cell%1_%2").arg(year).arg(rowName(row)));
            cell->setGeometry(i * kCellWidth, (row + 1) * kRowHeight, kCellWidth, kRowHeight);
            cell->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            cell->setIndent(6);
            // The years' header and the year total are bold.
            if (row < 0 || row == kYearRow) {
                QFont bold = font();
                bold.setBold(true);
                cell->setFont(bold);
            }
            // Every cell, the year header included as row -1, reports its year and row; cellClick
            // decides what the row means.
            ui::connectGuarded(cell, &ClickLabel::clicked, this, [this, year, row] { cellClick(year, row); });
            column << cell;
        }
    }
    scroll_->setWidget(grid_);  // deletes the previous grid
    // Scrolled to the right end, so the last columns, the latest years when ascending, are in view
    // after a rebuild.
    scroll_->horizontalScrollBar()->setValue(scroll_->horizontalScrollBar()->maximum());
}

// Walks cells_ in ascending year order while index walks comparison_.years, so both must list the
// same years in the same order.
void YearComparisonWindow::fillGrid() {
    const double power = comparison_.plantPower;
    std::size_t index = 0;
    for (auto& [year, column] : cells_) {
        const YearColumn& data = comparison_.years[index];
        column[0]->setText(QString::number(year));
        for (int row = 0; row <= kYearRow; ++row) {
            const ComparisonCell& cell = row < 12 ? data.months[static_cast<std::size_t>(row)] : data.total;
            QString text = fromCp1252(cellText(cell, unit_, power));
            QString tip;
            // The missing-day count appears only beside a value; e.g. 3 missing days in an
            // unfinished month give the text "… (3)" and the tip "3 Tage ohne Wert, laufend".
            if (!text.isEmpty() && cell.missingDays > 0) {
                text += QString(" (%1)").arg(cell.missingDays);
                tip = QString::number(cell.missingDays) + utf8(dayCount(cell.missingDays)) + " ohne Wert";
            }
            if (cell.unfinished) tip += (tip.isEmpty() ? "" : ", ") + QString("laufend");
            QLabel* label = column[row + 1];
            label->setText(text);
            label->setToolTip(tip);
            // Set for every cell, not only grey ones, since a reused grid may hold a cell that was
            // unfinished at the last refresh.
            ui::setTextColour(label, cell.unfinished ? kUnfinished : palette().color(QPalette::WindowText));
        }
        const YearToDate& soFar = comparison_.yearToDate[index];
        column[kYearToDateRow + 1]->setText(fromCp1252(formatDecimal(soFar.kwh, 1)));
        column[kYearToDateRow + 1]->setToolTip(soFar.missingDays > 0
                                                   ? QString::number(soFar.missingDays) +
                                                         utf8(dayCount(soFar.missingDays)) + " ohne Wert"
                                                   : QString());
        // A ratio of 0.953 reads "95 %"; a year without a ratio gets empty text.
        column[kYearToDateRatioRow + 1]->setText(
            soFar.ratio ? fromCp1252(formatDecimal(*soFar.ratio * 100.0, 0)) + " %" : QString());
        QString performance;
        QString performanceTip;
        // Linear search by year; a year with no full-year entry leaves both texts empty, which
        // also clears old text in a reused grid. The tooltip gives the specific yield even when no
        // ratio exists.
        for (const FullYear& full : comparison_.fullYears)
            if (full.year == year) {
                if (full.ratioPercent) performance = fromCp1252(formatDecimal(*full.ratioPercent, 1)) + " %";
                performanceTip = fromCp1252(formatDecimal(full.specificYield, 1)) + " kWh/kWp";
            }
        column[kPerformanceRow + 1]->setText(performance);
        column[kPerformanceRow + 1]->setToolTip(performanceTip);
        ++index;
    }
    markSelection();
}

// Fills all cells of the selected year; every other cell loses its fill, so an old selection
// disappears. Heads 0 … 12 get fonts built anew from the window font: the year row bold, the
// chart's row bold and underlined.
void YearComparisonWindow::markSelection() {
    const int selected = context_.evaluation.selectedYear;
    for (auto& [year, column] : cells_)
        for (QLabel* cell : column) {
            cell->setAutoFillBackground(year == selected);
            if (year == selected) ui::setFill(cell, kSelected);
        }
    for (int row = 0; row <= kYearRow; ++row) {
        QFont f = font();
        f.setBold(row == chartRow_ || row == kYearRow);
        f.setUnderline(row == chartRow_);
        rowHeads_[row + 1]->setFont(f);
    }
}

void YearComparisonWindow::fillChart() {
    const int count = static_cast<int>(comparison_.years.size());
    // 727 pixels shared by count columns, less one for spacing, kept within 2 … 53; e.g. 20 years
    // give 727 / 20 - 1 = 35, and 10 years give 71, capped at 53.
    const int barWidth = std::clamp((kPanelWidth - 8 - 10 + 1) / count - 1, 2, 53);
    std::vector<double> values;
    double reference = 0;
    for (const YearColumn& y : comparison_.years) {
        const ComparisonCell& cell = chartRow_ < 12 ? y.months[static_cast<std::size_t>(chartRow_)] : y.total;
        // Future cells count as 0.
        values.push_back(cell.future ? 0.0 : cell.kwh);
        // Overwritten on each pass, so the last year's reference value is the one drawn.
        reference = cell.referenceKwh;
    }
    const double largest = std::max(reference, *std::max_element(values.begin(), values.end()));
    // A mistyped yield of billions must not overflow the chart's integer scale.
    const double highest = std::min(std::max(largest, 1.0), 2e9);
    // At least 1, so a row of zeros still gets a scale of 0 … 1.
    const int maxValue = static_cast<int>(std::ceil(highest));
    chart_->setColumns(count);
    chart_->setBarWidth(barWidth);
    chart_->setMinValue(0);
    if (chart_->MaxValue() != maxValue) {
        chart_->setMaxValue(maxValue);
    }
    for (int i = 0; i < count; ++i)
        chart_->Items(i).setValue(truncToInt(std::clamp(values[static_cast<std::size_t>(i)], 0.0, highest)));
    chart_->fullPaint();
    // Few years make a narrow chart: it stands in the middle of its panel.
    chart_->move(std::max(4, (kPanelWidth - chart_->width()) / 2), 4);

    const QString what = chartRow_ < 12 ? fromCp1252(germanMonthName(chartRow_ + 1)) : QString("Jahr");
    chartCaption_->setText(what + utf8(": Ertrag je Jahr in kWh, Linie = Referenz des Hauptfensters"));
    const LedSpectrumLayout& layout = chart_->layout();
    // lit is how many of the layout's n segments a bar of reference height would light, and the
    // line goes one pixel above the topmost of them. A reference of 0 or less moves the line to y
    // 1000, below the 156 pixel panel and out of sight.
    const int lit = litSegments(static_cast<long long>(std::min(reference, highest)), 0, maxValue, layout.n);
    const int top = chart_->y() + layout.inner.top() + (layout.n - lit) * layout.pitch - 1;
    referenceLine_->setGeometry(chart_->x() + layout.bevel, reference > 0 ? top : 1000,
                                chart_->width() - 2 * layout.bevel, 1);
    // Recoloured each time, since the main window's reference mode may have changed.
    ui::setFill(referenceLine_, referenceColour(context_.evaluation.referenceMode));
    // Keeps the one-pixel line above the chart it crosses.
    referenceLine_->raise();

    // Year labels are rebuilt on every call, because bar width and count decide which labels
    // appear and where.
    qDeleteAll(chartYears_);
    chartYears_.clear();
    // Every year's number where there is room for it, else every second, fifth …
    const int pitch = barWidth + 1;
    // E.g. barWidth 8 gives pitch 9 and step 5, so only years divisible by 5 are labelled; with
    // step 1 every year is.
    const int step = pitch >= 30 ? 1 : pitch >= 15 ? 2 : pitch >= 6 ? 5 : 10;
    for (int i = 0; i < count; ++i) {
        const int year = comparison_.years[static_cast<std::size_t>(i)].year;
        if (year % step != 0 && step > 1) continue;
        // Centre of column i: the bars start after the bevel and repeat every pitch pixels, and
        // the 40 pixel label is centred on that point.
        const int centre = chart_->x() + layout.bevel + i * pitch + barWidth / 2;
        QLabel* label = ui::placeLabel(chartPanel_, QString("chartYear%1").arg(year), QString::number(year),
                                       QRect(centre - 20, chart_->y() + chart_->height() + 3, 40, 14),
                                       ui::LabelLook().align(Qt::AlignHCenter));
        ui::setTextColour(label, kSilver);
        label->show();
        chartYears_ << label;
    }
    // Any hover text belonged to the previous row or layout.
    hover_->clear();
}

void YearComparisonWindow::chooseUnit(ComparisonUnit unit) {
    unit_ = unit;
    // Only the buttons; the callers refresh.
    for (int i = 0; i < 3; ++i) unitButtons_[i]->setChecked(static_cast<int>(unit) == i);
}

void YearComparisonWindow::kwhClick() {
    chooseUnit(ComparisonUnit::Kwh);
    // The unit changes every cell text and the caption, so the whole comparison is recomputed.
    refresh();
}

void YearComparisonWindow::kwpClick() {
    chooseUnit(ComparisonUnit::KwhPerKwp);
    refresh();
}

void YearComparisonWindow::percentClick() {
    chooseUnit(ComparisonUnit::Percent);
    refresh();
}

void YearComparisonWindow::rowClick(int row) {
    // Clamped to 0 … 12, since only months and the year can be charted.
    chartRow_ = std::clamp(row, 0, static_cast<int>(kYearRow));
    fillChart();
    // Moves the bold underline to the new chart row's head.
    markSelection();
}

void YearComparisonWindow::cellClick(int year, int row) {
    EvaluationState& s = context_.evaluation;
    // Clamped into the comparison's year range before narrowing to 16 bits.
    s.selectedYear = static_cast<std::uint16_t>(std::clamp(year, kComparisonFirstYear, kComparisonLastYear));
    // Only month rows set the month; the header, the year row and the lower rows keep the month
    // chosen before.
    if (row >= 0 && row < 12) s.selectedMonth = static_cast<std::uint16_t>(row + 1);
    // Month and year rows also switch the chart; clicks on the header or the lower rows do not.
    if (row >= 0 && row <= kYearRow) rowClick(row);
    markSelection();
    emit selectionChanged();
}

void YearComparisonWindow::chartMouseMove(int x) {
    const LedSpectrumLayout& layout = chart_->layout();
    if (!layout.valid) return;
    const int pitch = layout.barWidth + layout.barSpacing;
    const int column = (x - layout.bevel) / pitch;
    // x < bevel is tested separately because integer division rounds toward zero: with bevel 2 and
    // x 1, (1 - 2) / pitch is 0 and would pick the first year. Points right of the last bar give a
    // column past the end and are ignored. E.g. pitch 36, bevel 2 and x 80 give 78 / 36 = 2, the
    // third year.
    if (x < layout.bevel || column >= static_cast<int>(comparison_.years.size())) return;
    const YearColumn& y = comparison_.years[static_cast<std::size_t>(column)];
    const ComparisonCell& cell = chartRow_ < 12 ? y.months[static_cast<std::size_t>(chartRow_)] : y.total;
    // Always in kWh, whatever unit the table shows; a future cell reads 0.0.
    hover_->setText(QString::number(y.year) + ": " +
                    fromCp1252(formatDecimal(cell.future ? 0.0 : cell.kwh, 1)) + " kWh");
}

std::vector<std::string> YearComparisonWindow::reportLines() const {
    return comparisonReportLines(comparison_, unit_, context_.evaluation.referenceMode);
}

namespace {
// Captions for print and PDF: the title, an empty text and today's date.
PageCaptions comparisonCaptions() { return {"PV - Jahresvergleich", "", formatDate(Clock::today())}; }

// A file name from a save dialog, with `suffix` when the user typed none.
QString withSuffix(QString name, const char* suffix) {
    // "bericht" becomes "bericht.pdf", and "bericht." gains only "pdf"; a name that already has a
    // suffix, such as "bericht.txt", stays as it is.
    if (QFileInfo(name).suffix().isEmpty()) name += name.endsWith(u'.') ? suffix : QString(".") + suffix;
    return name;
}
}  // namespace

void YearComparisonWindow::DruckClick() {
    // Printing from a hidden window whose data changed first brings the comparison up to date.
    if (stale_) refresh();
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    // A missing default printer stops here through fail; a zero result from paintReport below is
    // reported with the same message.
    if (info.isNull()) fail("Kein Drucker vorhanden");
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setFullPage(true);
    printer.setDocName("Jahresvergleich");
    if (paintReport(&printer, reportLines(), comparisonCaptions()) == 0) fail("Kein Drucker vorhanden");
}

void YearComparisonWindow::PdfClick() {
    // Brought up to date first, as for printing.
    if (stale_) refresh();
    QString name = ui::Dialogs::saveFileName(this, QStringLiteral("PDF speichern"),
                                             qtPath(context_.dirs.data), QStringLiteral("PDF-Datei (*.pdf)"));
    if (name.isEmpty()) return;
    // Names the month or the year now charted, the same as chartCaption_.
    const QString what = chartRow_ < 12 ? fromCp1252(germanMonthName(chartRow_ + 1)) : QString("Jahr");
    saveReportPdf(pathFromQt(withSuffix(name, "pdf")), reportLines(), comparisonCaptions(),
                  ReportChart{"Jahresvergleich " + what, chartPanel_});
}

void YearComparisonWindow::ExportierenClick() {
    if (stale_) refresh();
    QString name = ui::Dialogs::saveFileName(this, QStringLiteral("Jahresvergleich exportieren"),
                                             qtPath(context_.dirs.data), QStringLiteral("CSV-Datei (*.csv)"));
    if (name.isEmpty()) return;
    // Exports in the unit the table shows, after the same update as printing.
    saveComparisonCsv(pathFromQt(withSuffix(name, "csv")), comparison_, unit_);
}

// Only hides: the window and its comparison stay for the next show.
void YearComparisonWindow::SchliessenClick() { hide(); }

}  // namespace lumetra
