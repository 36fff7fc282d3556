#pragma once
// The German help: a page with pictures of the windows, shown in a browser window of its
// own that F1 brings up from every window of both programs.
#include <QString>

#include "ui/FixedWindow.h"

class QTextBrowser;

namespace lumetra::ui {

class HelpWindow : public FixedWindow {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QTextBrowser* browser_;
};

// The folder holding index.html: installed beside the programs (../share/lumetra/help), or
// the source tree's docs/help for a program run from its build folder. Empty if neither.
QString helpDirectory();

// Shows the one help window of the program, made at the first call, in front.
HelpWindow* showHelp();

}  // namespace lumetra::ui
