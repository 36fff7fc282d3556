/*
 * Tests TLedSpectrum, a widget that draws columns of LED segments into an off-screen image.
 * Setters refuse out-of-range values, except between beginLoading and endLoading, where checks and
 * painting wait. endLoading and fullPaint build the layout, trim the size to whole segments and
 * columns, and redraw. After that, value and style changes redraw the image right away. The
 * helpers read that image through layout() to find segment k of a column and count its lit
 * segments.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>

#include "base/Cp1252.h"
#include "base/Errors.h"
#include "chart/TLedSpectrum.h"
#include "support/QtApp.h"

using namespace lumetra;

namespace {

class LedSpectrumTest : public ::testing::Test {
protected:
    // Widgets need the shared QApplication to exist first.
    void SetUp() override { lumetra::test::qtApp(); }

    // The day chart of the day curve window and the web viewer.
    void makeDayChart(TLedSpectrum& chart) {
        chart.beginLoading();
        // The height 226 does not survive: endLoading trims it to 225, see the day chart test.
        chart.setGeometry(4, 4, 441, 226);
        applyBlackBevel(chart);
        chart.setColumns(144);
        chart.setBarWidth(2);
        chart.endLoading();
    }

    // The main window's month view.
    void makeMonthChart(TLedSpectrum& chart) {
        chart.beginLoading();
        chart.setGeometry(8, 15, 660, 299);
        applyBlackBevel(chart);
        chart.setColumns(31);
        chart.setBarWidth(20);
        chart.setMaxValue(299);
        chart.setMarkerVisible(false);
        chart.endLoading();
    }

    // Colour of segment k (0 at the top) of column `column`, at the column's left pixel.
    static QRgb segment(const TLedSpectrum& chart, int column, int k) {
        const auto& l = chart.layout();
        // Segment rows lie pitch pixels apart from the inner area's top; one pixel at the column's
        // left edge samples each segment.
        return chart.image().pixel(l.columnLeft(column), l.inner.top() + k * l.pitch);
    }
    static QRgb strip(const std::vector<QRgb>& rows, int k, int pitch) {
        // The strips hold one colour per pixel row, so segment k's colour sits at row k * pitch.
        return rows[static_cast<size_t>(k * pitch)];
    }

    // Segments of a column that show the active strip or the marker, counted from the bottom.
    static int litRows(const TLedSpectrum& chart, int column) {
        const auto& l = chart.layout();
        int lit = 0;
        // Counts up from the bottom segment and stops at the first one that matches neither its
        // active-strip row nor the marker colour.
        for (int k = l.n - 1; k >= 0; --k) {
            const QRgb c = segment(chart, column, k);
            if (c != strip(l.activeStrip, k, l.pitch) && c != chart.MarkerColor().rgb()) break;
            ++lit;
        }
        return lit;
    }
};

TEST_F(LedSpectrumTest, NewChartHasTheDefaults) {
    TLedSpectrum chart;
    // The default size holds until the first full paint, and until then the layout stays invalid.
    EXPECT_EQ(chart.size(), QSize(117, 217));
    EXPECT_EQ(chart.Columns(), 24);
    EXPECT_EQ(chart.Count(), 24);
    EXPECT_EQ(chart.BarWidth(), 8);
    EXPECT_EQ(chart.BarSpacing(), 1);
    EXPECT_EQ(chart.TickHeight(), 1);
    EXPECT_EQ(chart.Spacing(), 1);
    EXPECT_EQ(chart.MinValue(), 0);
    EXPECT_EQ(chart.MaxValue(), 100);
    EXPECT_EQ(chart.Percent1(), 60);
    EXPECT_EQ(chart.Percent2(), 25);
    EXPECT_FALSE(chart.PlainColors());
    EXPECT_TRUE(chart.ShowInactive());
    EXPECT_TRUE(chart.MarkerVisible());
    EXPECT_EQ(chart.MarkerColor(), QColor(255, 255, 255));
    EXPECT_EQ(chart.Color(), QColor(0, 0, 0));
    EXPECT_EQ(chart.Palette1().Low(), QColor(0, 128, 0));
    EXPECT_EQ(chart.Palette1().High(), QColor(0, 255, 0));
    EXPECT_EQ(chart.Palette2().Low(), QColor(128, 128, 0));
    EXPECT_EQ(chart.Palette2().High(), QColor(255, 255, 0));
    EXPECT_EQ(chart.Palette3().Low(), QColor(128, 0, 0));
    EXPECT_EQ(chart.Palette3().High(), QColor(255, 0, 0));
    EXPECT_EQ(chart.Bevel().InnerWidth(), 2);
    EXPECT_EQ(chart.Bevel().InnerColor(), QColor(0, 0, 0));
    EXPECT_EQ(chart.Bevel().width(), 5);
    EXPECT_FALSE(chart.layout().valid);
    for (int i = 0; i < chart.Count(); ++i) EXPECT_EQ(chart.Items(i).Value(), 0);
    EXPECT_TRUE(chart.hasMouseTracking());
}

TEST_F(LedSpectrumTest, ItemsOutsideTheColumnsThrowTheListIndexError) {
    TLedSpectrum chart;
    // -1, the column count and a far index all throw, and the message carries the index as given,
    // negative or not.
    for (int index : {-1, 24, 1000}) {
        try {
            chart.Items(index);
            ADD_FAILURE() << index;
        } catch (const LumetraError& e) {
            EXPECT_EQ(utf8FromCp1252(e.what()),
                      "Der Index der Liste überschreitet das Maximum (" + std::to_string(index) + ")");
        }
    }
    EXPECT_NO_THROW(chart.Items(23));
}

TEST_F(LedSpectrumTest, SetterRules) {
    TLedSpectrum chart;
    chart.Items(3).setValue(40);

    // Zero or negative column counts are ignored and keep the values; a real change resets every
    // value to 0.
    for (int ignored : {0, -3}) chart.setColumns(ignored);
    EXPECT_EQ(chart.Columns(), 24);
    EXPECT_EQ(chart.Items(3).Value(), 40);
    chart.setColumns(31);
    EXPECT_EQ(chart.Count(), 31);
    for (int i = 0; i < chart.Count(); ++i) EXPECT_EQ(chart.Items(i).Value(), 0);

    // The minimum must stay below the maximum: a change that makes them equal or crossed is
    // refused and the old value kept.
    chart.setMaxValue(chart.MinValue());
    EXPECT_EQ(chart.MaxValue(), 100);
    chart.setMinValue(chart.MaxValue());
    EXPECT_EQ(chart.MinValue(), 0);
    chart.setMinValue(101);
    EXPECT_EQ(chart.MinValue(), 0);

    chart.setTickHeight(0);
    EXPECT_EQ(chart.TickHeight(), 1);
    chart.setBarWidth(0);
    EXPECT_EQ(chart.BarWidth(), 8);

    // Outside loading, each percent is capped so the two sum to at most 100: 80 with Percent2 at
    // 25 gives 75, and 50 with Percent1 at 75 gives 25.
    chart.setPercent1(80);
    EXPECT_EQ(chart.Percent1(), 75);
    chart.setPercent2(50);
    EXPECT_EQ(chart.Percent2(), 25);
    chart.setPercent1(101);
    EXPECT_EQ(chart.Percent1(), 75);

    chart.beginLoading();
    // During loading 90 + 30 = 120 is taken as given, and endLoading does not cut it back.
    chart.setPercent1(90);
    chart.setPercent2(30);
    chart.endLoading();
    EXPECT_EQ(chart.Percent1(), 90);
    EXPECT_EQ(chart.Percent2(), 30);
}

TEST_F(LedSpectrumTest, RangeChangesPullColumnsIntoTheRange) {
    TLedSpectrum chart;
    // A value is clamped only when the range changes; setValue stores it as it is.
    chart.Items(0).setValue(500);
    chart.Items(1).setValue(-20);
    chart.Items(2).setValue(50);
    chart.setMaxValue(299);
    EXPECT_EQ(chart.Items(0).Value(), 299);
    chart.setMaxValue(40);
    EXPECT_EQ(chart.Items(0).Value(), 40);
    EXPECT_EQ(chart.Items(2).Value(), 40);
    chart.setMinValue(-5);
    EXPECT_EQ(chart.Items(1).Value(), -5);
    EXPECT_EQ(chart.Items(2).Value(), 40);
    // Items keep any value they are given.
    chart.Items(3).setValue(1000);
    EXPECT_EQ(chart.Items(3).Value(), 1000);
}

TEST_F(LedSpectrumTest, RangeChangesRedrawEveryColumnOnTheNewScale) {
    TLedSpectrum chart;
    makeDayChart(chart);
    chart.Items(0).setValue(50);
    chart.Items(1).setValue(100);
    chart.setMaxValue(200);
    // On 0..200 with 108 segments, 50 is a quarter of the range, 27 lit, and 100 is half, 54.
    EXPECT_EQ(litRows(chart, 0), 27);
    EXPECT_EQ(litRows(chart, 1), 54);
    chart.setMinValue(50);
    // With the minimum at 50 the value 50 sits at the bottom of the range and lights nothing.
    EXPECT_EQ(litRows(chart, 0), 0);
    EXPECT_EQ(litRows(chart, 1), 35);  // percent 33
}

TEST_F(LedSpectrumTest, SizesItselfForTheViewsOfTheMainWindow) {
    TLedSpectrum chart;
    makeMonthChart(chart);
    EXPECT_EQ(chart.geometry(), QRect(8, 15, 660, 299));
    // 299 rows minus a 5-pixel bevel at top and bottom leave 289, which is 2 * 145 - 1: 145
    // one-row segments with a one-row gap between each. The width is 31 columns of 20 plus 30 gaps
    // of 1, 650, plus 10 for the bevel.
    EXPECT_EQ(chart.layout().n, 145);
    chart.setColumns(28);
    // 28 columns: 28 * 20 + 27 + 10 = 597. Below, 12 columns of 53 give 636 + 11 + 10 = 657.
    EXPECT_EQ(chart.geometry(), QRect(8, 15, 597, 299));
    chart.setColumns(12);
    chart.setBarWidth(53);
    EXPECT_EQ(chart.geometry(), QRect(8, 15, 657, 299));
    // A size given from outside is only a starting point.
    chart.resize(700, 400);
    chart.fullPaint();
    // On full paint the 700 x 400 request is refit: the width back to 657 for 12 columns, the
    // height to 390 inner rows trimmed to 2 * 195 - 1 = 389, so 399.
    EXPECT_EQ(chart.size(), QSize(657, 399));
    EXPECT_EQ(chart.image().size(), chart.size());
}

TEST_F(LedSpectrumTest, DayChartShowsLitSegmentsMarkerAndBlackFrame) {
    TLedSpectrum chart;
    makeDayChart(chart);
    // 226 - 10 leaves 216 inner rows, but 108 segments fill only 2 * 108 - 1 = 215, so the height
    // becomes 225.
    ASSERT_EQ(chart.geometry(), QRect(4, 4, 441, 225));
    const auto& l = chart.layout();
    ASSERT_EQ(l.n, 108);

    chart.Items(10).setValue(50);
    chart.Items(11).setValue(100);
    chart.Items(12).setValue(-5);
    chart.Items(143).setValue(500);
    struct Case {
        int column, lit;
    };
    // 50 of 0..100 lights half the 108 segments, -5 lights none, and 500, above the range, fills
    // the column.
    for (const Case c : {Case{10, 54}, Case{11, 108}, Case{12, 0}, Case{13, 0}, Case{143, 108}})
        EXPECT_EQ(litRows(chart, c.column), c.lit) << "column " << c.column;

    const QRgb white = qRgb(255, 255, 255);
    // The marker is drawn in the marker colour on the top lit segment.
    EXPECT_EQ(segment(chart, 10, 108 - 54), white);  // the marker
    EXPECT_EQ(segment(chart, 10, 108 - 55), strip(l.inactiveStrip, 108 - 55, 2));
    // An unlit segment takes the inactive strip, and segment 0 shows Palette3's low colour.
    // Segment 107 reads row 107 * 2 = 214 of the active strip.
    EXPECT_EQ(segment(chart, 10, 0), qRgb(128, 0, 0));    // maroon at the top, unlit
    EXPECT_EQ(segment(chart, 10, 107), qRgb(4, 255, 0));  // strip row 214, lit
    EXPECT_EQ(segment(chart, 11, 0), white);
    EXPECT_EQ(segment(chart, 143, 0), white);
    // A column at zero has no lit segment, so it gets no marker either.
    for (int k = 0; k < 108; ++k) ASSERT_NE(segment(chart, 12, k), white) << "no marker on an empty column";

    const QImage& image = chart.image();
    // The 5-pixel bevel, with black as its inner colour, frames all four sides of the image.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (x < 5 || y < 5 || x >= image.width() - 5 || y >= image.height() - 5) {
                ASSERT_EQ(image.pixel(x, y), qRgb(0, 0, 0)) << x << "," << y;
            }
    // Column 10 spans x 35 and 36; spacing rows and the gap column stay black.
    for (int y = 6; y < 220; y += 2) {
        EXPECT_EQ(image.pixel(35, y), qRgb(0, 0, 0)) << y;
        EXPECT_EQ(image.pixel(37, y), qRgb(0, 0, 0)) << y;
    }
    // Both pixels across a segment have the same colour.
    EXPECT_EQ(image.pixel(36, 5), image.pixel(35, 5));
}

TEST_F(LedSpectrumTest, MonthChartHasNoMarkerWhenSwitchedOff) {
    TLedSpectrum chart;
    makeMonthChart(chart);
    const auto& l = chart.layout();
    chart.Items(0).setValue(60);
    chart.Items(1).setValue(299);
    EXPECT_EQ(litRows(chart, 0), 28);
    EXPECT_EQ(litRows(chart, 1), 145);
    EXPECT_EQ(segment(chart, 0, 145 - 28), strip(l.activeStrip, 145 - 28, 2));
    // With the marker off, the top of a full column shows the active red instead of white.
    EXPECT_EQ(segment(chart, 1, 0), qRgb(255, 0, 0));
}

TEST_F(LedSpectrumTest, HiddenInactiveSegmentsTakeTheBackground) {
    TLedSpectrum chart;
    makeDayChart(chart);
    // Hidden inactive segments are painted in the chart's Color, so only the lit part and the
    // marker stand out.
    chart.setShowInactive(false);
    chart.setColor(QColor(0, 0, 40));
    chart.Items(5).setValue(50);
    for (int k = 0; k < 54; ++k) ASSERT_EQ(segment(chart, 5, k), qRgb(0, 0, 40)) << k;
    // The marker still sits on the top lit segment, 108 - 54 = 54.
    EXPECT_EQ(segment(chart, 5, 54), qRgb(255, 255, 255));
    EXPECT_EQ(litRows(chart, 5), 54);
}

TEST_F(LedSpectrumTest, ValueChangeRedrawsOnlyItsColumn) {
    TLedSpectrum chart;
    makeDayChart(chart);
    for (int i = 0; i < 144; ++i) chart.Items(i).setValue(i % 101);
    const QImage before = chart.image().copy();
    chart.Items(20).setValue(80);
    // Setting the same value again must leave the image exactly as the first call left it.
    chart.Items(20).setValue(80);
    const QRect column = chart.layout().columnRect(20);
    int changed = 0;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x) {
            const bool same = before.pixel(x, y) == chart.image().pixel(x, y);
            if (!same) ++changed;
            // Outside column 20's rectangle, and on its gap rows, not one pixel may change.
            if (!column.contains(x, y) || (y - column.top()) % 2 == 1) {
                ASSERT_TRUE(same) << x << "," << y;
            }
        }
    EXPECT_GT(changed, 0);
    EXPECT_EQ(litRows(chart, 20), scaleByPercent(108, 80));
}

TEST_F(LedSpectrumTest, BeforeTheFirstFullPaintValuesDrawNothing) {
    TLedSpectrum chart;
    chart.Items(0).setValue(100);
    // Before any full paint there is no layout and no image; the value is only stored.
    EXPECT_FALSE(chart.layout().valid);
    EXPECT_TRUE(chart.image().isNull());
    // The next full paint shows the value.
    chart.fullPaint();
    EXPECT_EQ(litRows(chart, 0), chart.layout().n);
}

TEST_F(LedSpectrumTest, LoadingDefersThePaint) {
    TLedSpectrum chart;
    chart.resize(441, 226);
    chart.beginLoading();
    chart.setColumns(144);
    chart.setBarWidth(2);
    EXPECT_FALSE(chart.layout().valid);
    EXPECT_EQ(chart.size(), QSize(441, 226));
    chart.endLoading();
    // endLoading applies the deferred size rule: 226 becomes 225 and 108 segments.
    EXPECT_EQ(chart.size(), QSize(441, 225));
    EXPECT_EQ(chart.layout().n, 108);
    // What reaches the screen is the off-screen image.
    chart.Items(7).setValue(70);
    // grab() renders through the widget's paint, so equal images show that it puts the stored
    // image on screen unchanged.
    EXPECT_EQ(chart.grab().toImage().convertToFormat(QImage::Format_RGB32), chart.image());
}

TEST_F(LedSpectrumTest, PaletteAndBevelChangesRepaint) {
    TLedSpectrum chart;
    makeDayChart(chart);
    // Editing a palette in place through the chart's accessor repaints at once.
    chart.Palette3().setLow(QColor(1, 2, 3));
    EXPECT_EQ(segment(chart, 0, 0), qRgb(1, 2, 3));
    TLedPalette palette(QColor(9, 9, 9), QColor(8, 8, 8));
    chart.setPalette3(palette);
    EXPECT_EQ(segment(chart, 0, 0), qRgb(9, 9, 9));
    LedBevelData wider = chart.Bevel().data();
    wider.InnerSpace = 3;  // w 7: the chart shrinks by whole segments
    // Assigning a new bevel rebuilds the layout: 225 - 14 = 211 inner rows are 2 * 106 - 1, and
    // the width grows by 4 to 445.
    chart.Bevel() = TLedBevel(wider);
    EXPECT_EQ(chart.layout().bevel, 7);
    EXPECT_EQ(chart.layout().n, 106);
    EXPECT_EQ(chart.size(), QSize(445, 225));
}

TEST_F(LedSpectrumTest, ReportsPointerMovesInItsOwnCoordinates) {
    TLedSpectrum chart;
    makeDayChart(chart);
    QSignalSpy spy(&chart, &TLedSpectrum::pointerMoved);
    // The event is placed at (30, 40) in widget coordinates, and the signal must carry the same
    // numbers.
    QMouseEvent move(QEvent::MouseMove, QPointF(30, 40), chart.mapToGlobal(QPointF(30, 40)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&chart, &move);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toInt(), 30);
    EXPECT_EQ(spy.at(0).at(1).toInt(), 40);
}

}  // namespace
