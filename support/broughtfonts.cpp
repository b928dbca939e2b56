#include "support/broughtfonts.h"

#include "support/filebytes.h"

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QList>
#include <QRawFont>

#include <algorithm>

namespace {

// The fonts used alone, as registered.
QList<QByteArray> &aloneFonts()
{
    static QList<QByteArray> fonts;
    return fonts;
}

} // namespace

namespace BroughtFonts {

void registerFolder(const QString &folder, Use use)
{
    const QDir fonts(folder);
    for (const QString &name : fonts.entryList(QDir::Files)) {
        // Given its bytes, Qt reads the font where it lies rather than reading in a copy
        // now and another when it first draws with it.
        const QByteArray font = fileBytes(fonts.filePath(name));
        if (QFontDatabase::addApplicationFontFromData(font) >= 0 && use == Use::Alone)
            aloneFonts().append(font);
    }
}

bool areUsedAlone()
{
    return !aloneFonts().isEmpty();
}

bool canDraw(char32_t character)
{
    // Until the application has started there are no fonts to ask, nor any text drawn: a
    // display that fails to open is named from inside its constructor.
    if (aloneFonts().isEmpty() || !qGuiApp || QCoreApplication::startingUp())
        return true;
    // Loaded on the first question, which comes only with a message to show.
    static const QList<QRawFont> fonts = [] {
        QList<QRawFont> loaded;
        for (const QByteArray &font : aloneFonts())
            loaded.append(QRawFont(font, 12));
        return loaded;
    }();
    return std::any_of(fonts.cbegin(), fonts.cend(), [character](const QRawFont &font) {
        return font.supportsCharacter(character);
    });
}

} // namespace BroughtFonts
