#pragma once
// "Jahresvergleich": every stored year side by side, month by month, with the year so far,
// the performance over the years and a chart of one month (or the year) across the years.
#include <QFrame>
#include <QList>
#include <map>

#include "chart/TLedSpectrum.h"
#include "data/AppContext.h"
#include "evaluation/YearComparison.h"
#include "ui/FixedWindow.h"

class QLabel;
class QScrollArea;
class QToolButton;

namespace lumetra {

class YearComparisonWindow : public ui::FixedWindow {
    Q_OBJECT
public:
    // Table rows: 0 … 11 the months, then the year and the lines below it.
    enum Row { kYearRow = 12, kYearToDateRow, kYearToDateRatioRow, kPerformanceRow, kRowCount };

    explicit YearComparisonWindow(AppContext& context, QWidget* parent = nullptr);

    // The main window has evaluated: data, selection or reference may have changed.
    void mainWindowEvaluated();
    // Computes anew from the yields, the settings and the main window's selection.
    void refresh();

    const YearComparison& comparison() const { return comparison_; }
    ComparisonUnit unit() const { return unit_; }
    QWidget* chartPanel() const { return chartPanel_; }
    // The table as report lines, as "Druck" and "PDF" put it on paper.
    std::vector<std::string> reportLines() const;

    // Handlers.
    void kwhClick();
    void kwpClick();
    void percentClick();
    void cellClick(int year, int row);  // selects the year in the main window
    void rowClick(int row);             // chooses the chart's month, or the year
    void DruckClick();
    void PdfClick();
    void ExportierenClick();
    void SchliessenClick();
    void chartMouseMove(int x);

signals:
    // A cell chose a year (and month): the main window evaluates that selection.
    void selectionChanged();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void chooseUnit(ComparisonUnit unit);
    void buildGrid();
    void fillGrid();
    void fillChart();
    void markSelection();

    AppContext& context_;
    YearComparison comparison_;
    ComparisonUnit unit_ = ComparisonUnit::Kwh;
    int chartRow_ = 0;
    bool stale_ = true;

    QToolButton* unitButtons_[3] = {};
    QLabel* unitCaption_ = nullptr;
    QLabel* unreadHint_ = nullptr;
    QList<QLabel*> rowHeads_;
    QScrollArea* scroll_ = nullptr;
    QWidget* grid_ = nullptr;
    std::map<int, QList<QLabel*>> cells_;  // by year: header, then one label per row
    QLabel* trend_ = nullptr;
    QLabel* chartCaption_ = nullptr;
    QLabel* hover_ = nullptr;
    QFrame* chartPanel_ = nullptr;
    TLedSpectrum* chart_ = nullptr;
    QFrame* referenceLine_ = nullptr;
    QList<QLabel*> chartYears_;
};

}  // namespace lumetra
