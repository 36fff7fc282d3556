/*
 * Qt window that shows one day's power columns and offers its archive. Each read first takes
 * PacMax and the display switch from context_.settings through takeSettingsForRead, then reads
 * into day_, and always redraws through showCurve. showCurve also enables archiving only for an
 * archivable day. A message over the chart names a missing day file, and hovering the chart shows
 * a column's text in Label1.
 */
#include "DayCurveWindow.h"

#include <QBuffer>
#include <QFrame>

#include "base/Cp1252.h"
#include "base/Files.h"
#include "chart/DayChartPanel.h"
#include "dayfile/DayFileName.h"
#include "ui/Dialogs.h"
#include "ui/WindowKit.h"

namespace lumetra {
namespace {

// Matches the panel's rectangle, so every archived picture has the same size.
constexpr QSize PictureSize(449, 232);

}  // namespace

DayCurveWindow::DayCurveWindow(AppContext& context, QWidget* parent)
    : FixedWindow({"TForm10", "Tageswerte", QSize(464, 310)}, parent), context_(context) {
    const DayChartPanel dayChart = makeDayChartPanel(this, QRect(8, 8, 449, 232));
    panel1_ = dayChart.panel;
    chart_ = dayChart.chart;
    chart_->fullPaint();
    ui::connectGuarded(chart_, &TLedSpectrum::pointerMoved, this, &DayCurveWindow::LedSpectrum1MouseMove);

    // Right edge at 448, clear of the archive button so it never takes its clicks.
    const ui::LabelLook bold = ui::LabelLook().bold().align(Qt::AlignRight);
    label1_ = ui::placeLabel(this, "Label1", QString(), QRect(288, 253, 160, 16), bold);
    label2_ = ui::placeLabel(this, "Label2", QString(), QRect(288, 285, 160, 16), bold);

    // A child of the panel, so it lies over the chart area and is placed in panel coordinates.
    missingFile_ = ui::placeLabel(panel1_, "missingFileLabel", QString(), QRect(24, 88, 401, 52),
                                  ui::LabelLook().align(Qt::AlignCenter));
    missingFile_->setWordWrap(true);
    missingFile_->setMargin(6);
    missingFile_->setAttribute(Qt::WA_TransparentForMouseEvents);  // the chart keeps the pointer
    // Black under white, so the text stands clear of the unlit segments.
    ui::setFill(missingFile_, Qt::black);
    ui::setTextColour(missingFile_, Qt::white);
    missingFile_->hide();

    // The archive button's pointer is stored through the member pointer in its entry, so showCurve
    // can enable and disable it.
    ui::placeButtons<DayCurveWindow>(
        this, this,
        {
            {"sButton6", "OK", QRect(8, 245, 49, 25), &DayCurveWindow::sButton6Click},
            {"sButton1", "Aktualisieren", QRect(64, 245, 81, 25), &DayCurveWindow::sButton1Click},
            {"sButton2", "Tageswerte archivieren", QRect(152, 245, 129, 25), &DayCurveWindow::sButton2Click,
             "", &DayCurveWindow::archiveButton_},
            {"sButton3", "Tageswerte aus Archiv einlesen", QRect(8, 277, 273, 25),
             &DayCurveWindow::sButton3Click},
        });
}

double DayCurveWindow::takeSettingsForRead() {
    const std::string pacMaxText = context_.settings.pacMax;
    const double PacMax = pacMaxFromField(pacMaxText);
    // pacMaxFromField runs first; if it throws, neither the chart nor Label2 changes.
    chart_->setShowInactive(context_.settings.showInactive);
    label2_->setText(fromCp1252("PAC max: " + pacMaxText + " Watt"));
    return PacMax;
}

void DayCurveWindow::showCurve() {
    const auto& curve = day_.day().curve;
    // Columns 0 to DayColumns − 1 take the curve's values one by one.
    for (int i = 0; i < DayColumns; ++i) chart_->Items(i).setValue(curve[static_cast<std::size_t>(i)]);
    // Only a day just found in the SMA directory may be archived; an empty one must not
    // replace an archived day.
    archiveButton_->setEnabled(day_.archivable());
}

void DayCurveWindow::showDayValues() {
    const std::string date = context_.evaluation.selectedDateText;
    // This call can throw before anything else changes, leaving the window as it was and not
    // brought to the front.
    const double PacMax = takeSettingsForRead();
    // The columns were cleared before a file that failed.
    const Path smaDir = context_.settings.smaDir;
    const std::string smaNumber = context_.settings.smaNumber;
    showMissingFile(QString());
    const Path source = context_.settings.dataSource;
    // thenAlways redraws even when the read throws, so the chart shows the emptied day instead of
    // the previous one.
    ui::thenAlways([&] { day_.readSmaDay(smaDir, smaNumber, date, PacMax, source); }, [&] { showCurve(); });
    // Without a file, the message names the file looked for and the directory searched. When no
    // SMA directory is set, that is the working directory.
    if (day_.day().existed)
        label1_->clear();
    else
        showMissingFile(QString::fromUtf8("Keine Tagesdatei für den %1: gesucht wurde %2 in %3")
                            .arg(fromCp1252(date), fromCp1252(DayFileName(date, smaNumber)),
                                 qtPath(smaDir.empty() ? context_.dirs.working : smaDir)));
    setWindowTitle(fromCp1252("Tageswerte vom " + date));
    ui::bringToFront(this);
}

void DayCurveWindow::showMissingFile(const QString& text) {
    missingFile_->setText(text);
    missingFile_->setVisible(!text.isEmpty());
}

void DayCurveWindow::sButton6Click() { hide(); }

void DayCurveWindow::sButton1Click() { showDayValues(); }

void DayCurveWindow::sButton2Click() {
    day_.archive(context_.dirs.archive, [this] { return bmpBytes(panelPicture()); });
}

void DayCurveWindow::sButton3Click() {
    const QString chosen = ui::Dialogs::openFileName(this, QString::fromUtf8("Statistik öffnen"),
                                                     qtPath(context_.dirs.archive), "SMA-Tageswerte (*.SUO)");
    if (chosen.isEmpty()) return;
    const Path path = pathFromQt(chosen);
    const double PacMax = takeSettingsForRead();
    showMissingFile(QString());
    ui::thenAlways([&] { day_.readArchived(path, PacMax); }, [&] { showCurve(); });
    // An archive read shows no missing-file message, and Label1 keeps its text when the file did
    // not exist.
    if (day_.day().existed) label1_->clear();
    setWindowTitle("Tageswerte aus Archiv " + qtPath(path.filename()));
}

void DayCurveWindow::LedSpectrum1MouseMove(int x, int /*y*/) {
    // Moving over a spot without text leaves Label1 as it was.
    if (auto text = dayHoverText(day_.day().pacTexts, x)) label1_->setText(fromCp1252(*text));
}

std::string bmpBytes(const QImage& picture) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Empty bytes tell DayOnShow::archive that no picture could be made.
    if (!picture.save(&buffer, "BMP")) return {};
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

QImage DayCurveWindow::panelPicture() const {
    QImage picture = panel1_->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The grab is in device pixels and can be larger than the panel, for example 898 x 464 at a
    // scale of 2. It is scaled back so that archived pictures keep one size.
    if (picture.size() != PictureSize)
        picture = picture.scaled(PictureSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return picture;
}

}  // namespace lumetra
