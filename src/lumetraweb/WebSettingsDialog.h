#pragma once
// The web viewer's settings dialog (TForm2): LUMWEB.INI and the refresh timer.
#include <QSpinBox>
#include <QTimer>
#include <optional>

#include "WebSettings.h"
#include "ui/FixedWindow.h"

class QCheckBox;
class QLineEdit;

namespace lumetra {

class WebViewerActions;

// The settings dialog's fields, read at the moment of use (Windows-1252, as typed).
class WebSettingsFields {
public:
    virtual ~WebSettingsFields() = default;
    virtual std::string baseUrl() const = 0;
    virtual std::string smaNumber() const = 0;
    virtual std::string pacMaxText() const = 0;
    virtual bool hideInactive() const = 0;
};

// Whole minutes 1…30; a typed value outside the range is pulled in when the field is left.
class PeriodSpinBox : public QSpinBox {
public:
    explicit PeriodSpinBox(QWidget* parent = nullptr);

protected:
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
};

class WebSettingsDialog : public ui::FixedWindow, public WebSettingsFields {
    Q_OBJECT
public:
    // Does not load yet: FormCreate does, under the start-up guard.
    WebSettingsDialog(Path workingDirectory, WebViewerActions& viewer, QWidget* parent = nullptr);

    void FormCreate();
    void sButton1Click();
    void sButton2Click();
    void Timer1Timer();

    // WebSettingsFields
    std::string baseUrl() const override;
    std::string smaNumber() const override;
    std::string pacMaxText() const override;
    bool hideInactive() const override;

    Path iniPath() const { return webSettingsPath(workingDirectory_); }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;  // the window's close button cancels

private:
    WebSettingsValues fieldValues() const;
    void restoreShown();

    Path workingDirectory_;
    WebViewerActions& viewer_;

    QLineEdit* lmdEdit1_;
    QLineEdit* lmdMaskEdit1_;
    QLineEdit* lmdEdit2_;
    QCheckBox* sCheckBox2_;
    QCheckBox* sCheckBox3_;
    PeriodSpinBox* spinEdit1_;
    QTimer timer1_;
    // The fields as the dialog was shown, put back by "Abbruch": the refresh reads the fields.
    std::optional<WebSettingsValues> shown_;
};

}  // namespace lumetra
