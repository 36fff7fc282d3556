/*
 * Starts the Qt application and enters the working directory before the program object exists;
 * exits with 1 when start fails.
 */
#include <QApplication>

#include "base/StartDirectory.h"
#include "mainwindow/LumetraApp.h"
#include "ui/Startup.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // Set up before any window is made, so every window that follows gets the application-wide
    // settings.
    lumetra::ui::setUpApplication(app, "de.lumetra.Lumetra");
    // Runs before LumetraApp is built, because its lock and its directories take the current
    // directory.
    lumetra::enterWorkingDirectory(lumetra::StartProgram::Lumetra);
    lumetra::LumetraApp lumetra;
    if (!lumetra.start()) return 1;
    return app.exec();
}
