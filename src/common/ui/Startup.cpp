#include "ui/Startup.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace lumetra::ui {

bool loadQtGermanTranslations(QApplication& app) {
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // qt_de is the catalogue that pulls in qtbase_de and the other modules' texts; an
    // installation without it may still carry qtbase_de alone.
    for (const char* name : {"qt_de", "qtbase_de"}) {
        auto* translator = new QTranslator(&app);
        if (translator->load(QString::fromLatin1(name), folder)) {
            app.installTranslator(translator);
            return true;
        }
        delete translator;
    }
    return false;
}

void setUpApplication(QApplication& app, const QString& desktopFileName) {
    QGuiApplication::setDesktopFileName(desktopFileName);
    loadQtGermanTranslations(app);
}

}  // namespace lumetra::ui
