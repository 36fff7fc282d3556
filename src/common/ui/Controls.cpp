/*
 * Builds the windows' Qt controls, each created as a child of `parent`, given an object name and
 * set to a fixed pixel rectangle. makeLabel shares label setup between the two label placers.
 * NumberValidator limits what can be typed into number fields. The remaining functions each set
 * one kind of control's frame, palette, scrolling or selection before returning it.
 */
#include "ui/Controls.h"

#include <QHeaderView>
#include <QValidator>

namespace lumetra::ui {
namespace {

class NumberValidator : public QValidator {
public:
    NumberValidator(int maxLength, bool decimal, QObject* parent)
        : QValidator(parent), maxLength_(maxLength), decimal_(decimal) {}

    // A decimal field keeps at most one comma and otherwise takes only digits; any other character
    // makes the input Invalid. Empty input is Acceptable. With maxLength 5 and decimal, "12.5"
    // becomes "12,5" and is Acceptable, while "1,2,3" and "123456" are Invalid. The length check
    // comes before the replacement, which does not change the length.
    State validate(QString& input, int&) const override {
        if (input.size() > maxLength_) return Invalid;
        // A point typed or pasted from an English keypad or text means the decimal comma;
        // refusing it silently would store 12.5 as 125.
        if (decimal_) input.replace(QLatin1Char('.'), QLatin1Char(','));
        bool comma = false;
        for (QChar c : input) {
            // The unicode test keeps out digits of other scripts that QChar::isDigit accepts, so
            // only 0 to 9 pass.
            if (c.isDigit() && c.unicode() < 128) continue;
            if (decimal_ && c == ',' && !comma) {
                comma = true;
                continue;
            }
            return Invalid;
        }
        return Acceptable;
    }

private:
    int maxLength_;
    bool decimal_;
};

// Every placed control is found by its name and stands at its rectangle.
template <class Widget>
Widget* named(Widget* widget, const QString& name, const QRect& place) {
    // Used by the placers that need nothing beyond a name and a rectangle.
    widget->setObjectName(name);
    widget->setGeometry(place);
    return widget;
}

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, const LabelLook& look) {
    auto* label = new QLabel(text, parent);
    // An empty name leaves the label without an object name.
    if (!name.isEmpty()) label->setObjectName(name);
    // Plain text unless the look asks for markup, so stored or received text never renders as rich
    // text.
    label->setTextFormat(look.isMarkup ? Qt::RichText : Qt::PlainText);
    if (look.isBold) {
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
    }
    label->setAlignment(look.alignment);
    return label;
}

}  // namespace

QLabel* placeLabel(QWidget* parent, const QString& name, const QString& text, const QRect& place,
                   const LabelLook& look) {
    QLabel* label = makeLabel(parent, name, text, look);
    const QSize fit = label->sizeHint();
    // A 0 in the rectangle takes that side from the text: place (10, 20, 0, 18) gives the text's
    // width and a height of 18.
    label->setGeometry(place.x(), place.y(), place.width() > 0 ? place.width() : fit.width(),
                       place.height() > 0 ? place.height() : fit.height());
    return label;
}

QLabel* placeLabelLeftOf(QWidget* parent, const QString& name, const QString& text, int right, int top,
                         int height, const LabelLook& look) {
    QLabel* label = makeLabel(parent, name, text, look);
    const int width = label->sizeHint().width();
    // The left edge is computed from the text's width: right 200 and a text 60 pixels wide put the
    // label at x = 140.
    label->setGeometry(right - width, top, width, height);
    return label;
}

void setTextColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

QLabel* placeImage(QWidget* parent, const QString& name, const QPixmap& picture, const QRect& place) {
    auto* image = new QLabel(parent);
    image->setObjectName(name);
    image->setPixmap(picture);
    image->setGeometry(place);
    return image;
}

QPushButton* placeButton(QWidget* parent, const QString& name, const QString& text, const QRect& place,
                         const ButtonLook& look) {
    auto* button = named(new QPushButton(text, parent), name, place);
    if (!look.toolTip.isEmpty()) button->setToolTip(look.toolTip);
    if (look.isDefault) button->setDefault(true);
    return button;
}

