#include "ui/window_services.h"

#include <QLabel>
#include <QWidget>

QString withQtLineBreaks(const QString &text)
{
    QString result = text;
    // Pairs go first, or each CR LF would end up as two line feeds.
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return result;
}

void setLabelText(QLabel &label, const QString &text)
{
    label.setText(withQtLineBreaks(text));
}

void showWindow(QWidget &window)
{
    // show() alone would leave a minimised window minimised, and raising it would not bring it
    // back.
    if (window.isMinimized())
        window.showNormal();
    else
        window.show();
    window.raise();
    window.activateWindow();
}
