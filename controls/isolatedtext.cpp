/*
 * Walks a text by code point, spells out those that act instead of showing, and sets the result
 * between two isolate marks.
 */
#include "controls/isolatedtext.h"

#include <QList>

namespace {

constexpr char16_t firstStrongIsolate = 0x2068;
constexpr char16_t popDirectionalIsolate = 0x2069;

bool actsInsteadOfShowing(char32_t character)
{
    switch (QChar::category(character)) {
    case QChar::Other_Control:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        break;
    }
    return character == 0x061c // Arabic letter mark
        || character == 0x200e || character == 0x200f // left-to-right and right-to-left marks
        || (character >= 0x202a && character <= 0x202e) // embeddings and overrides
        || (character >= 0x2066 && character <= 0x2069); // isolates
}

} // namespace

QString isolatedText(const QString &text)
{
    QString shown {QChar(firstStrongIsolate)};
    const QList<uint> characters = text.toUcs4();
    for (const char32_t character : characters) {
        // At least four hex digits, raised to capitals afterwards: a line feed, 10, gives 000a and
        // then U+000A.
        if (actsInsteadOfShowing(character))
            shown += QStringLiteral("<U+%1>").arg(uint(character), 4, 16, QChar(u'0')).toUpper();
        else
            shown += QString::fromUcs4(&character, 1);
    }
    // Isolate marks within the text were spelled out above, so none of them can close the isolate
    // early.
    return shown + QChar(popDirectionalIsolate);
}
