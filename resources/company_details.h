#pragma once

#include <QString>

// The maker's details, fixed when the program is built. The name is part of
// several fixed texts (window captions, the farewell message, the address).
namespace CompanyDetails {

inline QString name() { return QStringLiteral("Brenholm"); }

// One line of text; the contact window lays it out by word wrap, and the
// run of blanks after the street pushes the town onto the next line.
inline QString postalAddress() { return QStringLiteral("1200 Harbor Works Road          Millbrook, OH 45099"); }

inline QString telephone() { return QStringLiteral("(513) 555-0134"); }
inline QString fax() { return QStringLiteral("(513) 555-0135"); }
inline QString email() { return QStringLiteral("sales@brenholm.example.com"); }
inline QString webAddress() { return QStringLiteral("www.brenholm.example.com"); }

// Qt resource path of the logo, a 674 x 355 pixel JPEG.
inline QString logoResource() { return QStringLiteral(":/brenholm/logo.jpg"); }

} // namespace CompanyDetails
