#pragma once

#include <QString>

// `text` with each CR LF (and any lone CR) turned into the line feed that Qt
// widgets break lines at. The program's messages and results end their
// lines with CR LF.
QString withQtLineBreaks(const QString &text);
