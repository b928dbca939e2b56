/*
 * Writes out a user's text through the overload of visibleText that takes a view, wraps the result
 * between quoteStart and quoteEnd for quoting, and takes those marks out again for speech.
 */
#include "support/isolatedtext.h"

#include "numedit/conversionerror.h"
#include "numedit/visibletext.h"
#include "support/broughtfonts.h"

namespace {

constexpr char16_t leftToRightMark = 0x200e;

QString fromView(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), qsizetype(text.size()));
}

} // namespace

QString visibleText(const QString &text)
{
    // The view borrows the characters of text, which outlives the call, while the QString returned
    // holds its own copy.
    return QString::fromStdU16String(
        ::visibleText(std::u16string_view(QStringView(text).utf16(), std::size_t(text.size())),
                      BroughtFonts::canDraw));
}

QString isolatedText(const QString &text)
{
    return fromView(quoteStart) + visibleText(text) + fromView(quoteEnd);
}

QString withoutDirectionMarks(const QString &sentence)
{
    QString plain = sentence;
    plain.removeIf([](QChar character) {
        return character == leftToRightMark || character == quoteStart.front()
            || character == quoteEnd.front();
    });
    return plain;
}
