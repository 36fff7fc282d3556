/*
 * Lays out the main window at fixed pixel positions: arrows for month and year, a black chart
 * panel with a day or month scale, three reference buttons and a row of command buttons. Clicks
 * change the shared evaluation state in the context and then start an evaluation; requests for
 * other windows leave only as signals for the owning program to wire. The same class is the sink
 * handed to its evaluation object, and the sink methods at the end turn results into bars,
 * captions, a reference line, month marks and forwarded figures. Lines are not hidden but moved to
 * y = kOutOfSight, below the 345-pixel-high panel; lineTop brings them back into view.
 */
#include "MainWindow.h"

#include <QCloseEvent>
#include <QPainter>

#include "base/Clock.h"
#include "base/Cp1252.h"
#include "base/ErrorReporter.h"
#include "base/Files.h"
#include "ui/WindowKit.h"

namespace lumetra {
namespace {

// A y position below the chart panel's height of 345, so a line placed there lies outside the
// visible area.
constexpr int kOutOfSight = 1000;
// The year arrows keep the selected year within 1970 to 2100.
constexpr int kMinYear = 1970;
constexpr int kMaxYear = 2100;

const QColor kSilver(192, 192, 192);

// One entry per reference button: the button's tooltip, the colour of its square icon, the
// caption's colour and the caption text.
struct Reference {
    ReferenceMode mode;
    const char* hint;
    QColor square;
    QColor caption;
    const char* text;
};
// Index i belongs to button sBitBtn(i+1) and to the i-th click handler in buildChartPanel, so the
// order must match on all three.
const Reference kReferences[3] = {
    {ReferenceMode::Kwh1000, "1000 kWh/kWp", QColor(255, 0, 0), QColor(255, 0, 0),
     "Tageswerte bei 1000 kWh/kWp lt. Durchschnittstabelle"},
    {ReferenceMode::Prognose, "Prognose", QColor(0, 0, 255), QColor(0, 128, 0),
     "Prognostizierte Tageswerte kWh/kWp"},
    // "Durchschntttliche" misspelt on purpose: users know the caption so.
    {ReferenceMode::Durchschnitt, "Durchschnitt", QColor(255, 255, 0), QColor(255, 255, 0),
     "Durchschntttliche Tageswerte kWh/kWp lt. Durchschnittstabelle"},
};

const ui::LabelLook kBold = ui::LabelLook().bold();

// A 9 by 9 square filled with the colour; drawRect(0, 0, 8, 8) with the default pen outlines all
// nine pixels of each edge.
QPixmap square(const QColor& colour) {
    QPixmap pixmap(9, 9);
    pixmap.fill(colour);
    QPainter(&pixmap).drawRect(0, 0, 8, 8);
    return pixmap;
}

// The program icon: a sun over a module.
QPixmap programIcon() {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(255, 200, 0));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(22, 9), 7, 7);
    p.setBrush(QColor(20, 50, 120));
    p.setPen(QPen(QColor(200, 200, 220), 1));
    p.drawPolygon(QPolygonF() << QPointF(2, 30) << QPointF(26, 30) << QPointF(20, 17) << QPointF(7, 17));
    return pixmap;
}

}  // namespace

MainWindow::MainWindow(AppContext& context, QWidget* parent)
    : FixedWindow(ui::WindowSetup{"TForm1", "Lumetra +", QSize(689, 450)}.as(ui::WindowKind::Main), parent),
      context_(context),
      evaluation_(context.evaluation, context.yields, context.settings, *this) {
    // The widgets are built first, because the state defaults below write into them:
    // setSelectedDateText fills dateLabel_.
    buildTopRow();
    buildChartPanel();
    buildButtons();

    Directories& dirs = context_.dirs;
    dirs.working = currentDirectory();
    // Data lives in the DATA subdirectory of the working directory; backups and archives go to the
    // working directory itself.
    dirs.data = dirs.working / "DATA";
    dirs.backup = dirs.working;
    dirs.archive = dirs.working;
    context_.autoBackup = true;
    EvaluationState& state = context_.evaluation;
    state.viewMode = ViewMode::Monat;
    state.plantPower = 1.0;
    // Until an evaluation gets that far, the pointer finds no yield rather than no text.
    for (std::size_t d = 1; d < state.dayValueTexts.size(); ++d) state.dayValueTexts[d] = "0,00";
    setSelectedDateText(formatDate(Clock::today()));
    // The window starts in the month view, so the day scale stays visible and the month names are
    // hidden.
    for (QLabel* name : monthNames_) name->hide();
}

