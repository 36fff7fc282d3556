#pragma once
// Where the report goes on a page and which text goes on which page: 0.5 inch margins,
// header and footer captions in Arial 12 point, the text in Courier New 10 point from
// 1/16 inch below the header to the top of the footer; long lines wrap, text goes on on
// the next page.
#include <QFont>
#include <QRectF>
#include <QString>
#include <cstdint>
#include <string>
#include <vector>

class QPaintDevice;

namespace lumetra {

QFont reportTextFont();
QFont reportCaptionFont();

// Where things go on one page, in the painter's coordinates of a device.
struct ReportPageGeometry {
    QRectF page;
    QRectF margins;  // the page less 0.5 inch on every side
    QRectF header;
    QRectF footer;
    QRectF text;
    double lineSpacing = 0;
    int linesPerPage = 1;
};

ReportPageGeometry reportPageGeometry(QPaintDevice* device);

// The lines of a report wrapped and cut into pages for one device. A visual line is kept as
// a piece of its source line, not as text: a report of many megabytes is laid out without a
// second copy of itself, and a page's text is cut out only when the page is painted.
class ReportLayout {
public:
    // At least one page, even for no lines or a device too small for one line a page.
    ReportLayout(const std::vector<std::string>& lines, QPaintDevice* device);

    const ReportPageGeometry& geometry() const { return geometry_; }
    int pageCount() const;
    // The visual lines of `page` (tabs expanded), cut from the lines the layout was made of.
    std::vector<QString> pageLines(const std::vector<std::string>& lines, int page) const;

private:
    // `start` and `length` count characters of the source line with its tabs expanded.
    struct Piece {
        std::uint32_t line;
        std::uint32_t start;
        std::uint32_t length;
    };

    ReportPageGeometry geometry_;
    std::vector<Piece> pieces_;
};

}  // namespace lumetra
