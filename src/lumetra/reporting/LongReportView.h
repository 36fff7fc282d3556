#pragma once
// The print preview's page view for long reports. Qt's preview records every page before it
// shows the first, which for a report of thousands of pages takes minutes and gigabytes; this
// view paints only the pages in sight, straight from the layout, in one column like Qt's.
#include <QAbstractScrollArea>
#include <memory>

#include "ReportDocument.h"
#include "ReportLayout.h"

namespace lumetra {

class LongReportView : public QAbstractScrollArea {
public:
    explicit LongReportView(QWidget* parent = nullptr);

    // Shows `layout`, made of `document` for a device of `resolution` dots per inch, from its
    // first page.
    void setReport(std::shared_ptr<const ReportDocument> document, std::shared_ptr<const ReportLayout> layout,
                   double resolution);
    // 100: the paper at its own size on the screen. Keeps the same place of the report in sight.
    void setZoom(int percent);
    int pageCount() const { return layout_ ? layout_->pageCount() : 0; }
    // The first page that shows, counted from 0.
    int firstPageInSight() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    QSizeF paperOnScreen() const;
    double pitch() const { return paperOnScreen().height() + kGap; }
    double top() const;  // of the part in sight, in pixels of the column of pages
    void updateScrollBars();
    void paintPaper(QPainter& painter, const QRectF& paper, int page) const;

    static constexpr double kGap = 10;  // around the column and between pages

    std::shared_ptr<const ReportDocument> document_;
    std::shared_ptr<const ReportLayout> layout_;
    double resolution_ = 96;
    int zoom_ = 100;
    // Pixels a scroll bar step stands for: 1, unless the column outgrows the scroll bar's range.
    double unit_ = 1;
};

}  // namespace lumetra