MainWindow::~MainWindow() = default;

void MainWindow::buildTopRow() {
    struct Arrow {
        const char* name;
        ArrowDirection direction;
        int left;
        void (MainWindow::*handler)();
    };
    // Buttons 9 and 1 step the month, buttons 2 and 3 the year; each pair is a left and a right
    // arrow placed next to each other.
    const Arrow arrows[] = {
        {"LedBitmapButton9", ArrowDirection::Left, 16, &MainWindow::LedBitmapButton9Click},
        {"LedBitmapButton1", ArrowDirection::Right, 40, &MainWindow::LedBitmapButton1Click},
        {"LedBitmapButton2", ArrowDirection::Left, 160, &MainWindow::LedBitmapButton2Click},
        {"LedBitmapButton3", ArrowDirection::Right, 184, &MainWindow::LedBitmapButton3Click},
    };
    for (const Arrow& a : arrows) {
        TLedBitmapButton* button = makeArrowButton(this, a.direction);
        button->setObjectName(a.name);
        button->move(a.left, 6);
        ui::connectGuarded(button, &TLedBitmapButton::clicked, this, a.handler);
    }
    monthCaption_ = ui::placeLabel(this, "Label14", "", QRect(64, 8, 90, 14), kBold);
    yearCaption_ = ui::placeLabel(this, "Label21", "", QRect(208, 8, 60, 14), kBold);
    dayValue_ = ui::placeLabel(this, "Label15", "", QRect(440, 8, 113, 14), kBold.align(Qt::AlignRight));
    dateLabel_ = ui::placeLabel(this, "Label1", "", QRect(569, 8, 80, 14), kBold.align(Qt::AlignRight));
    // Placed between the year caption and the day value; it stays hidden until setHintLine gets a
    // non-empty text.
    hintLine_ = ui::placeLabel(this, "hintLine", "", QRect(240, 8, 196, 16));
    hintLine_->hide();

    QToolButton* pick = ui::placeToolButton(this, "sBitBtn4", "...", QRect(656, 6, 25, 17),
                                            ui::ToolButtonLook().tip(QString::fromUtf8("Datum wählen")));
    ui::connectGuarded(pick, &QToolButton::clicked, this, &MainWindow::sBitBtn4Click);
}

void MainWindow::buildChartPanel() {
    chartPanel_ = ui::placeBlackPanel(this, "Panel1", QRect(8, 32, 673, 345));

    chart_ = new TLedSpectrum(chartPanel_);
    chart_->setObjectName("LedSpectrum1");
    chart_->setGeometry(8, 15, 660, 299);
    applyBlackBevel(*chart_);
    chart_->setMarkerVisible(false);
    // The highest bar value equals the chart's height of 299.
    chart_->setMaxValue(299);
    chart_->setBarWidth(20);
    chart_->setColumns(31);
    ui::connectGuarded(chart_, &TLedSpectrum::pointerMoved, this, &MainWindow::LedSpectrum1MouseMove);

    // The x positions of the day numbers 1, 5, 10 … 30 on the 31-column scale.
    const int dayLefts[] = {21, 104, 205, 309, 415, 520, 625};
    const char* days[] = {"1", "5", "10", "15", "20", "25", "30"};
    for (int i = 0; i < 7; ++i) {
        QLabel* l =
            ui::placeLabel(chartPanel_, QString("Label%1").arg(28 + i), days[i], QRect(dayLefts[i], 4, 0, 0));
        ui::setTextColour(l, kSilver);
        dayScale_ << l;
    }
    // The x positions of the month names over the 12-column year view.
    const int monthLefts[] = {24, 73, 135, 193, 247, 299, 355, 401, 445, 506, 555, 609};
    for (int m = 1; m <= 12; ++m) {
        QLabel* l = ui::placeLabel(chartPanel_, QString("Label%1").arg(m + 1), fromCp1252(germanMonthName(m)),
                                   QRect(monthLefts[m - 1], 4, 0, 0));
        ui::setTextColour(l, kSilver);
        monthNames_ << l;
    }

    referenceLine_ = ui::placeLine(chartPanel_, "Panel2", QRect(9, kOutOfSight, 656, 1), Qt::red);
    // The mark for month m starts at x = 15 + 54·(m − 1) and is 49 pixels wide: January at 15,
    // December at 609.
    for (int m = 1; m <= 12; ++m)
        monthMarks_ << ui::placeLine(chartPanel_, QString("Panel%1").arg(m + 2),
                                     QRect(15 + 54 * (m - 1), kOutOfSight, 49, 1), Qt::yellow);
    // A separator at y = 315, just below the chart, which ends at 15 + 299 = 314; lineTop(0) falls
    // on this same line.
    ui::placeLine(chartPanel_, "Panel15", QRect(0, 315, 673, 1), kSilver);

    // Handler i belongs to kReferences[i].
    void (MainWindow::*handlers[3])() = {&MainWindow::sBitBtn1Click, &MainWindow::sBitBtn2Click,
                                         &MainWindow::sBitBtn3Click};
    for (int i = 0; i < 3; ++i) {
        referenceButtons_[i] = ui::placeToolButton(chartPanel_, QString("sBitBtn%1").arg(i + 1), QString(),
                                                   QRect(16 + 24 * i, 321, 17, 17),
                                                   ui::ToolButtonLook()
                                                       .tip(kReferences[i].hint)
                                                       .withIcon(square(kReferences[i].square))
                                                       .checkable());
        ui::connectGuarded(referenceButtons_[i], &QToolButton::clicked, this, handlers[i]);
    }
    referenceCaption_ = ui::placeLabel(chartPanel_, "Label22", "", QRect(96, 323, 560, 14));
    // Also writes Kwh1000 into the evaluation state, so state and buttons agree before the first
    // evaluation.
    chooseReference(ReferenceMode::Kwh1000);

    // In the panel's bottom strip, right of the reference caption.
    watchButton_ =
        ui::placeButton(chartPanel_, "WaechterButton", QString::fromUtf8("Wächter"), QRect(576, 321, 89, 21),
                        ui::ButtonLook().tip(QString::fromUtf8("Ertragswächter")));
    // The click is passed on as the watchRequested signal itself.
    ui::connectGuarded(watchButton_, &QPushButton::clicked, this, &MainWindow::watchRequested);
}