QToolButton* placeToolButton(QWidget* parent, const QString& name, const QString& text, const QRect& place,
                             const ToolButtonLook& look) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    if (!look.toolTip.isEmpty()) button->setToolTip(look.toolTip);
    if (!text.isEmpty()) button->setText(text);
    if (!look.icon.isNull()) button->setIcon(look.icon);
    button->setCheckable(look.isCheckable);
    button->setGeometry(place);
    return button;
}

QLineEdit* placeNumberField(QWidget* parent, const QString& name, const QRect& place, int maxLength,
                            bool decimal) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setAlignment(Qt::AlignRight);
    // The validator is parented to the field and is deleted with it.
    edit->setValidator(new NumberValidator(maxLength, decimal, edit));
    edit->setGeometry(place);
    return edit;
}

QLineEdit* placeMaskedField(QWidget* parent, const QString& name, const QRect& place, const QString& mask) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setInputMask(mask);
    edit->setAlignment(Qt::AlignRight);
    edit->setGeometry(place);
    return edit;
}

QLineEdit* placeTextField(QWidget* parent, const QString& name, const QRect& place) {
    return named(new QLineEdit(parent), name, place);
}

QCheckBox* placeCheckBox(QWidget* parent, const QString& name, const QString& text, const QRect& place) {
    return named(new QCheckBox(text, parent), name, place);
}

QComboBox* placeComboBox(QWidget* parent, const QString& name, const QRect& place) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    // Editable so that text can be typed; NoInsert on the next line keeps the typed text out of
    // the items.
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setGeometry(place);
    return box;
}

QFrame* placeBlackPanel(QWidget* parent, const QString& name, const QRect& place, int lineWidth) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setLineWidth(lineWidth);
    // Without autoFillBackground the black Window colour set below would not be painted.
    panel->setAutoFillBackground(true);
    QPalette black = panel->palette();
    black.setColor(QPalette::Window, Qt::black);
    panel->setPalette(black);
    panel->setGeometry(place);
    return panel;
}

QFrame* placeSeparator(QWidget* parent, const QString& name, const QRect& place) {
    auto* line = new QFrame(parent);
    if (!name.isEmpty()) line->setObjectName(name);
    line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    line->setGeometry(place);
    return line;
}

QFrame* placeLine(QWidget* parent, const QString& name, const QRect& place, const QColor& colour) {
    auto* line = named(new QFrame(parent), name, place);
    // setFill also switches on background filling, without which the colour would not show.
    setFill(line, colour);
    return line;
}

void setFill(QWidget* widget, const QColor& colour) {
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
}

QListWidget* placeHiddenListBox(QWidget* parent, const QString& name) {
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    list->hide();
    return list;
}

QTableView* placeRowTable(QWidget* parent, const QString& name, QAbstractItemModel* model,
                          const QRect& place) {
    auto* view = new QTableView(parent);
    view->setObjectName(name);
    view->setModel(model);
    view->setGeometry(place);
    view->setFrameShape(QFrame::NoFrame);
    view->setShowGrid(false);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->horizontalHeader()->hide();
    view->verticalHeader()->hide();
    // Minimum and default section sizes are both set to 16 so that every row is exactly 16 pixels
    // high.
    view->verticalHeader()->setMinimumSectionSize(16);
    view->verticalHeader()->setDefaultSectionSize(16);
    return view;
}

QScrollBar* placeScrollBar(QWidget* parent, const QString& name, const QRect& place) {
    return named(new QScrollBar(Qt::Vertical, parent), name, place);
}

QWidget* placeArea(QWidget* parent, const QString& name, const QRect& place) {
    auto* area = new QWidget(parent);
    area->setObjectName(name);
    // Without a parent there is nothing to place against, so only the size of `place` is used.
    if (parent)
        area->setGeometry(place);
    else
        area->resize(place.size());
    return area;
}

QScrollArea* placeSidewaysScrollArea(QWidget* parent, const QString& name, const QRect& place) {
    auto* area = new QScrollArea(parent);
    area->setObjectName(name);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setGeometry(place);
    return area;
}

void bringToFront(QWidget* window) {
    // A null window is ignored. Otherwise it is shown, then raised above its siblings, then given
    // focus.
    if (!window) return;
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace lumetra::ui
