/*
 * Base fixture for settings window tests. The constructor starts the shared QApplication, switches
 * dialogs into test mode and builds a temporary working directory with DATA. create() then builds
 * the SettingsDialog on that context, connects its three signals to RecordingMain, loads the
 * settings and only then builds the LocationEditor on top. Helpers find controls by object name,
 * click buttons, grab a painted window and count the pixels in an area that pass a predicate such
 * as dark or light.
 */
#pragma once
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "base/ErrorReporter.h"
#include "lumetra/settings/SettingsFakes.h"
#include "settings/LocationEditor.h"
#include "settings/SettingsDialog.h"
#include "support/Controls.h"
#include "support/QtApp.h"
#include "support/Screenshot.h"
#include "support/TempDir.h"
#include "ui/Dialogs.h"

namespace lumetra::test {

// A working directory with DATA, and both windows created in start-up order.
class WindowTest : public ::testing::Test {
protected:
    WindowTest() {
        qtApp();
        ui::Dialogs::setTestMode(true);
        dir.mkdir("DATA");
        // Only the data entry is DATA; the other three directories all point at the temporary
        // root.
        context.dirs = {dir.path(), dir.file("DATA"), dir.path(), dir.path()};
    }

    // Each test calls this before using settings or editor; both stay null until then.
    void create() {
        settings = std::make_unique<SettingsDialog>(context);
        // As the program wires it to the main window.
        QObject::connect(settings.get(), &SettingsDialog::chartShowsInactive,
                         [this](bool show) { main.setChartShowsInactive(show); });
        QObject::connect(settings.get(), &SettingsDialog::referenceCaptionChanged,
                         [this](const std::string& text) { main.setReferenceCaption(text); });
        QObject::connect(settings.get(), &SettingsDialog::evaluationRequested,
                         [this] { main.WeiterBerechnung(); });
        // load() runs after the signals are connected, so anything it emits reaches main.
        settings->load();
        // The editor takes the dialog by reference; being declared after settings, editor is
        // destroyed first.
        editor = std::make_unique<LocationEditor>(context, *settings);
    }
    template <typename T = QWidget>
    T* control(QWidget* window, const char* name) {
        return test::control<T>(window, name);
    }
    void click(QWidget* window, const char* button) {
        QTest::mouseClick(control<QPushButton>(window, button), Qt::LeftButton);
    }
    QLineEdit* field(QWidget* window, const char* name) { return control<QLineEdit>(window, name); }
    // The window as it paints, with a copy for LUMETRA_SCREENSHOT_DIR.
    QImage picture(QWidget* window, const char* file) {
        window->show();
        // Lets the show take effect before the grab.
        QApplication::processEvents();
        // Converting to RGB32 gives one pixel format for the checks, whatever format the grab
        // produced.
        const QImage shot = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
        saveScreenshot(shot, file);
        return shot;
    }
    template <typename Keep>
    static int countPixels(const QImage& shot, const QRect& area, Keep keep) {
        int n = 0;
        // Both bounds are inclusive, because QRect's bottom and right are the last row and column
        // inside.
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) n += keep(shot.pixel(x, y)) ? 1 : 0;
        return n;
    }
    // A gray below 128 counts as dark and above 200 as light; values in between are neither.
    static bool dark(QRgb p) { return qGray(p) < 128; }
    static bool light(QRgb p) { return qGray(p) > 200; }

    TempDir dir;
    RecordingMain main;
    RecordingReporter reporter;
    AppContext context;
    std::unique_ptr<SettingsDialog> settings;
    std::unique_ptr<LocationEditor> editor;
};

}  // namespace lumetra::test
