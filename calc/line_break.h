#pragma once

#include <QString>

// The line break of the program's texts: the results, the failure reports
// and the message boxes end their lines with CR LF. Widgets show such a text
// with the line feeds Qt breaks lines at (ui/widgets/qt_line_breaks.h).
inline QString lineBreak()
{
    return QStringLiteral("\r\n");
}
