#include "controls/broughtfonts.h"

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QList>
#include <QRawFont>
#include <QStringList>

#include <algorithm>

namespace {

// The files of the fonts used alone.
QStringList &aloneFiles()
{
    static QStringList files;
    return files;
}

} // namespace

namespace BroughtFonts {

void registerFolder(const QString &folder, Use use)
{
    const QDir fonts(folder);
    for (const QString &name : fonts.entryList(QDir::Files)) {
        const QString file = fonts.filePath(name);
        if (QFontDatabase::addApplicationFont(file) >= 0 && use == Use::Alone)
            aloneFiles().append(file);
    }
}

bool canDraw(char32_t character)
{
    // Until the application has started there are no fonts to ask, nor any text drawn: a
    // display that fails to open is named from inside its constructor.
    if (aloneFiles().isEmpty() || !qGuiApp || QCoreApplication::startingUp())
        return true;
    // Loaded on the first question, which comes only with a message to show.
    static const QList<QRawFont> fonts = [] {
        QList<QRawFont> loaded;
        for (const QString &file : aloneFiles())
            loaded.append(QRawFont(file, 12));
        return loaded;
    }();
    return std::any_of(fonts.cbegin(), fonts.cend(), [character](const QRawFont &font) {
        return font.supportsCharacter(character);
    });
}

} // namespace BroughtFonts
