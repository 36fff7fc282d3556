/*
 * Builds a list display from a model over the line list, a black framed panel holding a table
 * view, and a scroll bar placed beside the panel on the parent. The table and the scroll bar are
 * kept in step by hand: clicks move the bar with its signals blocked, while moving the bar selects
 * and scrolls to that row through scrollBarMoved.
 */
#include "ui/LineListView.h"

#include <QFrame>
#include <QHeaderView>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableView>

#include "ui/Controls.h"
#include "ui/ListScroll.h"

namespace lumetra::ui {

LineListView::LineListView(QWidget* parent, const DelimitedLineList& list,
                           const std::vector<int>& columnWidths, const QString& name, const QRect& panel,
                           const QRect& scrollBar)
    : QObject(parent), list_(list) {
    setObjectName(name);
    model_ = new LineListModel(list, static_cast<int>(columnWidths.size()), this);

    panel_ = new QFrame(parent);
    panel_->setObjectName(name + "Panel");
    panel_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel_->setLineWidth(2);
    panel_->setAutoFillBackground(true);
    panel_->setStyleSheet("QFrame { background: black; }");
    panel_->setGeometry(panel);

    view_ = ui::placeRowTable(panel_, name, model_, panel_->contentsRect());
    view_->setWordWrap(false);
    view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view_->setStyleSheet(
        "QTableView { background: black; color: white; selection-background-color: #000080;"
        " selection-color: white; }");
    // Hidden columns advance firstVisibleColumn_ only while they lead, so widths {0, 0, 80} give 2
    // and {80, 0} keep 0. scrollTo aims at that column so it never targets a hidden one.
    for (int column = 0; column < static_cast<int>(columnWidths.size()); ++column) {
        const int width = columnWidths[static_cast<std::size_t>(column)];
        if (width == 0) {
            view_->setColumnHidden(column, true);
            if (firstVisibleColumn_ == column) ++firstVisibleColumn_;
        } else {
            view_->setColumnWidth(column, width);
        }
    }

    scrollBar_ = ui::placeScrollBar(parent, name + "ScrollBar", scrollBar);

    connect(view_, &QTableView::clicked, this, [this](const QModelIndex& index) {
        setScrollValue(index.row());
        emit rowClicked(index.row());
    });
    connect(view_, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        setScrollValue(index.row());
        emit rowDoubleClicked(index.row());
    });
    connect(scrollBar_, &QScrollBar::valueChanged, this, &LineListView::scrollBarMoved);
    refresh();
}

void LineListView::refresh() {
    model_->reload();
    // Blocked so that setRange clamping the value cannot fire scrollBarMoved and select a row. For
    // example, 0 or 1 row gives the range 0..1, and five rows give 0..4.
    const QSignalBlocker block(scrollBar_);
    scrollBar_->setRange(0, listScrollMaximum(list_.count()));
}

int LineListView::selectedRow() const {
    const QModelIndexList rows = view_->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void LineListView::selectRow(int row) {
    // Rows outside the list are ignored, leaving the selection and the bar untouched.
    if (row < 0 || row >= list_.count()) return;
    view_->selectRow(row);
    view_->scrollTo(model_->index(row, firstVisibleColumn_));
    setScrollValue(row);
}

QRect LineListView::rowRect(int row) const {
    return QRect(0, view_->rowViewportPosition(row), view_->viewport()->width(), view_->rowHeight(row));
}

void LineListView::scrollBarMoved(int value) {
    // With fewer than two rows, moving the bar selects nothing.
    if (!listScrollSelects(list_.count()) || value >= list_.count()) return;
    view_->selectRow(value);
    view_->scrollTo(model_->index(value, firstVisibleColumn_));
}

void LineListView::setScrollValue(int value) {
    // Blocked so that moving the bar to a clicked or chosen row does not feed back into
    // scrollBarMoved.
    const QSignalBlocker block(scrollBar_);
    scrollBar_->setValue(value);
}

}  // namespace lumetra::ui