void MainWindow::buildButtons() {
    using W = MainWindow;
    // The signals among the handlers open windows that the program owns and wires them to.
    ui::placeButtons<W>(
        this, this,
        {
            {"TageswerteButton", "Tageswerte", QRect(8, 384, 89, 25), &W::dayValuesRequested},
            {"MonatButton", "Monat", QRect(104, 384, 89, 25), &W::MonatClick},
            {"JahrButton", "Jahr", QRect(200, 384, 89, 25), &W::JahrClick},
            {"ImportCsvButton", "Import CSV", QRect(352, 384, 89, 25), &W::csvImportRequested},
            {"EinstellungenButton", "Einstellungen", QRect(472, 384, 89, 25), &W::settingsRequested},
            {"StatistikButton", "Statistik", QRect(592, 384, 89, 25), &W::StatistikClick, "",
             &W::statistikButton_},
            {"ManuelleDatenerfassungButton", "Manuelle Datenerfassung", QRect(8, 416, 281, 25),
             &W::manualEntryRequested},
            {"JahreButton", "Jahre", QRect(352, 416, 89, 25), &W::yearComparisonRequested,
             "Alle Jahre vergleichen"},
            {"ProgrammendeButton", "Programmende", QRect(472, 416, 89, 25), &W::ProgrammendeClick},
            {"InfoButton", "Info...", QRect(592, 416, 89, 25), &W::InfoClick},
        });

    // The program icon sits in the gap between the left and right button groups.
    ui::placeImage(this, "Image1", programIcon(), QRect(304, 400, 32, 32));
    // Never shown and left empty: the lines of the day file read last are the day curve
    // window's (DayOnShow).
    ui::placeHiddenListBox(this, "ListBox");
}

// --- actions -------------------------------------------------------------------------------

void MainWindow::showMonthView(bool month) {
    // The day scale and the day value belong to the month view, the month names to the year view.
    for (QLabel* l : dayScale_) l->setVisible(month);
    for (QLabel* l : monthNames_) l->setVisible(!month);
    dayValue_->setVisible(month);
    // Kept consistent before evaluating: a failing evaluation must not leave "Statistik"
    // enabled in the year view or disabled in the month view.
    statistikButton_->setEnabled(month);
    // Leaving the month view withdraws the statistics window, whose figures are month figures.
    if (!month) emit statisticsWithdrawn();
    context_.evaluation.viewMode = month ? ViewMode::Monat : ViewMode::Jahr;
}

void MainWindow::MonatClick() {
    // The month marks belong to the year view: they go out of sight before the 31 day columns of
    // width 20 are set.
    for (QFrame* mark : monthMarks_) mark->move(mark->x(), kOutOfSight);
    showMonthView(true);
    chart_->setColumns(31);
    chart_->setBarWidth(20);
    Berechnung();
}

