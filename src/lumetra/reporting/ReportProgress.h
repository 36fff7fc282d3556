#pragma once
// The progress box of long work on a report: a German text, a bar and "Abbrechen". While it
// shows, the work lets the event loop run between its steps, so every window keeps painting;
// the box is application-modal, so no click starts other work on the report meanwhile.
// Short work shows no box and runs straight through.
#include <QString>
#include <memory>

#include "WorkSteps.h"

class QElapsedTimer;
class QProgressDialog;
class QWidget;

namespace lumetra {

class ReportProgress {
public:
    // `longWork`: whether the box is shown; `text`: what is being done.
    ReportProgress(QWidget* parent, const QString& text, bool longWork);
    ~ReportProgress();
    ReportProgress(const ReportProgress&) = delete;
    ReportProgress& operator=(const ReportProgress&) = delete;

    // After each step; false once the user cancelled.
    bool stepDone(int done, int total);
    GoOn goOn() {
        return [this](int done, int total) { return stepDone(done, total); };
    }

    // Test mode: cancels as the user would once `steps` steps are done (negative: never).
    static void cancelAfterSteps(int steps);
    // Test mode: the text of the last box shown, empty when none was since the last call.
    static QString takeLastShownText();

private:
    std::unique_ptr<QProgressDialog> box_;
    std::unique_ptr<QElapsedTimer> sinceEvents_;
    int steps_ = 0;
    bool cancelled_ = false;
};

}  // namespace lumetra
