#pragma once

#include "resources/company_details.h"

#include <QString>

// The program's title: the caption of message boxes that have none of their own.
inline QString applicationTitle()
{
    return CompanyDetails::name() + QStringLiteral(" Energy Savings Calculator");
}
