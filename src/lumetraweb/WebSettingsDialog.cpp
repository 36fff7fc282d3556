/*
 * Builds the settings dialog's fixed layout from the design defaults; FormCreate then replaces
 * them with the values loaded from iniPath() and applies the chart and timer settings to the
 * viewer. A one-second timer runs from construction on. FormCreate sets its interval to the saved
 * period in minutes, and each tick asks the viewer to refresh only while the auto-refresh box is
 * checked. OK saves the fields and applies them. Abbruch and the window's close button put back
 * the values captured when the dialog was shown, because the viewer reads the live fields through
 * WebSettingsFields.
 */
#include "WebSettingsDialog.h"

#include <QCloseEvent>
#include <QShowEvent>
#include <algorithm>

#include "WebMainWindow.h"
#include "base/Cp1252.h"
#include "ui/WindowKit.h"

namespace lumetra {
namespace {
// As many digits as a line edit holds.
constexpr int kAnyLength = 32767;
}  // namespace

PeriodSpinBox::PeriodSpinBox(QWidget* parent) : QSpinBox(parent) {
    setRange(1, 30);
    setSingleStep(1);
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
}

// QSpinBox rejects out-of-range digits such as "45" or "0" as Invalid, which would block typing
// them at all. Up to four digits are let through as Intermediate. Empty text, any non-digit and
// five or more digits keep the base verdict.
QValidator::State PeriodSpinBox::validate(QString& input, int& pos) const {
    const QValidator::State state = QSpinBox::validate(input, pos);
    // Let 45 or 0 be typed; fixup pulls it into range when the field is left.
    if (state == QValidator::Invalid && !input.isEmpty() && input.size() <= 4 &&
        std::all_of(input.begin(), input.end(), [](QChar c) { return c.isDigit(); }))
        return QValidator::Intermediate;
    return state;
}

// Clamps a number typed past the range, so "45" becomes "30" and "0" becomes "1". Text that does
// not parse as an integer is left unchanged.
void PeriodSpinBox::fixup(QString& input) const {
    bool ok = false;
    const int n = input.toInt(&ok);
    if (ok) input = QString::number(std::clamp(n, minimum(), maximum()));
}

WebSettingsDialog::WebSettingsDialog(Path workingDirectory, WebViewerActions& viewer, QWidget* parent)
    : FixedWindow({"TForm2", "Lumetra-Web Einstellungen", QSize(337, 129)}, parent),
      workingDirectory_(std::move(workingDirectory)),
      viewer_(viewer) {
    // Design values fill the fields first; FormCreate overwrites them only when a settings file
    // loads.
    const WebSettingsValues design = designWebSettings();
    const ui::LabelLook bold = ui::LabelLook().bold();
    ui::placeLabel(this, "Label1", "Quellverzeichnis", QRect(8, 8, 0, 0), bold);
    lmdEdit1_ = ui::placeTextField(this, "LMDEdit1", QRect(8, 24, 321, 21));
    lmdEdit1_->setText(fromCp1252(design.path));
    ui::placeLabel(this, "Label2", "PAC max:", QRect(8, 52, 0, 0), bold);
    lmdMaskEdit1_ = ui::placeNumberField(this, "LMDMaskEdit1", QRect(66, 48, 65, 21), kAnyLength, false);
    lmdMaskEdit1_->setText(fromCp1252(design.pac));
    ui::placeLabel(this, "Label3", "W", QRect(134, 52, 0, 0), bold);
    ui::placeLabel(this, "Label4", "SMA{NN}:", QRect(234, 52, 0, 0),
                   bold);  // "{NN}" literally, without the blank
    lmdEdit2_ = ui::placeTextField(this, "LMDEdit2", QRect(296, 48, 33, 21));
    lmdEdit2_->setAlignment(Qt::AlignCenter);
    lmdEdit2_->setMaxLength(2);
    lmdEdit2_->setText(fromCp1252(design.sma));
    sCheckBox2_ =
        ui::placeCheckBox(this, "sCheckBox2", "Inaktives Diagramm ausblenden", QRect(8, 72, 179, 19));
    sCheckBox3_ = ui::placeCheckBox(this, "sCheckBox3", "Refreshautomatik", QRect(189, 72, 111, 19));
    sCheckBox3_->setChecked(true);  // design state; the load clears it
    auto* ok = ui::placeButton(this, "sButton1", "OK", QRect(8, 96, 75, 25));
    auto* cancel = ui::placeButton(this, "sButton2", "Abbruch", QRect(88, 96, 75, 25));
    ui::placeLabel(this, "Label7", "Refresh in Min.", QRect(190, 101, 0, 0));
    spinEdit1_ = new PeriodSpinBox(this);
    spinEdit1_->setObjectName("SpinEdit1");
    spinEdit1_->setGeometry(264, 97, 49, 21);
    spinEdit1_->setValue(periodMinutes(design.time));

    timer1_.setParent(this);  // found by its name, like the controls
    timer1_.setObjectName("Timer1");
    timer1_.setTimerType(Qt::PreciseTimer);  // a coarse timer may drift by 5 % of the period
    timer1_.setInterval(1000);
    // The timer ticks every second from here on, so an auto refresh can fire before FormCreate has
    // run.
    timer1_.start();

    ui::connectGuarded(ok, &QPushButton::clicked, this, &WebSettingsDialog::sButton1Click);
    ui::connectGuarded(cancel, &QPushButton::clicked, this, &WebSettingsDialog::sButton2Click);
    ui::connectGuarded(&timer1_, &QTimer::timeout, this, &WebSettingsDialog::Timer1Timer);
}

// Both boxes are cleared before loading. When nothing loads, auto refresh stays off and the timer
// keeps its one-second interval. The viewer's inactive-chart setting is pushed only after a
// successful load.
void WebSettingsDialog::FormCreate() {
    sCheckBox2_->setChecked(false);
    sCheckBox3_->setChecked(false);
    const auto loaded = loadWebSettings(iniPath());
    if (!loaded) return;
    lmdEdit1_->setText(fromCp1252(loaded->path));
    lmdMaskEdit1_->setText(fromCp1252(loaded->pac));
    lmdEdit2_->setText(fromCp1252(loaded->sma));
    spinEdit1_->setValue(periodMinutes(loaded->time));
    sCheckBox2_->setChecked(loaded->hideInactive);
    sCheckBox3_->setChecked(loaded->autoRefresh);
    viewer_.setChartShowInactive(!sCheckBox2_->isChecked());
    // Minutes to milliseconds: 5 gives 300000.
    timer1_.setInterval(spinEdit1_->value() * 60000);
}

// The period is stored as the spin box's displayed text, not its integer value.
WebSettingsValues WebSettingsDialog::fieldValues() const {
    WebSettingsValues v;
    v.path = baseUrl();
    v.pac = pacMaxText();
    v.sma = smaNumber();
    v.time = toCp1252(spinEdit1_->text());
    v.hideInactive = sCheckBox2_->isChecked();
    v.autoRefresh = sCheckBox3_->isChecked();
    return v;
}

void WebSettingsDialog::sButton1Click() {
    saveWebSettings(iniPath(), fieldValues());
    viewer_.setChartShowInactive(!sCheckBox2_->isChecked());
    // With 5 minutes unchanged, 300000 equals the interval and the running count goes on. A change
    // to 10 restarts the timer at 600000.
    const int period = spinEdit1_->value() * 60000;
    // Only a changed period starts the count afresh.
    if (period != timer1_.interval()) timer1_.start(period);
    hide();
}

void WebSettingsDialog::sButton2Click() {
    restoreShown();
    hide();
}

void WebSettingsDialog::showEvent(QShowEvent* event) {
    // Only a show requested by the program takes a snapshot. A spontaneous show, such as restoring
    // the window, keeps the snapshot from the last real opening.
    if (!event->spontaneous()) shown_ = fieldValues();
    FixedWindow::showEvent(event);
}

void WebSettingsDialog::closeEvent(QCloseEvent* event) {
    restoreShown();
    FixedWindow::closeEvent(event);
}

void WebSettingsDialog::restoreShown() {
    // Before the first show there is no snapshot, and the fields stay as they are.
    if (!shown_) return;
    lmdEdit1_->setText(fromCp1252(shown_->path));
    lmdMaskEdit1_->setText(fromCp1252(shown_->pac));
    lmdEdit2_->setText(fromCp1252(shown_->sma));
    spinEdit1_->setValue(periodMinutes(shown_->time));
    sCheckBox2_->setChecked(shown_->hideInactive);
    sCheckBox3_->setChecked(shown_->autoRefresh);
}

void WebSettingsDialog::Timer1Timer() {
    // Fires whether or not the dialog is visible, because the timer runs for the program's whole
    // life.
    if (sCheckBox3_->isChecked()) viewer_.LMDButton2Click();
}

std::string WebSettingsDialog::baseUrl() const { return toCp1252(lmdEdit1_->text()); }
std::string WebSettingsDialog::smaNumber() const { return toCp1252(lmdEdit2_->text()); }
std::string WebSettingsDialog::pacMaxText() const { return toCp1252(lmdMaskEdit1_->text()); }
bool WebSettingsDialog::hideInactive() const { return sCheckBox2_->isChecked(); }

}  // namespace lumetra
