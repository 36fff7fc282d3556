/*
 * Runs a progress box for long report work and answers, after each step, whether to go on. Without
 * longWork no box is made, and stepDone returns true until the test-mode cancel count is reached.
 * With a box, the bar is updated and events are processed at most once every 40 ms, and the answer
 * is whether the box has been cancelled.
 */
#include "ReportProgress.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <algorithm>
#include <utility>

namespace lumetra {
namespace {

// This is shared by every ReportProgress; -1 turns the test cancel off.
int testCancelAfter = -1;
QString lastShownText;

// Often enough that the windows follow the pointer, seldom enough to cost nothing.
constexpr qint64 kEventsEveryMs = 40;

}  // namespace

ReportProgress::ReportProgress(QWidget* parent, const QString& text, bool longWork) {
    if (!longWork) return;
    box_ = std::make_unique<QProgressDialog>(text, QStringLiteral("Abbrechen"), 0, 1, parent);
    box_->setObjectName("ReportProgress");
    box_->setWindowTitle(parent ? parent->windowTitle() : QString());
    box_->setWindowModality(Qt::ApplicationModal);
    box_->setAutoReset(false);
    box_->setAutoClose(false);
    box_->setMinimumDuration(0);
    box_->show();
    lastShownText = text;
    sinceEvents_ = std::make_unique<QElapsedTimer>();
}

ReportProgress::~ReportProgress() = default;

bool ReportProgress::stepDone(int done, int total) {
    ++steps_;
    if (testCancelAfter >= 0 && steps_ >= testCancelAfter) {
        if (box_)
            box_->cancel();
        else
            cancelled_ = true;
    }
    if (box_) {
        // A newly made QElapsedTimer is invalid, so the first step always updates the box.
        if (!sinceEvents_->isValid() || sinceEvents_->elapsed() >= kEventsEveryMs) {
            // The maximum is kept at least 1, and done is clamped to it.
            box_->setMaximum(std::max(total, 1));
            box_->setValue(std::min(done, box_->maximum()));
            QCoreApplication::processEvents();
            sinceEvents_->start();
        }
        return !box_->wasCanceled();
    }
    return !cancelled_;
}

void ReportProgress::cancelAfterSteps(int steps) { testCancelAfter = steps; }

QString ReportProgress::takeLastShownText() { return std::exchange(lastShownText, QString()); }

}  // namespace lumetra
