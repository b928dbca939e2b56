/*
 * Writes out the characters of a user's text that would not show, wraps the result for quoting,
 * and strips the program's own marks again for speech.
 */
#include "support/isolatedtext.h"

#include "support/broughtfonts.h"

#include <QList>

namespace {

constexpr char16_t leftToRightMark = 0x200e;
constexpr char16_t firstStrongIsolate = 0x2068;
constexpr char16_t popDirectionalIsolate = 0x2069;

bool hidesInsteadOfShowing(char32_t character)
{
    switch (QChar::category(character)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    case QChar::Separator_Space:
        return character != u' ';
    default:
        return false;
    }
}

} // namespace

QString visibleText(const QString &text)
{
    QString shown;
    // Whole code points, so that a surrogate pair is judged and written as one character.
    const QList<uint> characters = text.toUcs4();
    for (const char32_t character : characters) {
        // The code is padded to four digits: a tab becomes <U+0009>, a zero-width space <U+200B>.
        if (hidesInsteadOfShowing(character) || !BroughtFonts::canDraw(character))
            shown += QStringLiteral("<U+%1>").arg(uint(character), 4, 16, QChar(u'0')).toUpper();
        else
            shown += QString::fromUcs4(&character, 1);
    }
    return shown;
}

QString isolatedText(const QString &text)
{
    // The text's own isolates are already spelled out here, so none can close the outer one early.
    return QChar(firstStrongIsolate) + visibleText(text) + QChar(popDirectionalIsolate);
}

QString withoutDirectionMarks(const QString &sentence)
{
    QString plain = sentence;
    plain.removeIf([](QChar character) {
        return character == leftToRightMark || character == firstStrongIsolate
            || character == popDirectionalIsolate;
    });
    return plain;
}
