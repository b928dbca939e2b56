#include "controls/tvrnumedit.h"

#include "controls/tvrnumeditaccessible.h"
#include "controls/typedcharacter.h"
#include "exceptions/exceptions.h"
#include "support/eventexceptions.h"
#include "support/isolatedtext.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QPointingDevice>
#include <QScopedValueRollback>
#include <QStyleHints>
#include <QTimerEvent>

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

} // namespace

TVrNumEdit::TVrNumEdit(QWidget *parent)
    : QLineEdit(parent)
{
    // Made here, once every member is set: adding a child sends this box an event.
    setAttribute(Qt::WA_InputMethodEnabled, acceptsInputMethods);
    TVrNumEditAccessible::install();
    connect(this, &QLineEdit::textChanged, this, &TVrNumEdit::handleTextChanged);
}

QChar TVrNumEdit::decimalSeparator()
{
    const QString separator = QLocale::system().decimalPoint();
    return separator.size() == 1 ? separator.front() : QChar(u'.');
}

double TVrNumEdit::Value() const
{
    const QString current = text();
    if (const std::optional<double> value
        = NumEditRules::valueOf(current.toStdU16String(), settings()))
        return *value;
    // Concatenated, never used as a format: the text is whatever the user pasted.
    throw EConvertError("'" + isolatedText(current).toStdString()
                        + "' is not a valid floating point value");
}

QVariant TVrNumEdit::inputMethodQuery(Qt::InputMethodQuery query) const
{
    if (query == Qt::ImEnabled)
        return acceptsInputMethods;
    return QLineEdit::inputMethodQuery(query);
}

// Should an input method commit text all the same, it is typed one character at a time. A
// character that fails ends the commit, as it ends a keystroke: one error box at most.
void TVrNumEdit::inputMethodEvent(QInputMethodEvent *event)
{
    event->accept();
    for (const QChar character : event->commitString()) {
        if (!type(character))
            return;
    }
}

