#pragma once
// The statistics window (TForm8): the evaluation's figures of the selected month.
#include <string>

#include "evaluation/EvaluationSink.h"
#include "ui/FixedWindow.h"

class QLabel;

namespace lumetra {

class StatisticsDialog : public ui::FixedWindow {
    Q_OBJECT
public:
    explicit StatisticsDialog(QWidget* parent = nullptr);

    // Filled by the evaluation whether the window is shown or not. Windows-1252 text.
    void setFigure(Figure figure, const std::string& text);
    // Any label's text by its control name ("Label5"); empty when there is none.
    std::string labelText(const std::string& objectName) const;

    void OKClick();
    void DruckClick();

signals:
    // "Druck": the report of these figures in the print preview.
    void printRequested();

private:
    QLabel* addText(const QString& text, int left, int top);
    void addValue(Figure figure, const QString& startCaption, int rightEdge, int top);
    void addCo2Description(const QString& rest, int top);

    QLabel* values_[kFigureCount] = {};
};

}  // namespace lumetra
