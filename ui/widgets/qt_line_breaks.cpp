/*
 * Turns CR LF pairs into line feeds before lone CRs, so no pair becomes two breaks.
 */
#include "ui/widgets/qt_line_breaks.h"

#include "calc/line_break.h"

QString withQtLineBreaks(const QString &text)
{
    QString result = text;
    result.replace(lineBreak(), QStringLiteral("\n"));
    result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return result;
}
