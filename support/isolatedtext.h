#ifndef SUPPORT_ISOLATEDTEXT_H
#define SUPPORT_ISOLATEDTEXT_H

#include <QString>

// A user's text with every character that would act, or hide, instead of showing written as
// <U+XXXX>: control codes (NUL included), line and paragraph separators, format characters
// (the marks, embeddings and isolates of bidirectional text, zero-width spaces, the soft
// hyphen, the byte-order mark), every space other than the plain one, which would read as a
// plain one, and any character that no font can draw, which would show as an empty box.
QString visibleText(const QString &text);

// A user's text made fit to quote inside a sentence shown as plain text: its visible form
// wrapped in a first-strong isolate (U+2068 ... U+2069), so that neither its direction nor
// any mark in it reorders the sentence.
QString isolatedText(const QString &text);

// A sentence as a screen reader should have it: without the marks that only steer its
// drawing (the left-to-right mark and the isolates above), which speech would read aloud.
// The user's own marks are written out by visibleText, so only the program's go.
QString withoutDirectionMarks(const QString &sentence);

#endif // SUPPORT_ISOLATEDTEXT_H
