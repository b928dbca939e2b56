#ifndef CONTROLS_TVRNUMEDIT_H
#define CONTROLS_TVRNUMEDIT_H

#include "numedit/numeditbox.h"
#include "support/eventexceptions.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QPointer>

#include <functional>

class QMenu;

// A numeric edit box, shown by QLineEdit over the box's own machine (NumEditBox), which
// owns the text, the selection, the history and the length limit, and fires the events.
// Every way the user edits hands what was done to that machine and shows its answer: typed
// keys, Backspace and Delete, cut, paste, drops, an input method's commit (typed one
// character at a time), a screen reader's write, undo and redo. Where QLineEdit still edits
// on its own (a word deleted, a selection dragged within the box or out of it), what it wrote
// is handed to the machine as a paste. A text the program sets starts a new history. The
// owner's events are called from the machine, and whatever they throw is reported to the
// application and ends the current operation.
class TVrNumEdit : public QLineEdit, private NumEditBox::Owner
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

    double minValue() const { return m_box.settings().minValue; }
    void setMinValue(double value) { changeSetting(&NumEditSettings::minValue, value); }
    // Kept for the owner's use; the box never clamps or tests the text against it.
    double maxValue() const { return m_maxValue; }
    void setMaxValue(double value) { m_maxValue = value; }
    // With no decimals the decimal separator cannot be typed.
    int decimals() const { return m_box.settings().decimals; }
    void setDecimals(int decimals) { changeSetting(&NumEditSettings::decimals, decimals); }
    // The most characters a user's edit may leave (0: no limit), whatever the text was
    // before; the rules judge every edit by it. It is the box's own: QLineEdit's maxLength,
    // which would cut the text the program sets and refuse the sign toggle's fifth character
    // on four digits, stays at Qt's default.
    int lengthLimit() const { return m_box.settings().maxLength; }
    void setLengthLimit(int length) { changeSetting(&NumEditSettings::maxLength, length); }
    // Select the whole text whenever the box receives the focus.
    bool autoSelect() const { return m_autoSelect; }
    void setAutoSelect(bool on) { m_autoSelect = on; }
    // Esc puts back the text the box had when it received the focus.
    bool restoreOnEsc() const { return m_box.settings().restoreOnEsc; }
    void setRestoreOnEsc(bool on) { changeSetting(&NumEditSettings::restoreOnEsc, on); }

    void setOnChange(ChangeEvent handler) { m_onChange = std::move(handler); }
    void setOnKeyPress(KeyPressEvent handler) { m_onKeyPress = std::move(handler); }

    // The user's decimal separator; "." where the locale sets none.
    static QChar decimalSeparator();

    bool canUndoEdit() const { return m_box.canUndo(); }
    bool canRedoEdit() const { return m_box.canRedo(); }
    // The editing commands of the box's menu, on its own history and the clipboard's first
    // line.
    void undoEdit();
    void redoEdit();
    void cutEdit();
    void pasteEdit();
    void deleteEdit();
    // Runs a command of the box's menu. The menu has closed by then, and a screen reader
    // reads the box afresh as the focus comes back to it, its description too.
    void runMenuCommand(const std::function<void()> &command);
    bool isRunningMenuCommand() const { return m_runningMenuCommand; }

    // Replaces the characters from start up to end by text as a paste would: by its first
    // line, cut to the room the length limit leaves; one step of the history, one change
    // event. Tools that edit for the user, such as a screen reader, come this way. While a modal
    // window blocks the box the edit is refused, as a key would be.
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
    void mouseReleaseEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    template<typename Value> void changeSetting(Value NumEditSettings::*setting, Value value)
    {
        NumEditSettings settings = m_box.settings();
        settings.*setting = value;
        m_box.setSettings(settings);
    }
    // Hands the user's selection to the machine, which then edits from it.
    void takeSelection();
    void type(std::u16string_view typed);
    void pasteFirstLine(QClipboard::Mode mode);
    void boxKeyPress(char &key) override { m_onKeyPress(this, key); }
    void boxChanged() override { m_onChange(this); }
    void showBoxChange(const TextChange &change) override;
    void boxFailed(std::exception_ptr failure) override { reportEventException(failure); }
    void showState();
    void takeProgramText(const QString &text);
    void takeEditorsEdit();

    NumEditBox m_box;
    ChangeEvent m_onChange = [](QObject *) {
    };
    KeyPressEvent m_onKeyPress = [](QObject *, char &) {
    };
    // How deep QLineEdit is in handling something the user did, during which what it writes
    // is the user's edit, not the program's.
    int m_editorDepth = 0;
    bool m_showing = false;
    bool m_entered = false;
    double m_maxValue = 0;
    bool m_autoSelect = true;
    bool m_runningMenuCommand = false;
    QPointer<QMenu> m_menu;
};

#endif // CONTROLS_TVRNUMEDIT_H
