#pragma once
// The web viewer's main window (TForm1): the date, the day chart, the refresh.
#include <cstdio>
#include <memory>
#include <string>

#include "BodyFile.h"
#include "ConnectionState.h"
#include "FetchWorker.h"
#include "chart/TLedSpectrum.h"
#include "dayfile/LoadDayCurve.h"
#include "ui/FixedWindow.h"

class QLabel;
class QListWidget;

namespace lumetra {

class WebSettingsFields;

// What the settings dialog and the date picker ask of the main window.
class WebViewerActions {
public:
    virtual ~WebViewerActions() = default;
    virtual void LMDButton2Click() = 0;  // the refresh
    virtual void setChartShowInactive(bool show) = 0;
    virtual void setDateText(const std::string& text) = 0;  // Label1, from the date picker
};

class WebMainWindow : public ui::FixedWindow, public WebViewerActions {
    Q_OBJECT
public:
    // FormCreate: takes the working directory, shows today, clears the power texts.
    explicit WebMainWindow(Path workingDirectory, HttpLimits limits = {},
                           std::unique_ptr<ConnectionProbe> probe = std::make_unique<SystemConnectionProbe>(),
                           QWidget* parent = nullptr);
    ~WebMainWindow() override;

    void setSettings(const WebSettingsFields* settings) { settings_ = settings; }

    // WebViewerActions
    void LMDButton2Click() override;
    void setChartShowInactive(bool show) override { chart_->setShowInactive(show); }
    void setDateText(const std::string& text) override;

    void LedSpectrum1MouseMove(int x);

    bool refreshRunning() const { return fetching_; }
    bool refreshWaiting() const { return refreshWaiting_; }
    Path tempPath() const;

signals:
    // The buttons that open another window; the program owns those windows and wires them.
    void settingsRequested();    // "Einstellungen"
    void aboutRequested();       // "Info..."
    void datePickerRequested();  // "..."

private:
    void startRefresh();
    void finishRefresh(double pacMax, const FetchOutcome& outcome);
    void showDay(double pacMax);
    void showCurve();

    std::unique_ptr<BodyFile> body_;  // TEMP.CSV while a fetch fills it
    Path workingDirectory_;
    std::unique_ptr<ConnectionProbe> probe_;
    const WebSettingsFields* settings_ = nullptr;
    DayCurveResult day_;
    bool fetching_ = false;
    bool refreshWaiting_ = false;

    QLabel* label1_;
    QLabel* label2_;
    TLedSpectrum* chart_;
    QListWidget* listBox_;
    QLabel* status_;

    // Last: its thread must end before the rest goes.
    std::unique_ptr<FetchWorker> worker_;
};

}  // namespace lumetra
