#include <QApplication>

#include "mainwindow/LumetraApp.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    lumetra::LumetraApp lumetra;
    if (!lumetra.start()) return 1;
    return app.exec();
}