void TVrNumEdit::keyPressEvent(QKeyEvent *event)
{
    const std::optional<QChar> typed = TypedCharacter::of(*event);
    if (typed) {
        event->accept();
        type(*typed);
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
    // The context menu's key where a keyboard has no Menu key, as in other Qt and GTK programs.
    else if (event->keyCombination() == QKeyCombination(Qt::ShiftModifier, Qt::Key_F10))
        openEditMenu(QContextMenuEvent::Keyboard, cursorRect().center());
    else if (TypedCharacter::mustNotReachEditor(*event))
        event->ignore();
    else
        QLineEdit::keyPressEvent(event);
}

// One typed character, through the key rules, the owner's key-press event and the editor.
// Returns false when an event handler failed on it.
bool TVrNumEdit::type(QChar typed)
{
    char key = '\0';
    if (!applyKeyRules(key, typed))
        return false;
    if (m_onKeyPress && !runEventHandler([&] { m_onKeyPress(this, key); }))
        return false;
    return key == '\0' || changeSucceeds([&] { passToEditor(key); });
}

// Sets key to the character if the box lets it through, NUL otherwise. Returns false when
// the rules' own change of the text failed, which ends the keystroke.
bool TVrNumEdit::applyKeyRules(char &key, QChar typed)
{
    const NumEditRules::KeyOutcome outcome = NumEditRules::applyKeyRules(
        typed.unicode(), editState(), settings(), m_textOnEntry.toStdU16String());
    key = outcome.key;
    if (!outcome.setByBox)
        return true;
    if (!setTextBeyondLimit(QString::fromStdU16String(outcome.setByBox->text)))
        return false;
    setCursorPosition(outcome.setByBox->cursor);
    return true;
}

NumEditSettings TVrNumEdit::settings() const
{
    NumEditSettings current = m_settings;
    current.decimalSeparator = decimalSeparator().unicode();
    return current;
}

// Sets a text of the box's own making, which the length limit does not judge, and returns
// false when the change event failed.
bool TVrNumEdit::setTextBeyondLimit(const QString &text)
{
    const QScopedValueRollback<EditOrigin> origin(m_origin, EditOrigin::Box);
    return changeSucceeds([&] { setText(text); });
}

// Runs an edit and returns false when a change event it fired failed. The change event runs
// inside QLineEdit's textChanged, which has no way back to the edit but this count.
template<typename Edit> bool TVrNumEdit::changeSucceeds(Edit edit)
{
    const std::size_t failedBefore = m_failedChanges;
    edit();
    return m_failedChanges == failedBefore;
}

// The rules decide; QLineEdit's own edit of the same kind shows it, with the accessibility
// events that go with it. A refused key leaves the selection as it was.
void TVrNumEdit::passToEditor(char key)
{
    if (!NumEditRules::typedIntoEditor(key, editState(), lengthLimit()))
        return;
    if (key == char(TypedCharacter::backspace))
        backspace();
    else
        insert(QString(QChar(key)));
}

void TVrNumEdit::pasteFirstLine(QClipboard::Mode mode)
{
    pasteText(QApplication::clipboard()->text(mode));
}

void TVrNumEdit::pasteText(const QString &text)
{
    if (isReadOnly() || isBlockedByModalWindow())
        return;
    const QString part = pastedPart(text, int(selectedText().size()));
    // As QLineEdit pastes: an empty clipboard still replaces a selection.
    if (!part.isEmpty() || hasSelectedText())
        recordEdit([&] { insert(part); });
}

QString TVrNumEdit::pastedPart(QStringView text, int replaced) const
{
    // Read in place: the rules look only at what can go in, however long the text is.
    const std::u16string_view pasted(text.utf16(), std::size_t(text.size()));
    return QString::fromStdU16String(NumEditRules::pastedPart(
        pasted,
        NumEditRules::roomBeside(this->text().size(), std::size_t(replaced), lengthLimit())));
}

void TVrNumEdit::mousePressEvent(QMouseEvent *event)
{
    QLineEdit::mousePressEvent(event);
    startLongPress(event);
}

// The second tap of a double tap may be held too.
void TVrNumEdit::mouseDoubleClickEvent(QMouseEvent *event)
{
    QLineEdit::mouseDoubleClickEvent(event);
    startLongPress(event);
}

// A touch screen has no right button: holding a finger on the box opens its menu.
void TVrNumEdit::startLongPress(const QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton
        && event->pointingDevice()->type() == QInputDevice::DeviceType::TouchScreen) {
        m_longPressAt = event->position().toPoint();
        m_longPress.start(QGuiApplication::styleHints()->mousePressAndHoldInterval(), this);
    }
}

void TVrNumEdit::mouseMoveEvent(QMouseEvent *event)
{
    if (m_longPress.isActive()
        && (event->position().toPoint() - m_longPressAt).manhattanLength()
            > QApplication::startDragDistance())
        m_longPress.stop();
    QLineEdit::mouseMoveEvent(event);
}

void TVrNumEdit::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_longPress.timerId()) {
        QLineEdit::timerEvent(event);
        return;
    }
    m_longPress.stop();
    openEditMenu(QContextMenuEvent::Mouse, m_longPressAt);
}

void TVrNumEdit::mouseReleaseEvent(QMouseEvent *event)
{
    m_longPress.stop();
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
    const int length = int(this->text().size());
    start = std::clamp(start, 0, length);
    end = std::clamp(end, start, length);
    const EditState before = editState();
    const QString part = pastedPart(text, end - start);
    recordEdit([&] {
        setSelection(start, end - start);
        insert(part);
    });
    // A refused edit leaves the selection as the user had it.
    if (this->text().toStdU16String() == before.text)
        setSelection(before.anchor, before.cursor - before.anchor);
}

void TVrNumEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    // Coming back from a popup or another window is no entering of the box.
    const bool entering = !m_entered
        || (event->reason() != Qt::PopupFocusReason
            && event->reason() != Qt::ActiveWindowFocusReason);
    if (!entering)
        return;
    m_entered = true;
    m_textOnEntry = text();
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

// Runs something the user does and keeps it as one step of the history if it changed the
// text. Whatever it sets off inside, such as the sign toggle's own change, is part of it.
template<typename Operation> void TVrNumEdit::recordEdit(Operation operation)
{
    if (m_origin != EditOrigin::Program) {
        operation();
        return;
    }
    const EditState before = editState();
    // An undo or a redo inside it, such as a key bound to Undo, is a step of the history
    // already, not a new one.
    const std::size_t stepsBefore = m_history.undoCount();
    {
        const QScopedValueRollback<EditOrigin> origin(m_origin, EditOrigin::User);
        operation();
    }
    if (m_history.undoCount() != stepsBefore || text().toStdU16String() == before.text)
        return;
    m_history.record(before, editState());
}

