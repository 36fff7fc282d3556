/*
 * A fixed window that lists the watchdog's open findings. check reloads the marks, reads the
 * thresholds from the settings file in the working directory, runs the checks over the yields in
 * use, hands each finding not told of before to the desktop and shows the open ones. showFindings
 * always rebuilds shown_ and the displayed lines_ together, so a row index of the list points into
 * shown_.
 */
#include "YieldWatchWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>

#include "base/Clock.h"
#include "base/Cp1252.h"
#include "data/SettingsFile.h"
#include "ui/LineListView.h"
#include "ui/WindowKit.h"
#include "watch/DesktopNotice.h"

namespace lumetra {

YieldWatchWindow::YieldWatchWindow(AppContext& context, QWidget* parent)
    : FixedWindow(
          ui::WindowSetup{"YieldWatchWindow", QString::fromUtf8("Lumetra - Ertragswächter"), QSize(489, 305)}
              .withDesktopFont()
              .withDialogKeys(),
          parent),
      context_(context) {
    list_ = new ui::LineListView(this, lines_, {450}, "findingList", QRect(8, 8, 452, 249),
                                 QRect(464, 8, 17, 249));
    ui::connectGuarded(list_, &ui::LineListView::rowClicked, this, &YieldWatchWindow::rowClicked);
    using W = YieldWatchWindow;
    ui::placeButtons<W>(this, this,
                        {
                            {"erledigtButton", "Erledigt", QRect(8, 268, 113, 29), &W::ErledigtClick,
                             "Gewählten Befund nicht mehr anzeigen"},
                            {"kopierenButton", "Kopieren", QRect(128, 268, 113, 29), &W::KopierenClick,
                             "Angezeigte Befunde kopieren (Strg+C)"},
                            {"schliessenButton", "Schließen", QRect(368, 268, 113, 29), &W::SchliessenClick},
                        });
}

WatchInput YieldWatchWindow::input() const {
    const EvaluationState& state = context_.evaluation;
    // A kWp that cannot be read or is not positive counts as 1 kWp, so the references stay per kWp
    // instead of turning zero.
    const std::optional<double> kwp = tryStrToFloat(context_.settings.kwp);
    return WatchInput{context_.yields, state.monthlyPercentages, state.averageYield,
                      kwp && *kwp > 0 ? *kwp : 1.0, Clock::today()};
}

int YieldWatchWindow::check() {
    // load clears the sets first, so each check starts from what the file holds.
    marks_.load(context_.dirs.data);
    const WatchThresholds thresholds = readWatchThresholds(context_.dirs.working / kSettingsFileName);
    std::vector<Finding> open = marks_.open(checkYields(input(), thresholds));
    // Remembered only once handed to a bus: without one, a later session with a bus tells it.
    const bool told = marks_.tellNew(open, [](const Finding& f) {
        return DesktopNotice::send(QString::fromUtf8("Lumetra - Ertragswächter"), fromCp1252(f.text()));
    });
    // The file is written only when something new was marked as told; a check that told nothing
    // leaves it untouched.
    if (told) marks_.save(context_.dirs.data);
    showFindings(std::move(open));
    return static_cast<int>(shown_.size());
}

void YieldWatchWindow::showFindings(std::vector<Finding> findings) {
    shown_ = std::move(findings);
    lines_.clear();
    for (const Finding& f : shown_) lines_.appendLine(f.text());
    list_->refresh();
    // Emitted on every rebuild, after Erledigt too, so listeners follow the number of open
    // findings.
    emit openCountChanged(static_cast<int>(shown_.size()));
}

void YieldWatchWindow::rowClicked(int row) {
    if (row < 0 || row >= static_cast<int>(shown_.size())) return;
    const Finding& f = shown_[static_cast<std::size_t>(row)];
    // The row's last day chooses the month, so a run across a month boundary selects the month it
    // ends in.
    emit monthRequested(f.last.year, f.last.month);
}

void YieldWatchWindow::ErledigtClick() {
    const int row = list_->selectedRow();
    if (row < 0 || row >= static_cast<int>(shown_.size())) return;
    marks_.markDone(shown_[static_cast<std::size_t>(row)]);
    // The mark is saved before the row is removed; if saving throws, the row stays shown though
    // the mark is kept in memory.
    marks_.save(context_.dirs.data);
    std::vector<Finding> rest = shown_;
    // The remaining findings are shown without running the checks again.
    rest.erase(rest.begin() + row);
    showFindings(std::move(rest));
}

void YieldWatchWindow::KopierenClick() {
    QString text;
    // One finding per line, turned from Windows-1252 into a QString.
    for (const Finding& f : shown_) text += fromCp1252(f.text()) + "\n";
    QApplication::clipboard()->setText(text);
}

void YieldWatchWindow::SchliessenClick() { hide(); }

void YieldWatchWindow::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        // Ctrl+C is caught ahead of the base class and runs through guarded, as a button click
        // does.
        guarded([&] { KopierenClick(); });
        return;
    }
    FixedWindow::keyPressEvent(event);
}

}  // namespace lumetra
