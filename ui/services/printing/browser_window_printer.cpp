#include "ui/services/printing/window_printer.h"

#include <QWidget>

WindowPrintOutcome printWindowImage(QWidget &, const QString &, const std::optional<QPalette> &)
{
    return WindowPrintOutcome::NoDefaultPrinter;
}