// Every keystroke, click, drop or middle-click paste reaches the box as an event, so each
// is recorded here, before the event's own handling sees it.
bool TVrNumEdit::event(QEvent *event)
{
    if (!canEdit(event->type()))
        return QLineEdit::event(event);
    bool handled = false;
    recordEdit([&] { handled = QLineEdit::event(event); });
    return handled;
}

// Opens the menu as the platform's own request for it would, at a point of the box.
void TVrNumEdit::openEditMenu(QContextMenuEvent::Reason reason, QPoint position)
{
    QContextMenuEvent menuEvent(reason, position, mapToGlobal(position));
    QCoreApplication::sendEvent(this, &menuEvent);
}

void TVrNumEdit::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createEditMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

// The entries carry QLineEdit's texts, so Qt's translations name them, but not the
// Ctrl+letter shortcuts that QLineEdit's menu shows: this box swallows those keys.
QMenu *TVrNumEdit::createEditMenu(QWidget *parent)
{
    auto *menu = new QMenu(parent);
    const auto addEntry
        = [&](const QString &text, const QString &iconName, bool enabled, auto command) {
              QAction *action = menu->addAction(QIcon::fromTheme(iconName), text);
              action->setObjectName(iconName);
              action->setEnabled(enabled);
              connect(action, &QAction::triggered, this, command);
          };
    const bool editable = !isReadOnly();
    const bool selected = hasSelectedText();
    const bool readable = echoMode() == Normal;
    const QString clipboardText = QApplication::clipboard()->text();
    addEntry(QLineEdit::tr("&Undo"), QStringLiteral("edit-undo"), editable && canUndoEdit(),
             [this] { undoEdit(); });
    addEntry(QLineEdit::tr("&Redo"), QStringLiteral("edit-redo"), editable && canRedoEdit(),
             [this] { redoEdit(); });
    menu->addSeparator();
    addEntry(QLineEdit::tr("Cu&t"), QStringLiteral("edit-cut"), editable && selected && readable,
             [this] { recordEdit([this] { cut(); }); });
    addEntry(QLineEdit::tr("&Copy"), QStringLiteral("edit-copy"), selected && readable,
             [this] { copy(); });
    addEntry(QLineEdit::tr("&Paste"), QStringLiteral("edit-paste"),
             editable && !clipboardText.isEmpty(),
             [this] { pasteFirstLine(QClipboard::Clipboard); });
    addEntry(QLineEdit::tr("Delete"), QStringLiteral("edit-delete"), editable && selected, [this] {
        recordEdit([this] {
            if (hasSelectedText())
                del();
        });
    });
    menu->addSeparator();
    addEntry(QLineEdit::tr("Select All"), QStringLiteral("edit-select-all"),
             !text().isEmpty() && selectedText() != text(), [this] { selectAll(); });
    return menu;
}

void TVrNumEdit::undoEdit()
{
    if (const std::optional<EditState> state = m_history.undo())
        restore(*state);
}

void TVrNumEdit::redoEdit()
{
    if (const std::optional<EditState> state = m_history.redo())
        restore(*state);
}

EditState TVrNumEdit::editState() const
{
    const int cursor = cursorPosition();
    int anchor = cursor;
    if (hasSelectedText())
        anchor = cursor == selectionStart() ? selectionEnd() : selectionStart();
    return {text().toStdU16String(), cursor, anchor};
}

void TVrNumEdit::restore(const EditState &state)
{
    if (setTextBeyondLimit(QString::fromStdU16String(state.text)))
        setSelection(state.anchor, state.cursor - state.anchor);
}

// QLineEdit::textChanged also fires when a paste replaces a selection by the same text.
void TVrNumEdit::handleTextChanged(const QString &text)
{
    if (text == m_lastText)
        return;
    m_lastText = text;
    if (m_origin == EditOrigin::Program)
        m_history.clear();
    if (m_onChange && !runEventHandler([this] { m_onChange(this); }))
        ++m_failedChanges;
}
