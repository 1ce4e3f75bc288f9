#include "ui/services/bundled_fonts.h"

#include <QDebug>
#include <QDir>
#include <QFontDatabase>
#include <QString>

void registerBundledFonts()
{
    // The faces are the program's resource ":/bundled-fonts/" (ui/CMakeLists.txt
    // says which): inside the program itself, so they are there at the first
    // frame, with no request of their own, and travel compressed with it.
    const QDir folder(QStringLiteral(":/bundled-fonts"));
    const QStringList files = folder.entryList(QDir::Files, QDir::Name);
    for (const QString &file : files) {
        if (QFontDatabase::addApplicationFont(folder.filePath(file)) < 0)
            qWarning().noquote() << "The font" << file << "could not be read; its text is drawn in another";
    }
}
