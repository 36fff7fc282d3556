#include "ui/HelpWindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>

#include "ui/Controls.h"

namespace lumetra::ui {
HelpWindow::HelpWindow(QWidget* parent)
    : FixedWindow(WindowSetup{"HelpWindow", QString::fromUtf8("Lumetra - Hilfe"), QSize(720, 600)}
                      .as(WindowKind::Resizable)
                      .withDesktopFont()
                      .withDialogKeys(),
                  parent),
      browser_(new QTextBrowser(this)) {
    // An open help must not keep a program running whose main window was closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    browser_->setObjectName("helpBrowser");
    // Links to the web open in the user's browser; the help's own pages stay here.
    browser_->setOpenExternalLinks(true);
    const QString folder = helpDirectory();
    if (folder.isEmpty()) {
        browser_->setPlainText(
            QString::fromUtf8("Die Hilfe ist nicht installiert (lumetra/help/index.html "
                              "wurde nicht gefunden)."));
    } else {
        browser_->setSearchPaths({folder});
        browser_->setSource(QUrl::fromLocalFile(folder + "/index.html"));
    }
    browser_->setGeometry(rect());
}

void HelpWindow::resizeEvent(QResizeEvent* event) {
    browser_->setGeometry(rect());
    FixedWindow::resizeEvent(event);
}

QString helpDirectory() {
    QStringList candidates;
    candidates << QCoreApplication::applicationDirPath() + "/../share/lumetra/help";
#ifdef LUMETRA_HELP_SOURCE_DIR
    candidates << QString::fromUtf8(LUMETRA_HELP_SOURCE_DIR);
#endif
    candidates << "/usr/share/lumetra/help";
    for (const QString& folder : candidates)
        if (QFileInfo::exists(folder + "/index.html")) return QDir(folder).canonicalPath();
    return {};
}

HelpWindow* showHelp() {
    // Parentless, so it stays when the window F1 was pressed in is hidden; gone at the end.
    static QPointer<HelpWindow> window;
    if (!window) {
        window = new HelpWindow;
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, window, &QObject::deleteLater);
    }
    bringToFront(window);
    return window;
}

}  // namespace lumetra::ui
