#pragma once
// Controls at pixel rectangles, as the windows' layout tables give them.
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QRect>
#include <QScrollArea>
#include <QScrollBar>
#include <QString>
#include <QTableView>
#include <QToolButton>

#include "ui/With.h"

namespace lumetra::ui {

struct LabelLook {
    bool isBold = false;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool isMarkup = false;

    LabelLook bold() const { return with(*this, &LabelLook::isBold, true); }
    // For the window's own fixed captions that need markup (subscripts), never for read texts.
    LabelLook markup() const { return with(*this, &LabelLook::isMarkup, true); }
    // Vertically centred unless `to` says otherwise.
    LabelLook align(Qt::Alignment to) const {
        return with(*this, &LabelLook::alignment, (to & Qt::AlignVertical_Mask) ? to : to | Qt::AlignVCenter);
    }
};

// Labels show their text as it is, unless their look says markup: a day file or a server's
// reply that holds markup must not turn into headings, pictures or links. A width or height
// of 0 in `place` is taken from the text.
QLabel* placeLabel(QWidget* parent, const QString& name, const QString& text, const QRect& place,
                   const LabelLook& look = {});
// A label as wide as its text whose right edge is at `right`.
QLabel* placeLabelLeftOf(QWidget* parent, const QString& name, const QString& text, int right, int top,
                         int height, const LabelLook& look = {});

// A label's or caption's text in `colour`, on whatever the label stands on.
void setTextColour(QWidget* widget, const QColor& colour);

// A picture at its place, drawn from its top left corner.
QLabel* placeImage(QWidget* parent, const QString& name, const QPixmap& picture, const QRect& place);

struct ButtonLook {
    QString toolTip;
    bool isDefault = false;  // drawn as the default button; Return presses it in dialogs

    ButtonLook tip(const QString& text) const { return with(*this, &ButtonLook::toolTip, text); }
    ButtonLook asDefault() const { return with(*this, &ButtonLook::isDefault, true); }
};
QPushButton* placeButton(QWidget* parent, const QString& name, const QString& text, const QRect& place,
                         const ButtonLook& look = {});

struct ToolButtonLook {
    QString toolTip;
    QIcon icon;
    bool isCheckable = false;  // stays down when clicked until it is set up again

    ToolButtonLook tip(const QString& text) const { return with(*this, &ToolButtonLook::toolTip, text); }
    ToolButtonLook withIcon(const QIcon& picture) const {
        return with(*this, &ToolButtonLook::icon, picture);
    }
    ToolButtonLook checkable() const { return with(*this, &ToolButtonLook::isCheckable, true); }
};
// A small button beside a field or in a chart's strip, showing its text or its icon.
QToolButton* placeToolButton(QWidget* parent, const QString& name, const QString& text, const QRect& place,
                             const ToolButtonLook& look = {});

// A right-aligned field that takes only a number of its kind, typed up to `maxLength`
// characters. The length is the validator's, not QLineEdit's maxLength, so texts set from
// the files are shown whole, exactly as stored. In a decimal field a typed or pasted "."
// becomes the decimal comma.
QLineEdit* placeNumberField(QWidget* parent, const QString& name, const QRect& place, int maxLength,
                            bool decimal);

// A right-aligned field typed into a fixed mask (QLineEdit::setInputMask), such as a date.
QLineEdit* placeMaskedField(QWidget* parent, const QString& name, const QRect& place, const QString& mask);

QLineEdit* placeTextField(QWidget* parent, const QString& name, const QRect& place);

QCheckBox* placeCheckBox(QWidget* parent, const QString& name, const QString& text, const QRect& place);

// An editable list whose typed text is never added to its items.
QComboBox* placeComboBox(QWidget* parent, const QString& name, const QRect& place);

// A black sunken panel that charts, pictures and lists sit in.
QFrame* placeBlackPanel(QWidget* parent, const QString& name, const QRect& place, int lineWidth = 1);

// A sunken horizontal line.
QFrame* placeSeparator(QWidget* parent, const QString& name, const QRect& place);

// A line or mark filled with one colour, such as a chart's reference line; setFill recolours it.
QFrame* placeLine(QWidget* parent, const QString& name, const QRect& place, const QColor& colour);
void setFill(QWidget* widget, const QColor& colour);

// A list box that holds lines for the window and is never shown.
QListWidget* placeHiddenListBox(QWidget* parent, const QString& name);

// Rows and columns read from `model`: no frame, grid or headers, 16-pixel rows, one whole row
// selected at a time, never edited, and no vertical scroll bar of its own (a placeScrollBar
// beside it follows the rows). The caller gives the colours and column widths.
QTableView* placeRowTable(QWidget* parent, const QString& name, QAbstractItemModel* model,
                          const QRect& place);

// A vertical scroll bar standing on its own.
QScrollBar* placeScrollBar(QWidget* parent, const QString& name, const QRect& place);

// A plain area that other controls are placed on. Without a parent it is the content of a
// scroll area, which places it itself: only the size of `place` counts.
QWidget* placeArea(QWidget* parent, const QString& name, const QRect& place);

// A frameless area whose content scrolls sideways only.
QScrollArea* placeSidewaysScrollArea(QWidget* parent, const QString& name, const QRect& place);

// Shows a window created once and hidden since, in front of the others.
void bringToFront(QWidget* window);

}  // namespace lumetra::ui
