/*
 * Makes the report as a PDF in memory and saves only complete bytes. An A4 writer with no margins,
 * at 1200 dpi, gets the report pages from paintReport and then one chart page. paintChartPage
 * writes the caption in bold Arial in the header area and, when the panel has a size, renders the
 * panel scaled to fit the text area.
 */
#include "ReportPdf.h"

#include <QBuffer>
#include <QFont>
#include <QPainter>
#include <QPdfWriter>
#include <QWidget>
#include <algorithm>

#include "ReportFiles.h"
#include "ReportPainter.h"
#include "base/Cp1252.h"
#include "base/Errors.h"
#include "base/Files.h"

namespace lumetra {
namespace {

void paintChartPage(QPainter& painter, const ReportPageGeometry& g, const ReportChart& chart) {
    QFont font("Arial");
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(12);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(g.header, Qt::AlignLeft | Qt::AlignTop, chart.caption);
    if (!chart.panel || chart.panel->width() <= 0 || chart.panel->height() <= 0) return;

    const QSizeF size = chart.panel->size();
    // The smaller ratio keeps the panel's proportions. A 600×400 panel in a 9000×12000 text area
    // scales by 15, so it fills the full width and 6000 units of the height.
    const double scale = std::min(g.text.width() / size.width(), g.text.height() / size.height());
    painter.save();
    painter.translate(g.text.topLeft());
    painter.scale(scale, scale);
    chart.panel->render(&painter, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    painter.restore();
}

}  // namespace

std::optional<QByteArray> reportPdf(const std::vector<std::string>& lines, const PageCaptions& header,
                                    const ReportChart& chart, const GoOn& goOn) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setResolution(1200);  // as the high-resolution printer of "Druck"
        writer.setTitle(fromCp1252(header.left + " " + header.right));
        const auto chartPage = [&chart](QPainter& painter, const ReportPageGeometry& g) {
            paintChartPage(painter, g, chart);
        };
        const int pages = paintReport(&writer, lines, header, {}, chartPage, goOn);
        // A cancel gives no bytes at all, not a partial PDF. A painter that would not start (0
        // pages) throws instead.
        if (pages == kPaintCancelled) return std::nullopt;
        if (pages == 0) fail(reportmsg::StreamSaveFailed);
    }
    return buffer.data();
}

bool saveReportPdf(const Path& path, const std::vector<std::string>& lines, const PageCaptions& header,
                   const ReportChart& chart, const GoOn& goOn) {
    // Made whole in memory first: a cancelled or failed PDF never touches the file.
    const std::optional<QByteArray> bytes = reportPdf(lines, header, chart, goOn);
    if (!bytes) return false;
    saveFileSafely(path, std::string(bytes->constData(), static_cast<std::size_t>(bytes->size())));
    return true;
}

}  // namespace lumetra
