/*
 * Owns the web viewer's start-up. It installs its message-box reporter as the current error
 * reporter and takes the working directory's lock. It then builds the main window and each
 * secondary window in separate guarded steps, so a failing step is reported and the later steps
 * still run. The settings dialog, about box and date picker are parented to the main window. The
 * destructor drops the main window first and puts back the previous reporter only if its own is
 * still current.
 */
#include "WebViewer.h"

#include <QApplication>

#include "WebMainWindow.h"
#include "WebSettingsDialog.h"
#include "about/AboutBox.h"
#include "datepicker/DatePickerDialog.h"
#include "ui/SecondStart.h"
#include "ui/WindowKit.h"

namespace lumetra {

WebViewer::WebViewer(Path workingDirectory, HttpLimits limits, std::unique_ptr<ConnectionProbe> probe)
    : workingDirectory_(std::move(workingDirectory)),
      limits_(limits),
      probe_(std::move(probe)),
      lock_(workingDirectory_, ProgramLock::kLumetraWeb, kTitle) {}

WebViewer::~WebViewer() {
    // The windows refer to the date target; they go first.
    main_.reset();
    if (&ErrorReporter::current() == &reporter_) ErrorReporter::setCurrent(previousReporter_);
}

bool WebViewer::start() {
    QApplication::setApplicationName(kTitle);
    // Saved before the switch so the destructor can restore it, even when the lock fails below.
    previousReporter_ = &ErrorReporter::current();
    ErrorReporter::setCurrent(&reporter_);
    if (!ui::takeProgramLock(lock_, reporter_)) return false;

    guarded([&] {
        main_ = std::make_unique<WebMainWindow>(workingDirectory_, limits_, std::move(probe_));
        reporter_.setOwner(main_.get());
    });
    // A failed construction leaves main_ null, and the later steps would have nothing to hang
    // their windows on.
    if (!main_) return false;
    WebMainWindow* main = main_.get();

    guarded([&] {
        // The dialog gets the main window both as the viewer it drives and as its Qt parent, and
        // the main window reads the fields through setSettings.
        settings_ = new WebSettingsDialog(workingDirectory_, *main, main);
        main->setSettings(settings_);
    });
    guarded([&] {
        // Loading runs as its own step, so a failing load still leaves the dialog in place with
        // its defaults.
        if (settings_) settings_->FormCreate();
    });
    guarded([&] { about_ = new AboutBox("Lumetra-Web", main); });
    guarded([&] {
        // The target forwards the picked date text to the main window. It is owned here and reset
        // only after main_ in the destructor.
        pickedDate_ = std::make_unique<FunctionDatePickerTarget>(
            [main](const std::string& text) { main->setDateText(text); });
        datePicker_ = new DatePickerDialog(workingDirectory_, pickedDate_.get(), main);
    });

    connectMainWindow();
    main->show();
    return true;
}

void WebViewer::connectMainWindow() {
    WebMainWindow* main = main_.get();
    ui::connectGuarded(main, &WebMainWindow::settingsRequested, main,
                       [this] { ui::bringToFront(settings_); });
    ui::connectGuarded(main, &WebMainWindow::aboutRequested, main, [this] { ui::bringToFront(about_); });
    ui::connectGuarded(main, &WebMainWindow::datePickerRequested, main,
                       [this] { ui::bringToFront(datePicker_); });
}

}  // namespace lumetra
