#ifndef SUPPORT_ACCESSIBLETEXTSEGMENT_H
#define SUPPORT_ACCESSIBLETEXTSEGMENT_H

#include <QAccessible>
#include <QString>

// The piece of a text that a screen reader asks for beside or at an offset: a character, a
// word, a sentence, a line or the whole text. Qt's own default for these questions loops
// forever where the finder reaches the end of the text (the word at the end of "15"), so
// every text interface of the program answers them here, in one pass over the text.
struct AccessibleTextSegment
{
    enum class Place { Before, At, After };

    // The segment of the kind the boundary names at, before or after offset. Any int may
    // come as the offset; -1 stands for the end of the text, as in Qt's interface. A segment
    // that does not exist (before the first, after the last) is empty, at the text's edge.
    static AccessibleTextSegment of(const QString &text, int offset,
                                    QAccessible::TextBoundaryType boundary, Place place);

    int start = 0;
    int end = 0;
    QString text;
};

#endif // SUPPORT_ACCESSIBLETEXTSEGMENT_H
