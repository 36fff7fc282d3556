#pragma once
// "Ertragswächter": the watchdog's findings, newest first. A click on one selects its month
// in the main window; "Erledigt" hides it for good; Ctrl+C copies the shown findings.
#include <functional>
#include <vector>

#include "base/DelimitedLineList.h"
#include "data/AppContext.h"
#include "ui/FixedWindow.h"
#include "watch/WatchMarks.h"
#include "watch/YieldWatch.h"

class QPushButton;

namespace lumetra {

namespace ui {
class LineListView;
}

class YieldWatchWindow : public ui::FixedWindow {
    Q_OBJECT
public:
    explicit YieldWatchWindow(AppContext& context, QWidget* parent = nullptr);

    // Runs the checks over the yields in use; tells the desktop of findings it was not told
    // of before. Returns the number of findings not marked as done.
    int check();

    void ErledigtClick();
    void KopierenClick();
    void SchliessenClick();

signals:
    void monthRequested(int year, int month);
    void openCountChanged(int count);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showFindings(std::vector<Finding> findings);
    void rowClicked(int row);
    WatchInput input() const;

    AppContext& context_;
    WatchMarks marks_;
    std::vector<Finding> shown_;
    DelimitedLineList lines_{DelimitedLineList::Order::Unsorted};
    ui::LineListView* list_ = nullptr;
};

}  // namespace lumetra
