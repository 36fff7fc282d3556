#pragma once
// What both programs set up on their application before the first window.
#include <QString>

class QApplication;

namespace lumetra::ui {

// Qt's own German texts for the standard dialogs and buttons, and the desktop entry's file
// id (without ".desktop") that docks group the windows by. Keeps nothing but the translators.
void setUpApplication(QApplication& app, const QString& desktopFileName);

// Loads Qt's German translations from the system's Qt translation folder; false when none
// was found (the dialogs then stay English).
bool loadQtGermanTranslations(QApplication& app);

}  // namespace lumetra::ui
