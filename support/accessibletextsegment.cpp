#include "support/accessibletextsegment.h"

#include <QList>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace {

// Where the segments of a kind begin, in order, with the text's end last: a text of n
// segments gives n + 1 positions, an empty text the one position 0.
QList<int> segmentEdges(const QString &text, QAccessible::TextBoundaryType boundary)
{
    const int size = int(text.size());
    QList<int> edges {0};
    const auto add = [&](int position) {
        if (position > edges.back())
            edges.append(position);
    };
    switch (boundary) {
    case QAccessible::NoBoundary:
        break;
    case QAccessible::LineBoundary:
    case QAccessible::ParagraphBoundary:
        // A line keeps its line break, as in Qt's text widgets.
        for (int position = 0; position < size; ++position) {
            if (text.at(position) == u'\n')
                add(position + 1);
        }
        break;
    case QAccessible::CharBoundary:
    case QAccessible::WordBoundary:
    case QAccessible::SentenceBoundary: {
        const auto type = boundary == QAccessible::CharBoundary ? QTextBoundaryFinder::Grapheme
            : boundary == QAccessible::WordBoundary             ? QTextBoundaryFinder::Word
                                                                : QTextBoundaryFinder::Sentence;
        QTextBoundaryFinder finder(type, text);
        // Words alternate with what lies between them; only the edges of a word count.
        const auto itemEdge = QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem;
        for (qsizetype position = finder.toNextBoundary(); position > 0 && position < size;
             position = finder.toNextBoundary()) {
            if (boundary != QAccessible::WordBoundary || (finder.boundaryReasons() & itemEdge))
                add(int(position));
        }
        break;
    }
    }
    add(size);
    return edges;
}

} // namespace

AccessibleTextSegment AccessibleTextSegment::of(const QString &text, int offset,
                                                QAccessible::TextBoundaryType boundary, Place place)
{
    const int size = int(text.size());
    offset = offset == -1 ? size : std::clamp(offset, 0, size);
    const QList<int> edges = segmentEdges(text, boundary);
    const int segments = int(edges.size()) - 1;
    const auto segment = [&](int index) {
        if (index < 0)
            return AccessibleTextSegment {0, 0, {}};
        if (index >= segments)
            return AccessibleTextSegment {size, size, {}};
        const int start = edges.at(index);
        const int end = edges.at(index + 1);
        return AccessibleTextSegment {start, end, text.mid(start, end - start)};
    };
    // The segment that holds the offset. At the end of the text that is the last segment, so
    // that the word or line a caret has just passed is read, except for a character: there is
    // none after the last.
    int at = int(std::upper_bound(edges.cbegin(), edges.cend(), offset) - edges.cbegin()) - 1;
    if (offset == size && boundary != QAccessible::CharBoundary)
        at = segments - 1;
    switch (place) {
    case Place::Before:
        return segment(at - 1);
    case Place::At:
        return segment(at);
    case Place::After:
        return segment(at + 1);
    }
    return {};
}
