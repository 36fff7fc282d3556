/*
 * Routes every file, folder and message dialog through one shared static state: each call either
 * opens the real Qt dialog or, in test mode, answers from queues filled beforehand and records
 * message boxes instead of showing them. File and folder calls first store their title, start
 * directory and filter so tests can check what was asked. setTestMode wipes the whole state, so it
 * must come before the queues are filled.
 */
#include "Dialogs.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QQueue>

namespace lumetra::ui {
namespace {

// Everything test mode needs. `on` chooses between queued answers and real dialogs, and the last*
// fields hold the arguments of the most recent file or folder call in either mode.
struct TestState {
    bool on = false;
    QQueue<QString> fileNames;
    QQueue<QStringList> fileNameLists;
    QQueue<QString> folders;
    QQueue<bool> answers;
    QString lastTitle;
    QString lastDirectory;
    QString lastFilter;
    QList<ShownMessage> messages;
};

// A function-local static, built on first use and shared by all Dialogs calls.
TestState& state() {
    static TestState s;
    return s;
}

// An empty queue gives a null string, which callers read as a cancelled dialog.
QString take(QQueue<QString>& queue) { return queue.isEmpty() ? QString() : queue.dequeue(); }

void remember(const QString& title, const QString& dir, const QString& filter) {
    state().lastTitle = title;
    state().lastDirectory = dir;
    state().lastFilter = filter;
}

}  // namespace

QString Dialogs::openFileName(QWidget* parent, const QString& title, const QString& dir,
                              const QString& filter) {
    remember(title, dir, filter);
    if (state().on) return take(state().fileNames);
    return QFileDialog::getOpenFileName(parent, title, dir, filter);
}

QStringList Dialogs::openFileNames(QWidget* parent, const QString& title, const QString& dir,
                                   const QString& filter) {
    remember(title, dir, filter);
    if (state().on) {
        // A queued list wins. Otherwise a single queued name becomes a one-element list, and an
        // empty or missing name becomes an empty list, as a cancel would. For example, with no
        // lists queued and "a.txt" next, the result is {"a.txt"}.
        if (!state().fileNameLists.isEmpty()) return state().fileNameLists.dequeue();
        const QString one = take(state().fileNames);
        return one.isEmpty() ? QStringList() : QStringList{one};
    }
    return QFileDialog::getOpenFileNames(parent, title, dir, filter);
}

QString Dialogs::saveFileName(QWidget* parent, const QString& title, const QString& dir,
                              const QString& filter) {
    remember(title, dir, filter);
    if (state().on) return take(state().fileNames);
    return QFileDialog::getSaveFileName(parent, title, dir, filter);
}

QString Dialogs::existingDirectory(QWidget* parent, const QString& title) {
    // A folder dialog has no start directory or filter, so both are recorded empty and overwrite
    // those of the previous call.
    remember(title, QString(), QString());
    if (state().on) return take(state().folders);
    return QFileDialog::getExistingDirectory(parent, title, QString(), QFileDialog::ShowDirsOnly);
}

void Dialogs::information(QWidget* parent, const QString& caption, const QString& text) {
    if (state().on) {
        state().messages.append({caption, text, ShownMessage::Icon::Information});
        return;
    }
    messageBox(parent, ShownMessage::Icon::Information, caption, text)->exec();
}

void Dialogs::error(QWidget* parent, const QString& caption, const QString& text) {
    if (state().on) {
        state().messages.append({caption, text, ShownMessage::Icon::Error});
        return;
    }
    messageBox(parent, ShownMessage::Icon::Error, caption, text)->exec();
}

bool Dialogs::question(QWidget* parent, const QString& caption, const QString& text) {
    if (state().on) {
        state().messages.append({caption, text, ShownMessage::Icon::Question});
        // With no queued answer this yields false, the same as pressing No.
        return !state().answers.isEmpty() && state().answers.dequeue();
    }
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No, parent);
    box.setTextFormat(Qt::PlainText);
    // No is the default, so Enter alone never confirms.
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

std::unique_ptr<QMessageBox> Dialogs::messageBox(QWidget* parent, ShownMessage::Icon icon,
                                                 const QString& caption, const QString& text) {
    // Error maps to the critical icon; any other icon, Question included, gets the information
    // icon.
    auto box = std::make_unique<QMessageBox>(
        icon == ShownMessage::Icon::Error ? QMessageBox::Critical : QMessageBox::Information, caption, text,
        QMessageBox::Ok, parent);
    // The text may come from a server or a data file; markup in it must not be rendered.
    box->setTextFormat(Qt::PlainText);
    return box;
}

void Dialogs::setTestMode(bool on) {
    // Resetting to a fresh TestState drops queued answers, recorded messages and last arguments
    // left by earlier tests.
    state() = TestState{};
    state().on = on;
}
bool Dialogs::testMode() { return state().on; }
void Dialogs::setNextFileName(const QString& path) { state().fileNames.enqueue(path); }
void Dialogs::setNextFileNames(const QStringList& paths) { state().fileNameLists.enqueue(paths); }
void Dialogs::setNextFolder(const QString& path) { state().folders.enqueue(path); }
void Dialogs::setNextAnswer(bool yes) { state().answers.enqueue(yes); }
QString Dialogs::lastTitle() { return state().lastTitle; }
QString Dialogs::lastDirectory() { return state().lastDirectory; }
QString Dialogs::lastFilter() { return state().lastFilter; }
QList<ShownMessage>& Dialogs::shownMessages() { return state().messages; }

}  // namespace lumetra::ui