void MainWindow::JahrClick() {
    // The reference line belongs to the month view; the year view shows 12 columns of width 53
    // instead.
    referenceLine_->move(referenceLine_->x(), kOutOfSight);
    showMonthView(false);
    chart_->setColumns(12);
    chart_->setBarWidth(53);
    Berechnung();
}

void MainWindow::LedBitmapButton9Click() {
    EvaluationState& s = context_.evaluation;
    // The month arrows act only in the month view.
    if (s.viewMode != ViewMode::Monat) return;
    // At January the arrow keeps the month but the evaluation still runs.
    if (s.selectedMonth > 1) --s.selectedMonth;
    WeiterBerechnung();
}

void MainWindow::LedBitmapButton1Click() {
    EvaluationState& s = context_.evaluation;
    if (s.viewMode != ViewMode::Monat) return;
    if (s.selectedMonth < 12) ++s.selectedMonth;
    WeiterBerechnung();
}

void MainWindow::LedBitmapButton2Click() {
    EvaluationState& s = context_.evaluation;
    // The year arrows work in both views and stop at the range limits.
    if (s.selectedYear > kMinYear) --s.selectedYear;
    WeiterBerechnung();
}

void MainWindow::LedBitmapButton3Click() {
    EvaluationState& s = context_.evaluation;
    if (s.selectedYear < kMaxYear) ++s.selectedYear;
    WeiterBerechnung();
}

// Checks only the button whose entry matches mode, and takes the caption text and colour from that
// entry.
void MainWindow::chooseReference(ReferenceMode mode) {
    for (int i = 0; i < 3; ++i) {
        const bool down = kReferences[i].mode == mode;
        referenceButtons_[i]->setChecked(down);
        if (!down) continue;
        referenceCaption_->setText(kReferences[i].text);
        ui::setTextColour(referenceCaption_, kReferences[i].caption);
    }
    // The mode is stored in the evaluation state, which the next evaluation reads.
    context_.evaluation.referenceMode = mode;
}

void MainWindow::sBitBtn1Click() {
    chooseReference(ReferenceMode::Kwh1000);
    WeiterBerechnung();
}
void MainWindow::sBitBtn2Click() {
    chooseReference(ReferenceMode::Prognose);
    WeiterBerechnung();
}
void MainWindow::sBitBtn3Click() {
    chooseReference(ReferenceMode::Durchschnitt);
    WeiterBerechnung();
}

void MainWindow::sBitBtn4Click() {
    // The purpose is stored in the shared context before the request, for the side that handles
    // the picked date.
    context_.datePickerPurpose = "Tagesdatum";
    emit datePickerRequested();
}

void MainWindow::StatistikClick() { emit statisticsRequested(); }

void MainWindow::InfoClick() { emit aboutRequested(); }

void MainWindow::ProgrammendeClick() { close(); }  // closeEvent decides

// The day value follows the pointer only in the month view.
void MainWindow::LedSpectrum1MouseMove(int x) {
    if (context_.evaluation.viewMode != ViewMode::Monat) return;
    // Columns are 21 pixels apart from x = 4 on, and the cast truncates: x = 4 … 24 gives column
    // 1, x = 25 gives 2, and x = 655 gives 32.
    const int column = static_cast<int>((x - 4) / 21.0) + 1;
    // Right of the 31st column (the chart's frame) there is no day: no yield either.
    const std::string text = column >= 1 && column <= 31
                                 ? context_.evaluation.dayValueTexts[static_cast<std::size_t>(column)]
                                 : std::string("0,00");
    // The text is the stored day value with the unit added, e.g. "0,00 kWh".
    dayValue_->setText(fromCp1252(text + " kWh"));
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // An event, not a signal: its own guard. A failing handler keeps the window open.
    bool mayClose = true;
    // Without a close handler the window closes at once.
    if (closeHandler_ && !guarded([&] { mayClose = closeHandler_(); })) mayClose = false;
    if (!mayClose) {
        event->ignore();
        return;
    }
    event->accept();
    // Emitted only after the close was accepted.
    emit closed();
}

// --- what other windows ask ----------------------------------------------------------------

void MainWindow::Berechnung() {
    // evaluationEnded is handed to ui::thenAlways as the step that follows the evaluation itself.
    ui::thenAlways([this] { evaluation_.Berechnung(); }, [this] { evaluationEnded(); });
}

