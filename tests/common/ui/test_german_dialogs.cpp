/*
 * Checks that Qt's German translations reach dialogs. A Qt-drawn file dialog shows German buttons
 * once loadQtGermanTranslations succeeds. After setUpApplication the desktop file name is set and
 * a standard Cancel button reads Abbrechen. buttonTexts collects the text of every push button in
 * a dialog, with the & shortcut marks removed.
 */
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPushButton>

#include "support/QtApp.h"
#include "ui/Startup.h"

using namespace lumetra;

namespace {

// Removing & lets "&Öffnen" compare equal to "Öffnen".
QStringList buttonTexts(const QWidget& dialog) {
    QStringList texts;
    for (const QPushButton* button : dialog.findChildren<QPushButton*>())
        texts << button->text().remove(QLatin1Char('&'));
    return texts;
}

// Qt's own file dialog, not the desktop's, so the texts are the ones the programs load.
TEST(GermanDialogs, QtsOwnFileDialogSpeaksGerman) {
    QApplication& app = test::qtApp();
    // Fails, naming the package, when the system's Qt translation files are missing.
    ASSERT_TRUE(ui::loadQtGermanTranslations(app)) << "qt6-translations-l10n not installed";
    QFileDialog dialog(nullptr, "Statistik öffnen");
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.show();
    const QStringList texts = buttonTexts(dialog);
    EXPECT_TRUE(texts.contains(QString::fromUtf8("Öffnen"))) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains("Abbrechen")) << texts.join('|').toStdString();
    // No English Cancel is left beside the German one.
    EXPECT_FALSE(texts.contains("Cancel"));
    dialog.hide();
}

TEST(GermanDialogs, SetUpNamesTheDesktopEntry) {
    QApplication& app = test::qtApp();
    ui::setUpApplication(app, "de.lumetra.Lumetra");
    EXPECT_EQ(QGuiApplication::desktopFileName(), "de.lumetra.Lumetra");
    QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')), "Abbrechen");
}

}  // namespace
