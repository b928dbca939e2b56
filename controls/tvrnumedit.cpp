#include "controls/tvrnumedit.h"

#include "controls/longpressmenu.h"
#include "controls/numeditmenu.h"
#include "controls/tvrnumeditaccessible.h"
#include "controls/typedcharacter.h"
#include "numedit/conversionerror.h"
#include "support/broughtfonts.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QScopedValueRollback>

#include <algorithm>
#include <optional>

namespace {

// Input methods and compose sequences are off: the platform then delivers the keys
// themselves, and a dead key types nothing.
constexpr bool acceptsInputMethods = false;

// Text dragged in from elsewhere is copied, never moved: the other program keeps it.
void offerCopyOnly(QDragMoveEvent *event, const QWidget *box)
{
    if (!event->isAccepted() || event->source() == box)
        return;
    if (event->possibleActions() & Qt::CopyAction)
        event->setDropAction(Qt::CopyAction);
    else
        event->ignore();
}

// The events through which QLineEdit itself changes the text for the user. A timer is one:
// QLineEdit starts dragging a selection out from a timer, and a drag that moves it away
// deletes it there.
bool canEdit(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Drop:
    case QEvent::Timer:
        return true;
    default:
        return false;
    }
}

// A text as the machine reads it, without a copy: a paste may be huge, and only what fits
// is looked at.
std::u16string_view inPlace(QStringView text)
{
    return {text.utf16(), std::size_t(text.size())};
}

} // namespace

TVrNumEdit::TVrNumEdit(QWidget *parent)
    : QLineEdit(parent)
    , m_box(*this)
{
    // Made here, once every member is set: adding a child sends this box an event.
    setAttribute(Qt::WA_InputMethodEnabled, acceptsInputMethods);
    TVrNumEditAccessible::install();
    new LongPressMenu(this);
    changeSetting(&NumEditSettings::decimalSeparator, decimalSeparator().unicode());
    connect(this, &QLineEdit::textChanged, this, &TVrNumEdit::takeProgramText);
}

QChar TVrNumEdit::decimalSeparator()
{
    const QString separator = QLocale::system().decimalPoint();
    return separator.size() == 1 ? separator.front() : QChar(u'.');
}

double TVrNumEdit::Value() const
{
    if (const std::optional<double> value = m_box.value())
        return *value;
    throw notAFloatingPointValue(m_box.text(), BroughtFonts::canDraw);
}

QVariant TVrNumEdit::inputMethodQuery(Qt::InputMethodQuery query) const
{
    if (query == Qt::ImEnabled)
        return acceptsInputMethods;
    return QLineEdit::inputMethodQuery(query);
}

void TVrNumEdit::takeSelection()
{
    const int cursor = cursorPosition();
    int anchor = cursor;
    if (hasSelectedText())
        anchor = cursor == selectionStart() ? selectionEnd() : selectionStart();
    m_box.select(anchor, cursor);
}

void TVrNumEdit::type(std::u16string_view typed)
{
    takeSelection();
    m_box.type(typed);
}

// Should an input method commit text all the same, it is typed one character at a time. A
// character that fails ends the commit, as it ends a keystroke: one error box at most.
void TVrNumEdit::inputMethodEvent(QInputMethodEvent *event)
{
    event->accept();
    type(event->commitString().toStdU16String());
}

void TVrNumEdit::keyPressEvent(QKeyEvent *event)
{
    takeSelection();
    if (m_box.press(TypedCharacter::keyPressOf(*event))) {
        event->accept();
        return;
    }
    // Where a platform binds Undo or Redo to a key that types nothing (Alt+Backspace on
    // Windows), the box's own history answers it.
    if (event->matches(QKeySequence::Undo))
        undoEdit();
    else if (event->matches(QKeySequence::Redo))
        redoEdit();
    else if (event->matches(QKeySequence::Paste))
        pasteFirstLine(QClipboard::Clipboard);
    else if (event->matches(QKeySequence::Cut))
        cutEdit();
    // The context menu's key where a keyboard has no Menu key, as in other Qt and GTK programs.
    else if (event->keyCombination() == QKeyCombination(Qt::ShiftModifier, Qt::Key_F10)) {
        QContextMenuEvent menuEvent(QContextMenuEvent::Keyboard, cursorRect().center(),
                                    mapToGlobal(cursorRect().center()));
        QCoreApplication::sendEvent(this, &menuEvent);
    } else if (TypedCharacter::mustNotReachEditor(*event))
        event->ignore();
    else
        QLineEdit::keyPressEvent(event);
}

