#include "controls/tvrnumeditaccessible.h"

#include "controls/tvrnumedit.h"

#include <QMetaObject>

#include <algorithm>
#include <limits>

namespace {

QAccessibleInterface *accessibleRatingBox(const QString &className, QObject *object)
{
    // Qt asks with the object's own class name first and then with those of its base classes, so a
    // subclass of the box gets this adapter too. Null lets Qt go on looking.
    if (className == QLatin1String(TVrNumEdit::staticMetaObject.className()))
        return new TVrNumEditAccessible(static_cast<TVrNumEdit *>(object));
    return nullptr;
}

} // namespace

// An offset from outside the program, made to lie in the text: any int may come.
int TVrNumEditAccessible::inText(int offset) const
{
    // With the text "125", -1 becomes 0 and 9 becomes 3, the caret's place after the last
    // character.
    return std::clamp(offset, 0, characterCount());
}

// The edit runs once the caller has had its answer: an edit may open the modal error box,
// whose own event loop would keep the reply from the caller until the box is closed. While
// a modal window blocks the box, a write is refused as a key is, then or when it runs.
//
// A client's text never holds a NUL, which a D-Bus string cannot carry: a NUL here is Qt's
// bridge padding the text to the length the client named, and the text ends before it.
void TVrNumEditAccessible::replaceLater(int startOffset, int endOffset, const QString &text)
{
    TVrNumEdit *box = edit();
    if (box->isBlockedByModalWindow())
        return;
    const qsizetype padding = text.indexOf(QChar(u'\0'));
    const QString written = padding < 0 ? text : text.left(padding);
    QMetaObject::invokeMethod(
        box,
        [box, startOffset, endOffset, written] {
            box->replaceAsPaste(startOffset, endOffset, written);
        },
        Qt::QueuedConnection);
}

// The box's text as assistive technology reads it: a NUL, which a pasted text may bring and
// which would end the text on its way over D-Bus, is read as the replacement character, so
// that every offset still names the same character.
QString TVrNumEditAccessible::readableText() const
{
    QString text = edit()->text();
    text.replace(QChar(u'\0'), QChar::ReplacementCharacter);
    return text;
}

TVrNumEditAccessible::TVrNumEditAccessible(TVrNumEdit *edit)
    : QAccessibleWidget(edit, QAccessible::EditableText)
{ }

void TVrNumEditAccessible::install()
{
    // The static's initialiser runs once, so the factory is registered a single time however many
    // boxes are constructed.
    static const bool installed = [] {
        QAccessible::installFactory(accessibleRatingBox);
        return true;
    }();
    Q_UNUSED(installed);
}

TVrNumEdit *TVrNumEditAccessible::edit() const
{
    // The cast holds because the constructor accepts no other kind of widget.
    return static_cast<TVrNumEdit *>(widget());
}

void *TVrNumEditAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The result is an untyped pointer, so each cast must first pick the matching base: the
    // interfaces lie at different addresses inside the object.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

// Behind a modal window, such as the error box, the box takes no write for now, and says so:
// a bridge that asks before it writes then tells the client that the write was refused.
QAccessible::State TVrNumEditAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    const bool takesWrites = !edit()->isReadOnly() && !edit()->isBlockedByModalWindow();
    state.editable = takesWrites;
    state.readOnly = !takesWrites;
    state.selectableText = true;
    state.focusable = true;
    return state;
}

QString TVrNumEditAccessible::text(QAccessible::Text type) const
{
    if (type == QAccessible::Value)
        return readableText();
    return QAccessibleWidget::text(type);
}

void TVrNumEditAccessible::setText(QAccessible::Text type, const QString &text)
{
    if (type == QAccessible::Value)
        replaceLater(0, std::numeric_limits<int>::max(), text); // the whole text, as it is then
    else
        QAccessibleWidget::setText(type, text);
}

void TVrNumEditAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
    if (selectionIndex == 0 && edit()->hasSelectedText()) {
        *startOffset = edit()->selectionStart();
        *endOffset = edit()->selectionEnd();
    }
}

int TVrNumEditAccessible::selectionCount() const
{
    return edit()->hasSelectedText() ? 1 : 0;
}

void TVrNumEditAccessible::addSelection(int startOffset, int endOffset)
{
    // The box has one selection at most, so adding one replaces it.
    setSelection(0, startOffset, endOffset);
}

void TVrNumEditAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        edit()->deselect();
}

void TVrNumEditAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    // An end before the start gives a negative length: on "1250", 3 to 1 becomes setSelection(3,
    // -2), which selects "25" with the caret at 1.
    if (selectionIndex == 0)
        edit()->setSelection(inText(startOffset), inText(endOffset) - inText(startOffset));
}

int TVrNumEditAccessible::cursorPosition() const
{
    return edit()->cursorPosition();
}

void TVrNumEditAccessible::setCursorPosition(int position)
{
    edit()->setCursorPosition(inText(position));
}

QString TVrNumEditAccessible::text(int startOffset, int endOffset) const
{
    const int start = inText(startOffset);
    return readableText().mid(start, std::max(inText(endOffset) - start, 0));
}

int TVrNumEditAccessible::characterCount() const
{
    return int(edit()->text().size());
}

// Qt's bridge asks for every offset of a range a client names, however far past the text.
QRect TVrNumEditAccessible::characterRect(int offset) const
{
    // The offset equal to the length passes, since the caret can stand there; the box answers it
    // with a rectangle one pixel wide.
    if (offset < 0 || offset > characterCount())
        return {};
    const QRect local = edit()->characterRect(offset);
    return QRect(edit()->mapToGlobal(local.topLeft()), local.size());
}

int TVrNumEditAccessible::offsetAtPoint(const QPoint &point) const
{
    return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
}

// The whole text is always in view.
void TVrNumEditAccessible::scrollToSubstring(int, int) { }

// The text has no attributes: one run over the whole of it answers every offset. A run of
// no characters would have a screen reader read the text only up to the offset it asked at.
QString TVrNumEditAccessible::attributes(int, int *startOffset, int *endOffset) const
{
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

QString TVrNumEditAccessible::segment(int offset, QAccessible::TextBoundaryType boundaryType,
                                      AccessibleTextSegment::Place place, int *startOffset,
                                      int *endOffset) const
{
    const AccessibleTextSegment found
        = AccessibleTextSegment::of(readableText(), offset, boundaryType, place);
    *startOffset = found.start;
    *endOffset = found.end;
    return found.text;
}

QString TVrNumEditAccessible::textBeforeOffset(int offset,
                                               QAccessible::TextBoundaryType boundaryType,
                                               int *startOffset, int *endOffset) const
{
    return segment(offset, boundaryType, AccessibleTextSegment::Place::Before, startOffset,
                   endOffset);
}

QString TVrNumEditAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                           int *startOffset, int *endOffset) const
{
    return segment(offset, boundaryType, AccessibleTextSegment::Place::At, startOffset, endOffset);
}

QString TVrNumEditAccessible::textAfterOffset(int offset,
                                              QAccessible::TextBoundaryType boundaryType,
                                              int *startOffset, int *endOffset) const
{
    return segment(offset, boundaryType, AccessibleTextSegment::Place::After, startOffset,
                   endOffset);
}

void TVrNumEditAccessible::deleteText(int startOffset, int endOffset)
{
    replaceLater(startOffset, endOffset, {});
}

void TVrNumEditAccessible::insertText(int offset, const QString &text)
{
    // Equal offsets replace nothing, and one past the end is clamped there, so the text is
    // appended.
    replaceLater(offset, offset, text);
}

void TVrNumEditAccessible::replaceText(int startOffset, int endOffset, const QString &text)
{
    replaceLater(startOffset, endOffset, text);
}
