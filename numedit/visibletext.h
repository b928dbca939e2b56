#ifndef NUMEDIT_VISIBLETEXT_H
#define NUMEDIT_VISIBLETEXT_H

#include <string>
#include <string_view>

// Whether the front end can draw a character; null where every character is drawn.
using CanDraw = bool (*)(char32_t character);

// A user's text with every character that would act, or hide, instead of showing written as
// <U+XXXX>: control codes (NUL included), line and paragraph separators, format characters
// (the marks, embeddings and isolates of bidirectional text, zero-width spaces, the soft
// hyphen, the byte-order mark), every space other than the plain one, which would read as a
// plain one, half a surrogate pair, and any character the front end cannot draw, which would
// show as an empty box.
std::u16string visibleText(std::u16string_view text, CanDraw canDraw = nullptr);

// The text in UTF-8, as the program's messages are kept.
std::string toUtf8(std::u16string_view text);

#endif // NUMEDIT_VISIBLETEXT_H
