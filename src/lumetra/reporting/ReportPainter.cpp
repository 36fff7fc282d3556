/*
 * Paints laid-out report pages onto any paint device. paintReport makes one ReportLayout for the
 * device and opens a painter on it. On a paged device it paints every page with paintReportPage,
 * asks goOn after each page, then adds the caller's extra page. On any other device it paints only
 * the page chosen in the options. paintReportPage draws the optional margin guides, then the three
 * header captions, then the page's lines.
 */
#include "ReportPainter.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>
#include <algorithm>

#include "base/Cp1252.h"

namespace lumetra {
namespace {

// With a fontScale of 2, the 10-point text font paints at 20 points.
QFont scaled(QFont font, double factor) {
    font.setPointSizeF(font.pointSizeF() * factor);
    return font;
}

}  // namespace

void paintReportPage(QPainter& painter, const ReportLayout& layout, const std::vector<std::string>& lines,
                     int page, const PageCaptions& header, const ReportPaintOptions& options) {
    const ReportPageGeometry& g = layout.geometry();
    if (options.marginGuides) {
        painter.save();
        QPen pen(QColor(192, 192, 192), 0, Qt::DotLine);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(g.margins);
        painter.restore();
    }
    painter.setPen(Qt::black);
    painter.setFont(scaled(reportCaptionFont(), options.fontScale));
    painter.drawText(g.header, Qt::AlignLeft | Qt::AlignTop, fromCp1252(header.left));
    painter.drawText(g.header, Qt::AlignHCenter | Qt::AlignTop, fromCp1252(header.centre));
    painter.drawText(g.header, Qt::AlignRight | Qt::AlignTop, fromCp1252(header.right));

    const QFont font = scaled(reportTextFont(), options.fontScale);
    painter.setFont(font);
    const double ascent = QFontMetricsF(font, painter.device()).ascent();
    // The first baseline sits one ascent below the top of the text area, so the first line's tops
    // meet that edge. Each later baseline is one lineSpacing lower, the same spacing the layout
    // used to count the lines on a page.
    double y = g.text.top() + ascent;
    for (const QString& line : layout.pageLines(lines, page)) {
        painter.drawText(QPointF(g.text.left(), y), line);
        y += g.lineSpacing;
    }
}

int paintReport(QPaintDevice* device, const std::vector<std::string>& lines, const PageCaptions& header,
                const ReportPaintOptions& options, const ExtraPage& extraPage, const GoOn& goOn) {
    const ReportLayout layout(lines, device);
    const int pages = layout.pageCount();
    QPainter painter;
    // When the painter cannot start, 0 is returned before any page is painted, though the layout
    // has already been made.
    if (!painter.begin(device)) return 0;
    if (auto* paged = dynamic_cast<QPagedPaintDevice*>(device)) {
        for (int page = 0; page < pages; ++page) {
            if (page > 0) paged->newPage();
            paintReportPage(painter, layout, lines, page, header, options);
            if (!goesOn(goOn, page + 1, pages)) {
                // Where the print system can, nothing of the job reaches the paper.
                if (auto* printer = dynamic_cast<QPrinter*>(device)) printer->abort();
                painter.end();
                return kPaintCancelled;
            }
        }
        if (extraPage) {
            paged->newPage();
            extraPage(painter, layout.geometry());
        }
    } else if (const int page = std::max(0, options.onlyPage); page < pages) {
        paintReportPage(painter, layout, lines, page, header, options);
    }
    painter.end();
    return pages;
}

}  // namespace lumetra
