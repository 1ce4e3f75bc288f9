#pragma once

#include <QString>

// The program's title: the caption of message boxes that have none of their own.
inline QString applicationTitle()
{
    return QStringLiteral("Brenholm Energy Savings Calculator");
}
