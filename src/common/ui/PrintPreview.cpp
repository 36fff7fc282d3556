/*
 * Creates a named print preview widget on the parent that shows one page at a time.
 */
#include "PrintPreview.h"

namespace lumetra::ui {

QPrintPreviewWidget* placePrintPreview(QWidget* parent, const QString& name, QPrinter* printer) {
    auto* view = new QPrintPreviewWidget(printer, parent);
    view->setObjectName(name);
    view->setViewMode(QPrintPreviewWidget::SinglePageView);
    return view;
}

}  // namespace lumetra::ui
