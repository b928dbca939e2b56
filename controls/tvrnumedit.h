#ifndef CONTROLS_TVRNUMEDIT_H
#define CONTROLS_TVRNUMEDIT_H

#include "numedit/edithistory.h"
#include "numedit/numeditrules.h"

#include <QBasicTimer>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>

#include <cstddef>
#include <functional>

class QMenu;

// A numeric edit box. Typed characters pass the box's key rules (digits, Backspace and the
// minus key, which toggles a leading sign), then the owner's key-press event, which may
// swallow a key by setting it to NUL, then the editor. Text committed by an input method
// takes the same road, one character at a time. Every actual change of the text fires the
// change event once. The owner's events are called from the box's own code, and whatever
// they throw is reported to the application and ends the current event.
//
// The box keeps an edit history of its own, one step per change the user made (undoEdit,
// redoEdit, its context menu): after a redo, QLineEdit's history keeps a stale selection,
// and the next edit and undo then put characters into the text that nobody typed. A change
// of the text by the program starts a new history.
class TVrNumEdit : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(double Value READ Value)
    Q_PROPERTY(double MinValue READ minValue WRITE setMinValue)
    Q_PROPERTY(double MaxValue READ maxValue WRITE setMaxValue)
    Q_PROPERTY(int Decimals READ decimals WRITE setDecimals)
    Q_PROPERTY(int MaxLength READ lengthLimit WRITE setLengthLimit)
    Q_PROPERTY(bool AutoSelect READ autoSelect WRITE setAutoSelect)
    Q_PROPERTY(bool RestoreOnEsc READ restoreOnEsc WRITE setRestoreOnEsc)

public:
    using ChangeEvent = std::function<void(QObject *sender)>;
    using KeyPressEvent = std::function<void(QObject *sender, char &key)>;

    explicit TVrNumEdit(QWidget *parent = nullptr);

    // The text as a number: MinValue when empty. Throws EConvertError for a text that is
    // not a number, or one too large for a double.
    double Value() const;

    double minValue() const { return m_settings.minValue; }
    void setMinValue(double value) { m_settings.minValue = value; }
    // Kept for the owner's use; the box never clamps or tests the text against it.
    double maxValue() const { return m_maxValue; }
    void setMaxValue(double value) { m_maxValue = value; }
    // With no decimals the decimal separator cannot be typed.
    int decimals() const { return m_settings.decimals; }
    void setDecimals(int decimals) { m_settings.decimals = decimals; }
    // The most characters a user's edit may leave (0: no limit), whatever the text was
    // before; the rules judge every edit by it. It is the box's own: QLineEdit's maxLength,
    // which would cut the text the program sets and refuse the sign toggle's fifth character
    // on four digits, stays at Qt's default.
    int lengthLimit() const { return m_settings.maxLength; }
    void setLengthLimit(int length) { m_settings.maxLength = length; }
    // Select the whole text whenever the box receives the focus.
    bool autoSelect() const { return m_autoSelect; }
    void setAutoSelect(bool on) { m_autoSelect = on; }
    // Esc puts back the text the box had when it received the focus.
    bool restoreOnEsc() const { return m_settings.restoreOnEsc; }
    void setRestoreOnEsc(bool on) { m_settings.restoreOnEsc = on; }

    void setOnChange(ChangeEvent handler) { m_onChange = std::move(handler); }
    void setOnKeyPress(KeyPressEvent handler) { m_onKeyPress = std::move(handler); }

    // The user's decimal separator; "." where the locale sets none.
    static QChar decimalSeparator();

    bool canUndoEdit() const { return m_history.canUndo(); }
    bool canRedoEdit() const { return m_history.canRedo(); }
    void undoEdit();
    void redoEdit();

    // Replaces the characters from start up to end by text as a paste would: by its first
    // line, cut to the room the length limit leaves; one step of the history, one change
    // event. Tools
    // that edit for the user, such as a screen reader, come this way. While a modal window
    // blocks the box the edit is refused, as a key would be.
    void replaceAsPaste(int start, int end, const QString &text);
    // Whether a modal window, such as the error box, keeps the user from the box.
    bool isBlockedByModalWindow() const;

    // The box's context menu: Undo, Redo, Cut, Copy, Paste, Delete, Select All, working on
    // the box's own history. The caller owns it.
    QMenu *createEditMenu(QWidget *parent = nullptr);

    // Where the character at a position is drawn, in the box's coordinates.
    QRect characterRect(int position) const;

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void timerEvent(QTimerEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    bool type(QChar typed);
    bool applyKeyRules(char &key, QChar typed);
    NumEditSettings settings() const;
    void passToEditor(char key);
    void pasteFirstLine(QClipboard::Mode mode);
    void pasteText(const QString &text);
    // What of a pasted, dropped or written text goes in place of the replaced characters.
    QString pastedPart(QStringView text, int replaced) const;
    void openEditMenu(QContextMenuEvent::Reason reason, QPoint position);
    void startLongPress(const QMouseEvent *event);
    void handleTextChanged(const QString &text);
    bool setTextBeyondLimit(const QString &text);
    template<typename Edit> bool changeSucceeds(Edit edit);
    EditState editState() const;
    void restore(const EditState &state);
    template<typename Operation> void recordEdit(Operation operation);

    // Who is changing the text now. Only the program's own changes start a new history; the
    // user's edits and the box's own (its sign toggle, Esc, a step in its history) keep it.
    enum class EditOrigin { Program, User, Box };

    // A finger held still on the box opens its menu, as a right click does.
    QBasicTimer m_longPress;
    QPoint m_longPressAt;
    EditHistory m_history;
    EditOrigin m_origin = EditOrigin::Program;
    ChangeEvent m_onChange;
    KeyPressEvent m_onKeyPress;
    QString m_lastText;
    QString m_textOnEntry;
    std::size_t m_failedChanges = 0;
    bool m_entered = false;
    // The separator is the locale's.
    NumEditSettings m_settings;
    double m_maxValue = 0;
    bool m_autoSelect = true;
};

#endif // CONTROLS_TVRNUMEDIT_H
