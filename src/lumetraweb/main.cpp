#include <QApplication>

#include "WebViewer.h"
#include "base/StartDirectory.h"
#include "ui/Startup.h"

// Starts the web viewer in its working directory and returns status 1 when start() fails, before
// any event loop runs.
int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    lumetra::ui::setUpApplication(app, "de.lumetra.LumetraWeb");
    lumetra::WebViewer viewer(lumetra::enterWorkingDirectory(lumetra::StartProgram::LumetraWeb));
    if (!viewer.start()) return 1;
    return app.exec();
}
