#pragma once
// Paints the laid-out report: one routine for the page view, the printer, PDF files and images.
#include <functional>
#include <string>
#include <vector>

#include "ReportDocument.h"
#include "ReportLayout.h"
#include "WorkSteps.h"

class QPaintDevice;
class QPainter;

namespace lumetra {

struct ReportPaintOptions {
    bool marginGuides = false;  // the page view draws the margins as dotted silver lines
    int onlyPage = 0;           // on an unpaged device (an image): the page to paint
    // Fonts grow by this factor: a view that paints the printer's pages scaled down to the
    // screen gives the ratio of the printer's resolution to its own.
    double fontScale = 1;
};

// Paints page `page` of `layout` (made of `lines`) with `painter`, in the coordinates of the
// device the layout was made for.
void paintReportPage(QPainter& painter, const ReportLayout& layout, const std::vector<std::string>& lines,
                     int page, const PageCaptions& header, const ReportPaintOptions& options = {});

// Paints every page onto a paged device (printer, PDF writer), or one page onto any other
// device. Returns the number of pages of the layout; 0 when the device cannot be painted on.
// `extraPage`, on a paged device: one more page after the report, painted by the caller (not counted).
// `goOn` is asked after each page of a paged device; cancelled, the painting stops there, a
// printer is told to abort the job, and kPaintCancelled is returned.
using ExtraPage = std::function<void(QPainter&, const ReportPageGeometry&)>;
inline constexpr int kPaintCancelled = -1;
int paintReport(QPaintDevice* device, const std::vector<std::string>& lines, const PageCaptions& header,
                const ReportPaintOptions& options = {}, const ExtraPage& extraPage = {},
                const GoOn& goOn = {});

}  // namespace lumetra
