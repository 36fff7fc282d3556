#pragma once
// The page preview, apart from the rest of the kit: only the desktop program prints, so only
// it links the print support.
#include <QPrintPreviewWidget>
#include <QString>

class QPrinter;
class QWidget;

namespace lumetra::ui {

// A single-page preview that draws through `printer`; the caller keeps the printer.
QPrintPreviewWidget* placePrintPreview(QWidget* parent, const QString& name, QPrinter* printer);

}  // namespace lumetra::ui
