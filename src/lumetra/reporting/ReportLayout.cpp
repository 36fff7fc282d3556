#include "ReportLayout.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string_view>
#include <unordered_map>

#include "base/Cp1252.h"

namespace lumetra {
namespace {

constexpr int kTabWidth = 8;

QRectF pageRect(QPaintDevice* device) {
    if (auto* paged = dynamic_cast<QPagedPaintDevice*>(device)) {
        // The painter's origin is the printable area's corner; the page starts before it.
        const QPageLayout layout = paged->pageLayout();
        const int dpi = device->logicalDpiX();
        const QRect full = layout.fullRectPixels(dpi);
        const QRect paint = layout.paintRectPixels(dpi);
        return QRectF(QPointF(full.topLeft() - paint.topLeft()), QSizeF(full.size()));
    }
    return QRectF(0, 0, device->width(), device->height());
}

QString expandTabs(QString text) {
    if (!text.contains(u'\t')) return text;
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (c == u'\t')
            out.append(QString(kTabWidth - out.size() % kTabWidth, u' '));
        else
            out.append(c);
    }
    return out;
}

// The first characters of `line`, tabs expanded, up to at least `columns` of them:
// a page near the start of a long line with tabs converts no more than it shows.
QString expandedPrefix(std::string_view line, qsizetype columns) {
    qsizetype column = 0;
    std::size_t bytes = 0;
    while (bytes < line.size() && column < columns) {
        column = line[bytes] == '\t' ? (column / kTabWidth + 1) * kTabWidth : column + 1;
        ++bytes;
    }
    return expandTabs(fromCp1252(line.substr(0, bytes)));
}

// Character advances of the text font, looked up once each: measuring strings shapes them,
// which for a long report cost far more than the page layout itself. The report font has no
// kerning, so a prefix is as wide as the sum of its characters.
class Advances {
public:
    explicit Advances(const QFontMetricsF& metrics) : metrics_(metrics) { latin1_.fill(-1); }
    double of(QChar c) {
        if (c.unicode() < latin1_.size()) {
            double& known = latin1_[c.unicode()];
            if (known < 0) known = metrics_.horizontalAdvance(c);
            return known;
        }
        auto found = others_.find(c.unicode());
        if (found == others_.end()) found = others_.emplace(c.unicode(), metrics_.horizontalAdvance(c)).first;
        return found->second;
    }

private:
    const QFontMetricsF& metrics_;
    std::array<double, 256> latin1_{};
    std::unordered_map<char16_t, double> others_;
};

// The longest prefix of `text` that fits `width`, measured only as far as it fits.
qsizetype fittingPrefix(QStringView text, Advances& advances, double width) {
    double used = 0;
    qsizetype fits = 0;
    while (fits < text.size()) {
        used += advances.of(text[fits]);
        if (used > width) break;
        ++fits;
    }
    return fits;
}

std::uint32_t narrow(std::size_t value) {
    // Offsets are 32 bits to keep the layout small; no report that fits in memory as text
    // comes near, but a wrong page is worse than a refusal.
    if (value > std::numeric_limits<std::uint32_t>::max()) throw std::length_error("report too long");
    return static_cast<std::uint32_t>(value);
}

}  // namespace

QFont reportTextFont() {
    QFont font("Courier New");
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSizeF(10);
    return font;
}

QFont reportCaptionFont() {
    QFont font("Arial");
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(12);
    return font;
}

ReportPageGeometry reportPageGeometry(QPaintDevice* device) {
    ReportPageGeometry g;
    const double dpiX = device->logicalDpiX();
    const double dpiY = device->logicalDpiY();
    g.page = pageRect(device);
    g.margins = g.page.adjusted(dpiX / 2, dpiY / 2, -dpiX / 2, -dpiY / 2);
    const double captionHeight = QFontMetricsF(reportCaptionFont(), device).height();
    g.header = QRectF(g.margins.left(), g.margins.top(), g.margins.width(), captionHeight);
    g.footer = QRectF(g.margins.left(), g.margins.bottom() - captionHeight, g.margins.width(), captionHeight);
    const double textTop = g.header.bottom() + dpiY / 16;
    g.text = QRectF(g.margins.left(), textTop, g.margins.width(), std::max(0.0, g.footer.top() - textTop));
    g.lineSpacing = QFontMetricsF(reportTextFont(), device).lineSpacing();
    // A page too small for one line still takes one, or the layout would never end.
    g.linesPerPage = std::max(1, static_cast<int>(std::floor(g.text.height() / g.lineSpacing)));
    return g;
}

ReportLayout::ReportLayout(const std::vector<std::string>& lines, QPaintDevice* device)
    : geometry_(reportPageGeometry(device)) {
    const QFontMetricsF metrics(reportTextFont(), device);
    Advances advances(metrics);
    const double width = geometry_.text.width();
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const QString line = expandTabs(fromCp1252(lines[index]));
        const std::uint32_t source = narrow(index);
        QStringView rest(line);
        qsizetype start = 0;
        for (;;) {
            qsizetype fits = fittingPrefix(rest, advances, width);
            if (fits == rest.size()) break;
            fits = std::max<qsizetype>(fits, 1);
            // Break after the last blank that leaves some text on the line, else mid-word.
            const qsizetype blank = rest.left(fits + 1).lastIndexOf(u' ');
            const bool atBlank = blank > 0 && !rest.left(blank).trimmed().isEmpty();
            const qsizetype length = atBlank ? blank : fits;
            pieces_.push_back({source, narrow(start), narrow(length)});
            const qsizetype next = atBlank ? blank + 1 : fits;
            rest = rest.mid(next);
            start += next;
        }
        pieces_.push_back({source, narrow(start), narrow(rest.size())});
    }
}

int ReportLayout::pageCount() const {
    const std::size_t perPage = static_cast<std::size_t>(geometry_.linesPerPage);
    return std::max(1, static_cast<int>((pieces_.size() + perPage - 1) / perPage));
}

std::vector<QString> ReportLayout::pageLines(const std::vector<std::string>& lines, int page) const {
    const std::size_t perPage = static_cast<std::size_t>(geometry_.linesPerPage);
    const std::size_t first = static_cast<std::size_t>(std::max(0, page)) * perPage;
    const std::size_t last = std::min(pieces_.size(), first + perPage);
    std::vector<QString> out;
    // The source line in hand: with tabs, its expanded start as far as this page needs it.
    bool tabs = false;
    QString expanded;
    for (std::size_t i = first; i < last; ++i) {
        const Piece& piece = pieces_[i];
        const std::string_view source = lines.at(piece.line);
        if (i == first || pieces_[i - 1].line != piece.line) {
            tabs = source.find('\t') != std::string_view::npos;
            std::size_t end = i;
            while (end + 1 < last && pieces_[end + 1].line == piece.line) ++end;
            if (tabs) expanded = expandedPrefix(source, pieces_[end].start + pieces_[end].length);
        }
        // Without tabs a character is a byte: the piece is cut straight from the source.
        out.push_back(tabs ? expanded.mid(piece.start, piece.length)
                           : fromCp1252(source.substr(piece.start, piece.length)));
    }
    return out;
}

}  // namespace lumetra