void TVrNumEdit::pasteFirstLine(QClipboard::Mode mode)
{
    if (isReadOnly() || isBlockedByModalWindow())
        return;
    takeSelection();
    const EditState &state = m_box.state();
    const QString pasted = QApplication::clipboard()->text(mode);
    m_box.replace(std::min(state.anchor, state.cursor), std::max(state.anchor, state.cursor),
                  inPlace(pasted));
}

void TVrNumEdit::pasteEdit()
{
    pasteFirstLine(QClipboard::Clipboard);
}

void TVrNumEdit::cutEdit()
{
    if (isReadOnly() || !hasSelectedText() || echoMode() != Normal)
        return;
    copy();
    takeSelection();
    m_box.deleteSelection();
}

void TVrNumEdit::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::MiddleButton && QApplication::clipboard()->supportsSelection()) {
        deselect();
        pasteFirstLine(QClipboard::Selection);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void TVrNumEdit::dragEnterEvent(QDragEnterEvent *event)
{
    QLineEdit::dragEnterEvent(event);
    offerCopyOnly(event, this);
}

void TVrNumEdit::dragMoveEvent(QDragMoveEvent *event)
{
    QLineEdit::dragMoveEvent(event);
    offerCopyOnly(event, this);
}

// A drop the box's rules refuse is refused to its source too, so that nothing is lost there.
void TVrNumEdit::dropEvent(QDropEvent *event)
{
    if (event->source() == this) {
        QLineEdit::dropEvent(event);
        return;
    }
    const QMimeData *data = event->mimeData();
    const QString before = text();
    if (data->hasText() && (event->possibleActions() & Qt::CopyAction) && !isReadOnly()) {
        const int position = cursorPositionAt(event->position().toPoint());
        replaceAsPaste(position, position, data->text());
    }
    if (text() == before) {
        event->setDropAction(Qt::IgnoreAction);
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

bool TVrNumEdit::isBlockedByModalWindow() const
{
    const QWidget *modal = QApplication::activeModalWidget();
    return modal && modal != window();
}

void TVrNumEdit::replaceAsPaste(int start, int end, const QString &text)
{
    if (isBlockedByModalWindow())
        return;
    takeSelection();
    const EditState before = m_box.state();
    m_box.replace(start, end, inPlace(text));
    // A refused edit leaves the selection as the user had it.
    if (m_box.text() == before.text) {
        m_box.select(before.anchor, before.cursor);
        showState();
    }
}

void TVrNumEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    // Qt tells assistive technology of the focus going to a popup's entry, not of its coming
    // back when the popup closes; a screen reader would go on reading the entry.
    if (event->reason() == Qt::PopupFocusReason) {
        QAccessibleEvent focused(this, QAccessible::Focus);
        QAccessible::updateAccessibility(&focused);
    }
    // Coming back from a popup or another window is no entering of the box.
    const bool entering = !m_entered
        || (event->reason() != Qt::PopupFocusReason
            && event->reason() != Qt::ActiveWindowFocusReason);
    if (!entering)
        return;
    m_entered = true;
    m_box.enter();
    // Selecting sends the screen reader selection events before the focus event, which it
    // then takes silently; an empty text has nothing to select.
    if (m_autoSelect && !text().isEmpty())
        selectAll();
}

QRect TVrNumEdit::characterRect(int position) const
{
    // The caret's place is the one position QLineEdit tells; the others are measured from it.
    const QString shown = text();
    position = std::clamp(position, 0, int(shown.size()));
    const QFontMetrics metrics(font());
    const QRect caret = cursorRect();
    const int left = caret.center().x() + metrics.horizontalAdvance(shown.left(position))
        - metrics.horizontalAdvance(shown.left(cursorPosition()));
    const int width = position < shown.size() ? metrics.horizontalAdvance(shown.at(position)) : 1;
    return QRect(left, caret.top(), width, caret.height());
}

// QLineEdit edits on its own only inside these events; what it wrote then is taken back
// once it is done.
bool TVrNumEdit::event(QEvent *event)
{
    if (!canEdit(event->type()))
        return QLineEdit::event(event);
    ++m_editorDepth;
    const bool handled = QLineEdit::event(event);
    if (--m_editorDepth == 0)
        takeEditorsEdit();
    return handled;
}

void TVrNumEdit::contextMenuEvent(QContextMenuEvent *event)
{
    // The menu that closed last stays until this one opens: a screen reader still asks about
    // the entry it read last when the focus has come back to the box.
    delete m_menu;
    QMenu *menu = createEditMenu(this);
    m_menu = menu;
    menu->popup(event->globalPos());
    // Opened from the keyboard, the menu starts on its first entry, which a screen reader
    // then reads: nothing else tells it that a menu has opened.
    if (event->reason() == QContextMenuEvent::Keyboard) {
        const QList<QAction *> entries = menu->actions();
        const auto first = std::find_if(entries.cbegin(), entries.cend(), [](QAction *entry) {
            return entry->isEnabled() && !entry->isSeparator();
        });
        if (first != entries.cend())
            menu->setActiveAction(*first);
    }
}

QMenu *TVrNumEdit::createEditMenu(QWidget *parent)
{
    return createNumEditMenu(this, parent);
}

void TVrNumEdit::undoEdit()
{
    m_box.undo();
}

void TVrNumEdit::redoEdit()
{
    m_box.redo();
}

void TVrNumEdit::deleteEdit()
{
    takeSelection();
    m_box.deleteSelection();
}

void TVrNumEdit::runMenuCommand(const std::function<void()> &command)
{
    const QScopedValueRollback<bool> running(m_runningMenuCommand, true);
    command();
}

// Shows a change of the machine's text as QLineEdit's own edit of the same kind would, with
// the accessibility events that go with it: a typed digit is an insertion, a step in the
// history a new text.
void TVrNumEdit::showBoxChange(const TextChange &change)
{
    const QScopedValueRollback<bool> showing(m_showing, true);
    QString edited = text();
    const QString inserted = QString::fromStdU16String(change.inserted);
    edited.replace(change.start, change.removed, inserted);
    if (!change.wholeText && edited.toStdU16String() == m_box.text() && edited != text()) {
        setSelection(change.start, change.removed);
        if (inserted.isEmpty())
            del();
        else
            insert(inserted);
    }
    showState();
}

void TVrNumEdit::showState()
{
    const QScopedValueRollback<bool> showing(m_showing, true);
    const EditState &state = m_box.state();
    if (text().toStdU16String() != state.text)
        setText(QString::fromStdU16String(state.text));
    if (state.anchor == state.cursor)
        setCursorPosition(state.cursor);
    else
        setSelection(state.anchor, state.cursor - state.anchor);
}

// Only the program sets the text past the machine: QLineEdit's setText and its other public
// edits are no virtuals.
void TVrNumEdit::takeProgramText(const QString &text)
{
    if (!m_showing && m_editorDepth == 0)
        m_box.setText(text.toStdU16String());
}

void TVrNumEdit::takeEditorsEdit()
{
    const QString shown = text();
    const std::u16string_view written = inPlace(shown);
    if (written == m_box.text())
        return;
    const TextChange change = NumEditRules::changeBetween(m_box.text(), written);
    m_box.replace(change.start, change.start + change.removed, change.inserted);
    // What the rules refused is taken out again.
    showState();
}
