#include "ui/services/bundled_fonts.h"

#include <QByteArray>
#include <QDebug>
#include <QDir>
#include <QFontDatabase>
#include <QResource>
#include <QString>

void registerBundledFonts()
{
    // The faces are the program's resource ":/bundled-fonts/" (ui/CMakeLists.txt
    // says which): inside the program itself, so they are there at the first
    // frame, with no request of their own, and travel compressed with it.
    // Stored uncompressed, Qt reads each face where it lies in the program,
    // which stays in place as long as it runs, rather than from a copy.
    const QDir folder(QStringLiteral(":/bundled-fonts"));
    const QStringList files = folder.entryList(QDir::Files, QDir::Name);
    for (const QString &file : files) {
        const QResource face(folder.filePath(file));
        const QByteArray data = face.compressionAlgorithm() == QResource::NoCompression
            ? QByteArray::fromRawData(reinterpret_cast<const char *>(face.data()), face.size())
            : QByteArray();
        if (data.isEmpty() || QFontDatabase::addApplicationFontFromData(data) < 0)
            qWarning().noquote() << "The font" << file << "could not be read; its text is drawn in another";
    }
}
