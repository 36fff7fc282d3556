#pragma once
// The web viewer's windows and their start-up order, in one place.
#include <memory>

#include "ConnectionState.h"
#include "FetchWorker.h"
#include "base/DatePicker.h"
#include "base/ProgramLock.h"
#include "ui/MessageBoxReporter.h"

namespace lumetra {

class AboutBox;
class DatePickerDialog;
class WebMainWindow;
class WebSettingsDialog;

class WebViewer {
public:
    static constexpr const char* kTitle = "Lumetra - Web";

    explicit WebViewer(Path workingDirectory, HttpLimits limits = {},
                       std::unique_ptr<ConnectionProbe> probe = std::make_unique<SystemConnectionProbe>());
    ~WebViewer();
    WebViewer(const WebViewer&) = delete;
    WebViewer& operator=(const WebViewer&) = delete;

    // Takes the working directory's lock, then creates every window in the start-up order
    // and shows the main window. A failing creation step is reported and start-up goes on.
    // False when there is nothing to show: another web viewer runs in this directory (that
    // is reported and nothing is made) or the main window could not be made.
    bool start();

    WebMainWindow* mainWindow() const { return main_.get(); }
    // The secondary windows belong to the main window; null when their creation failed.
    WebSettingsDialog* settings() const { return settings_; }
    AboutBox* about() const { return about_; }
    DatePickerDialog* datePicker() const { return datePicker_; }

private:
    void connectMainWindow();

    Path workingDirectory_;
    HttpLimits limits_;
    std::unique_ptr<ConnectionProbe> probe_;  // handed to the main window at start
    ProgramLock lock_;
    ui::MessageBoxReporter reporter_{kTitle};
    ErrorReporter* previousReporter_ = nullptr;
    std::unique_ptr<FunctionDatePickerTarget> pickedDate_;
    std::unique_ptr<WebMainWindow> main_;
    WebSettingsDialog* settings_ = nullptr;
    AboutBox* about_ = nullptr;
    DatePickerDialog* datePicker_ = nullptr;
};

}  // namespace lumetra
