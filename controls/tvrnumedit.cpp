#include "controls/tvrnumedit.h"

#include "controls/eventexceptions.h"
#include "controls/floatconversion.h"
#include "controls/typedlengthvalidator.h"
#include "points/exceptions.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>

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
    , m_lengthValidator(new TypedLengthValidator(this))
{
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
        if (isShortcutWithText(*event))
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
    if (typed == QChar(escapeCode) && m_restoreOnEsc) {
        m_changeFailed = false;
        setText(m_textOnEntry);
        return !m_changeFailed;
    }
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
    m_changeFailed = false;
    m_lengthValidator->setExempt(true);
    setText(toggled);
    m_lengthValidator->setExempt(false);
    if (m_changeFailed)
        return false;
    setCursorPosition(position);
    return true;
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

void TVrNumEdit::contextMenuEvent(QContextMenuEvent *event)
{
    // The standard entries name their Ctrl+letter shortcuts, which this box swallows.
    QMenu *menu = createStandardContextMenu();
    for (QAction *action : menu->actions())
        action->setText(action->text().section(u'\t', 0, 0));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

// QLineEdit::textChanged also fires when a paste replaces a selection by the same text.
void TVrNumEdit::handleTextChanged(const QString &text)
{
    if (text == m_lastText)
        return;
    m_lastText = text;
    m_changeFailed = m_onChange && !runEventHandler([this] { m_onChange(this); });
}
