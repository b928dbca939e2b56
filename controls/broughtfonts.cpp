#include "controls/broughtfonts.h"

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QList>
#include <QRawFont>
#include <QStringList>

#include <algorithm>

namespace {

struct Brought
{
    QStringList files;
    QStringList families;
};

Brought &brought()
{
    static Brought fonts;
    return fonts;
}

// Empty where Qt knows fonts besides those brought: there Qt falls back on them, and the
// system decides what can be drawn.
QList<QRawFont> onlyFonts()
{
    const Brought &fonts = brought();
    const QStringList known = QFontDatabase::families();
    const bool othersKnown = std::any_of(known.cbegin(), known.cend(), [&fonts](const QString &family) {
        return !fonts.families.contains(family);
    });
    QList<QRawFont> only;
    if (!othersKnown) {
        for (const QString &file : fonts.files)
            only.append(QRawFont(file, 12));
    }
    return only;
}

} // namespace

namespace BroughtFonts {

void registerFolder(const QString &folder)
{
    const QDir fonts(folder);
    for (const QString &name : fonts.entryList(QDir::Files)) {
        const QString file = fonts.filePath(name);
        const int id = QFontDatabase::addApplicationFont(file);
        if (id < 0)
            continue;
        brought().files.append(file);
        brought().families.append(QFontDatabase::applicationFontFamilies(id));
    }
}

bool canDraw(char32_t character)
{
    // Until the application has started there are no fonts to ask, nor any text drawn: a
    // display that fails to open is named from inside its constructor.
    if (!qGuiApp || QCoreApplication::startingUp())
        return true;
    static const QList<QRawFont> only = onlyFonts();
    return only.isEmpty() || std::any_of(only.cbegin(), only.cend(), [character](const QRawFont &font) {
        return font.supportsCharacter(character);
    });
}

} // namespace BroughtFonts
