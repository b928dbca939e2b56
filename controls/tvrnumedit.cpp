#include "controls/tvrnumedit.h"

#include "controls/eventexceptions.h"
#include "controls/floatconversion.h"
#include "controls/typedlengthvalidator.h"
#include "points/exceptions.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QScopeGuard>
#include <QScopedValueRollback>

#include <algorithm>
#include <optional>

namespace {

constexpr char16_t backspaceCode = 8;
constexpr char16_t escapeCode = 27;
constexpr char16_t enterCode = 13;
constexpr char16_t deleteCode = 127;

bool isAsciiDigit(QChar character)
{
    return character >= u'0' && character <= u'9';
}

// The character a key event types, the way a Windows edit box receives it: printable
// characters, Backspace, Enter, Esc, and Ctrl+letter as its control code (Ctrl+V is 0x16).
// The modifiers decide, not the event's text: X11 sends "\x16" for Ctrl+V, QTest sends "v".
// Keys that type nothing (Delete, arrows, Home, Shift+Insert...) yield nothing.
std::optional<QChar> typedCharacter(const QKeyEvent &event)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    if (modifiers & (Qt::AltModifier | Qt::MetaModifier))
        return std::nullopt;
    const int key = event.key();
    if (modifiers & Qt::ControlModifier) {
        if (key >= Qt::Key_A && key <= Qt::Key_Z)
            return QChar(char16_t(key - Qt::Key_A + 1));
        if (key == Qt::Key_Backspace)
            return QChar(deleteCode);
        return std::nullopt;
    }
    switch (key) {
    case Qt::Key_Backspace:
        return QChar(backspaceCode);
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QChar(enterCode);
    case Qt::Key_Escape:
        return QChar(escapeCode);
    default:
        break;
    }
    const QString text = event.text();
    if (!text.isEmpty() && text.front().isPrint())
        return text.front();
    return std::nullopt;
}

// A combination such as Alt+A or Ctrl+5: no typed character here, and not an editing key
// either, so it must not reach the editor, which would insert its text.
bool isShortcutWithText(const QKeyEvent &event)
{
    const QString text = event.text();
    return (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        && !text.isEmpty() && text.front().isPrint();
}

} // namespace

TVrNumEdit::TVrNumEdit(QWidget *parent)
    : QLineEdit(parent)
{
    // Made here, once every member is set: adding a child sends this box an event.
    m_lengthValidator = new TypedLengthValidator(this);
    setValidator(m_lengthValidator);
    // Composed input would bypass the key rules; a rating needs no input method.
    setAttribute(Qt::WA_InputMethodEnabled, false);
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
    if (current.isEmpty())
        return m_minValue;
    if (const std::optional<double> value = TextToFloat(current, decimalSeparator()))
        return *value;
    // Concatenated, never used as a format: the text is whatever the user pasted.
    throw EConvertError("'" + current.toStdString() + "' is not a valid floating point value");
}

int TVrNumEdit::maxTypedLength() const
{
    return m_lengthValidator->limit();
}

void TVrNumEdit::setMaxTypedLength(int length)
{
    m_lengthValidator->setLimit(length);
}

void TVrNumEdit::keyPressEvent(QKeyEvent *event)
{
    const std::optional<QChar> typed = typedCharacter(*event);
    if (!typed) {
        // Where a platform binds Undo or Redo to a key that types nothing (Alt+Backspace),
        // the box's own history answers it.
        if (event->matches(QKeySequence::Undo))
            undo();
        else if (event->matches(QKeySequence::Redo))
            redo();
        else if (isShortcutWithText(*event))
            event->ignore();
        else
            QLineEdit::keyPressEvent(event);
        return;
    }
    event->accept();
    char key = '\0';
    if (!applyKeyRules(key, *typed))
        return;
    if (m_onKeyPress && !runEventHandler([&] { m_onKeyPress(this, key); }))
        return;
    if (key != '\0')
        passToEditor(key);
}

// Sets key to the character if the box lets it through, NUL otherwise. Returns false when
// the rule's own change of the text failed, which ends the keystroke.
bool TVrNumEdit::applyKeyRules(char &key, QChar typed)
{
    key = '\0';
    if (typed == u'-')
        return toggleSign();
    if (typed == QChar(escapeCode) && m_restoreOnEsc)
        return setTextBeyondLimit(m_textOnEntry);
    const bool separatorAllowed = m_decimals > 0 && typed == decimalSeparator()
        && typed.unicode() < 0x80 && !text().contains(typed);
    if (typed == QChar(backspaceCode) || isAsciiDigit(typed) || separatorAllowed)
        key = char(typed.unicode());
    return true;
}