void MainWindow::WeiterBerechnung() {
    ui::thenAlways([this] { evaluation_.WeiterBerechnung(); }, [this] { evaluationEnded(); });
}

void MainWindow::evaluationEnded() {
    // The hint is settled before evaluated is emitted, so listeners see the window in its final
    // state.
    showFirstStepsWhileEmpty();
    emit evaluated();
}

void MainWindow::showMonth(int year, int month) {
    // Switches to the month view the way MonatClick does, but follows with WeiterBerechnung
    // instead of Berechnung.
    if (context_.evaluation.viewMode != ViewMode::Monat) {
        for (QFrame* mark : monthMarks_) mark->move(mark->x(), kOutOfSight);
        showMonthView(true);
        chart_->setColumns(31);
        chart_->setBarWidth(20);
    }
    context_.evaluation.selectedYear = static_cast<std::uint16_t>(year);
    context_.evaluation.selectedMonth = static_cast<std::uint16_t>(month);
    WeiterBerechnung();
}

void MainWindow::setWatchCount(int count) {
    // A positive count is shown in brackets, e.g. "Wächter (3)"; zero or less shows the bare name.
    watchButton_->setText(count > 0 ? QString::fromUtf8("Wächter (%1)").arg(count)
                                    : QString::fromUtf8("Wächter"));
}

void MainWindow::setHintLine(const QString& text) {
    // The full text is kept, so showFirstStepsWhileEmpty can compare it even when the label shows
    // it cut.
    hintText_ = text;
    // Cut with an ellipsis to the label's width of 196 pixels; the tooltip carries the full text
    // only when it was cut.
    const QString shown = hintLine_->fontMetrics().elidedText(text, Qt::ElideRight, hintLine_->width());
    hintLine_->setText(shown);
    hintLine_->setToolTip(shown == text ? QString() : text);
    // An empty text hides the line.
    hintLine_->setVisible(!text.isEmpty());
}

// A first start shows an empty chart with nothing to say why; the README's first two steps.
void MainWindow::showFirstStepsWhileEmpty() {
    static const QString firstSteps = QString::fromUtf8(
        "„Einstellungen“: die Anlage eintragen und mit „...“ neben „Standort:“ den eigenen Standort "
        "anlegen und wählen; dann Erträge erfassen (F1: Hilfe).");
    // Empty means no stored yields and no average yield of a location.
    const bool empty = context_.yields.count() == 0 && context_.evaluation.averageYield == 0;
    // Only its own hint is cleared once data exists; any other hint stays.
    if (empty)
        setHintLine(firstSteps);
    else if (hintText_ == firstSteps)
        setHintLine(QString());
}

void MainWindow::setReferenceCaption(const std::string& text) {
    referenceCaption_->setText(fromCp1252(text));
}

void MainWindow::setChartShowsInactive(bool show) { chart_->setShowInactive(show); }

void MainWindow::setSelectedDateText(const std::string& text) {
    context_.evaluation.selectedDateText = text;
    dateLabel_->setText(fromCp1252(text));
}

// --- EvaluationSink ------------------------------------------------------------------------

void MainWindow::setMonthCaption(const std::string& text) { monthCaption_->setText(fromCp1252(text)); }

void MainWindow::setYearCaption(const std::string& text) { yearCaption_->setText(fromCp1252(text)); }

void MainWindow::setColumns(int count) { chart_->setColumns(count); }

// The value goes to the chart item at index, as the evaluation passes it.
void MainWindow::setBar(int index, int value) { chart_->Items(index).setValue(value); }

// Heights are counted upward from 30 pixels above the panel's bottom: with the height of 345,
// lineTop(0) = 315 and lineTop(100) = 215.
int MainWindow::lineTop(int height) const { return chartPanel_->height() - 30 - height; }

void MainWindow::setReferenceLine(int height, Rgb colour) {
    referenceLine_->move(referenceLine_->x(), lineTop(height));
    ui::setFill(referenceLine_, QColor(colour.red, colour.green, colour.blue));
}

void MainWindow::hideReferenceLine() { referenceLine_->move(referenceLine_->x(), kOutOfSight); }

void MainWindow::setMonthMark(int month, int height) {
    // month runs from 1 to 12 and maps to monthMarks_[month − 1].
    QFrame* mark = monthMarks_[month - 1];
    mark->move(mark->x(), lineTop(height));
}

// Figures are not shown here; they go out as figureSet, to the statistics window.
void MainWindow::setFigure(Figure figure, const std::string& text) { emit figureSet(figure, text); }

}  // namespace lumetra
