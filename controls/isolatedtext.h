#ifndef CONTROLS_ISOLATEDTEXT_H
#define CONTROLS_ISOLATEDTEXT_H

#include <QString>

// A user's text made fit to quote inside a sentence shown as plain text: wrapped in a
// first-strong isolate (U+2068 ... U+2069), so that neither its direction nor any mark in it
// reorders the sentence, and with every character that would act instead of showing
// (control codes, NUL included, line and paragraph separators, the marks and embeddings of
// bidirectional text) written as <U+XXXX>.
QString isolatedText(const QString &text);

#endif // CONTROLS_ISOLATEDTEXT_H