bool TVrNumEdit::toggleSign()
{
    QString toggled = text();
    int position = hasSelectedText() ? selectionStart() : cursorPosition();
    if (toggled.startsWith(u'-')) {
        toggled.remove(0, 1);
        position = std::max(0, position - 1);
    } else if (!toggled.contains(u'-')) {
        toggled.prepend(u'-');
        ++position;
    } else {
        // A minus elsewhere than in front can only have been pasted. Deleting the first
        // character would destroy a digit, so the text stays as it is.
        return true;
    }
    if (!setTextBeyondLimit(toggled))
        return false;
    setCursorPosition(position);
    return true;
}

// Sets a text of the box's own making, which the length limit does not cut, and returns
// false when the change event failed. QLineEdit::setText would cut it to maxLength, and a
// text its validator refuses would leave the validator's next refusal unenforced.
bool TVrNumEdit::setTextBeyondLimit(const QString &text)
{
    m_changeFailed = false;
    m_lengthValidator->setExempt(true);
    setText(text);
    m_lengthValidator->setExempt(false);
    return !m_changeFailed;
}

void TVrNumEdit::passToEditor(char key)
{
    if (key == char(backspaceCode)) {
        backspace();
        return;
    }
    // Refused before it reaches the editor, so the selection stays as it was.
    const int limit = maxTypedLength();
    if (limit > 0 && text().size() - selectedText().size() + 1 > limit)
        return;
    insert(QString(QChar(key)));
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
    if (m_autoSelect)
        selectAll();
}

// Runs something the user does and keeps it as one step of the history if it changed the
// text. Whatever it sets off inside, such as the sign toggle's own change, is part of it.
template<typename Operation> void TVrNumEdit::recordEdit(Operation operation)
{
    if (m_editing) {
        operation();
        return;
    }
    const EditState before = editState();
    m_editing = true;
    m_steppedInHistory = false;
    {
        const auto done = qScopeGuard([this] { m_editing = false; });
        operation();
    }
    if (m_steppedInHistory || text() == before.text)
        return;
    m_undoSteps.push_back({before, editState()});
    m_redoSteps.clear();
}

// Every keystroke, click, drop or middle-click paste reaches the box as an event, so each
// is recorded here, before the event's own handling sees it.
bool TVrNumEdit::event(QEvent *event)
{
    // The box is gone once this one is handled.
    if (event->type() == QEvent::DeferredDelete)
        return QLineEdit::event(event);
    bool handled = false;
    recordEdit([&] { handled = QLineEdit::event(event); });
    return handled;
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

    addEntry(QLineEdit::tr("&Undo"), QStringLiteral("edit-undo"), editable && isUndoAvailable(),
             [this] { undo(); });
    addEntry(QLineEdit::tr("&Redo"), QStringLiteral("edit-redo"), editable && isRedoAvailable(),
             [this] { redo(); });
    menu->addSeparator();
    addEntry(QLineEdit::tr("Cu&t"), QStringLiteral("edit-cut"), editable && selected && readable,
             [this] { recordEdit([this] { cut(); }); });
    addEntry(QLineEdit::tr("&Copy"), QStringLiteral("edit-copy"), selected && readable,
             [this] { copy(); });
    addEntry(QLineEdit::tr("&Paste"), QStringLiteral("edit-paste"),
             editable && !clipboardText.isEmpty(), [this] { recordEdit([this] { paste(); }); });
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

void TVrNumEdit::undo()
{
    if (m_undoSteps.empty())
        return;
    const EditStep step = m_undoSteps.back();
    m_undoSteps.pop_back();
    m_redoSteps.push_back(step);
    restore(step.before);
}

void TVrNumEdit::redo()
{
    if (m_redoSteps.empty())
        return;
    const EditStep step = m_redoSteps.back();
    m_redoSteps.pop_back();
    m_undoSteps.push_back(step);
    restore(step.after);
}

TVrNumEdit::EditState TVrNumEdit::editState() const
{
    const int cursor = cursorPosition();
    int anchor = cursor;
    if (hasSelectedText())
        anchor = cursor == selectionStart() ? selectionEnd() : selectionStart();
    return {text(), cursor, anchor};
}

void TVrNumEdit::restore(const EditState &state)
{
    m_steppedInHistory = true;
    const QScopedValueRollback<bool> editing(m_editing, true);
    if (setTextBeyondLimit(state.text))
        setSelection(state.anchor, state.cursor - state.anchor);
}

// QLineEdit::textChanged also fires when a paste replaces a selection by the same text.
void TVrNumEdit::handleTextChanged(const QString &text)
{
    if (text == m_lastText)
        return;
    m_lastText = text;
    if (!m_editing) {
        m_undoSteps.clear();
        m_redoSteps.clear();
    }
    m_changeFailed = m_onChange && !runEventHandler([this] { m_onChange(this); });
}
