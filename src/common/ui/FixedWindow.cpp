/*
 * Base for the program's windows. The window kind picks the frame flags and whether the client
 * size is fixed or only initial. A key handler gives every window F1 for help and, when asked for,
 * Escape to hide and Enter to press the default button.
 */
#include "ui/FixedWindow.h"

#include <QKeyEvent>
#include <QPushButton>

#include "ui/HelpWindow.h"
#include "ui/WindowFont.h"

namespace lumetra::ui {
namespace {

// Main gets a fixed-size frame with minimize and close buttons, Resizable a plain window, and
// Dialog a fixed-size dialog frame.
Qt::WindowFlags flagsOf(WindowKind kind) {
    switch (kind) {
        case WindowKind::Main:
            return Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint;
        case WindowKind::Resizable:
            return Qt::Window;
        case WindowKind::Dialog:
            break;
    }
    return Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint;
}

}  // namespace

FixedWindow::FixedWindow(const WindowSetup& setup, QWidget* parent)
    : QWidget(parent, flagsOf(setup.kind)), dialogKeys_(setup.dialogKeys) {
    setObjectName(setup.objectName);
    setWindowTitle(setup.caption);
    if (setup.kind == WindowKind::Resizable)
        resize(setup.clientSize);
    else
        setFixedSize(setup.clientSize);
    if (setup.windowFont) setFont(windowFont());
}

void FixedWindow::keyPressEvent(QKeyEvent* event) {
    // Reaches here from any control that leaves F1 alone, which all of ours do.
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        showHelp();
        return;
    }
    if (dialogKeys_ && event->modifiers() == Qt::NoModifier) {
        if (event->key() == Qt::Key_Escape) {
            hide();
            return;
        }
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            // Only a visible, enabled default button is clicked. Without one, the key goes on to
            // QWidget like any other.
            for (QPushButton* button : findChildren<QPushButton*>())
                if (button->isDefault() && button->isVisible() && button->isEnabled()) {
                    button->click();
                    return;
                }
        }
    }
    QWidget::keyPressEvent(event);
}

}  // namespace lumetra::ui
