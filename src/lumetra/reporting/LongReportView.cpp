#include "LongReportView.h"

#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>
#include <QRadialGradient>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "ReportPainter.h"

namespace lumetra {
namespace {

// Well inside a scroll bar's int range, so that every step is still a whole number.
constexpr double kMostScrollSteps = 1e9;

void drawShadow(QPainter& painter, const QRectF& paper) {
    const double width = paper.width() / 100;
    const QRectF right(paper.topRight() + QPointF(0, width), paper.bottomRight() + QPointF(width, 0));
    QLinearGradient toRight(right.topLeft(), right.topRight());
    toRight.setColorAt(0, QColor(0, 0, 0, 255));
    toRight.setColorAt(1, QColor(0, 0, 0, 0));
    painter.fillRect(right, toRight);
    const QRectF below(paper.bottomLeft() + QPointF(width, 0), paper.bottomRight() + QPointF(0, width));
    QLinearGradient down(below.topLeft(), below.bottomLeft());
    down.setColorAt(0, QColor(0, 0, 0, 255));
    down.setColorAt(1, QColor(0, 0, 0, 0));
    painter.fillRect(below, down);
    const QRectF corner(paper.bottomRight(), paper.bottomRight() + QPointF(width, width));
    QRadialGradient round(corner.topLeft(), width, corner.topLeft());
    round.setColorAt(0, QColor(0, 0, 0, 255));
    round.setColorAt(1, QColor(0, 0, 0, 0));
    painter.fillRect(corner, round);
}

}  // namespace

LongReportView::LongReportView(QWidget* parent) : QAbstractScrollArea(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setFrameShape(QFrame::NoFrame);
    viewport()->setAutoFillBackground(false);
}

void LongReportView::setReport(std::shared_ptr<const ReportDocument> document,
                               std::shared_ptr<const ReportLayout> layout, double resolution) {
    document_ = std::move(document);
    layout_ = std::move(layout);
    resolution_ = resolution > 0 ? resolution : 96;
    updateScrollBars();
    verticalScrollBar()->setValue(0);
    viewport()->update();
}

void LongReportView::setZoom(int percent) {
    if (percent == zoom_) return;
    // The same place of the report stays at the top of the view.
    const double place = pitch() > 0 ? (top() - kGap) / pitch() : 0;
    zoom_ = std::max(1, percent);
    updateScrollBars();
    verticalScrollBar()->setValue(static_cast<int>(std::lround((place * pitch() + kGap) / unit_)));
    viewport()->update();
}

int LongReportView::firstPageInSight() const {
    if (!layout_) return 0;
    const int page = static_cast<int>(std::floor((top() - kGap) / pitch()));
    return std::clamp(page, 0, pageCount() - 1);
}

QSizeF LongReportView::paperOnScreen() const {
    if (!layout_) return {};
    const QRectF paper = layout_->geometry().page;
    const double scale = zoom_ / 100.0 / resolution_;
    return QSizeF(paper.width() * scale * logicalDpiX(), paper.height() * scale * logicalDpiY());
}

double LongReportView::top() const { return verticalScrollBar()->value() * unit_; }

void LongReportView::updateScrollBars() {
    const QSizeF paper = paperOnScreen();
    const double height = layout_ ? kGap + pageCount() * pitch() : 0;
    unit_ = std::max(1.0, std::ceil(height / kMostScrollSteps));
    QScrollBar* vertical = verticalScrollBar();
    vertical->setRange(0,
                       static_cast<int>(std::max(0.0, std::ceil((height - viewport()->height()) / unit_))));
    vertical->setPageStep(std::max(1, static_cast<int>(viewport()->height() / unit_)));
    vertical->setSingleStep(std::max(1, static_cast<int>(20 / unit_)));
    QScrollBar* horizontal = horizontalScrollBar();
    const double width = paper.width() + 2 * kGap;
    horizontal->setRange(0, static_cast<int>(std::max(0.0, std::ceil(width - viewport()->width()))));
    horizontal->setPageStep(std::max(1, viewport()->width()));
    horizontal->setSingleStep(20);
}

void LongReportView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void LongReportView::scrollContentsBy(int, int) { viewport()->update(); }

void LongReportView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    painter.fillRect(event->rect(), Qt::gray);
    if (!layout_ || !document_) return;
    const QSizeF paper = paperOnScreen();
    const double spare = viewport()->width() - paper.width();
    const double left = spare > 2 * kGap ? spare / 2 : kGap - horizontalScrollBar()->value();
    const double offset = top();
    for (int page = firstPageInSight(); page < pageCount(); ++page) {
        const double y = kGap + page * pitch() - offset;
        if (y > viewport()->height()) break;
        paintPaper(painter, QRectF(QPointF(left, y), paper), page);
    }
}

void LongReportView::paintPaper(QPainter& painter, const QRectF& paper, int page) const {
    drawShadow(painter, paper);
    painter.fillRect(paper, Qt::white);
    painter.save();
    painter.setClipRect(paper);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The page is painted in the layout device's pixels, scaled down to the paper on screen.
    const QRectF sheet = layout_->geometry().page;
    painter.translate(paper.topLeft());
    painter.scale(paper.width() / sheet.width(), paper.height() / sheet.height());
    painter.translate(-sheet.topLeft());
    ReportPaintOptions options;
    options.marginGuides = true;
    options.fontScale = resolution_ / logicalDpiY();
    paintReportPage(painter, *layout_, document_->lines, page, document_->header, options);
    painter.restore();
}

}  // namespace lumetra
