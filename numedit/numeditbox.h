#ifndef NUMEDIT_NUMEDITBOX_H
#define NUMEDIT_NUMEDITBOX_H

#include "numedit/edithistory.h"
#include "numedit/numeditrules.h"

#include <cstddef>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The whole numeric edit box without a toolkit, for a front end that keeps no editor of its
// own, such as the web page's input: its text and selection, its history, and the events it
// fires, all by the rules. The front end hands it what the user did and shows its state.
//
// Typed characters pass the key rules, then the owner's key-press event, which may swallow a
// key by setting it to NUL, then the editor. Every actual change of the text fires the change
// event once. Whatever the owner's events throw goes to the error handler and ends the
// current operation there, as the application shows a failure and goes on.
class NumEditBox
{
public:
    using KeyPressEvent = std::function<void(char &key)>;
    using ChangeEvent = std::function<void()>;
    using ErrorHandler = std::function<void(std::exception_ptr)>;

    explicit NumEditBox(const NumEditSettings &settings);

    const EditState &state() const { return m_state; }
    const std::u16string &text() const { return m_state.text; }
    // The text as a number, or nothing for a text that is no number.
    std::optional<double> value() const;

    void setOnKeyPress(KeyPressEvent handler) { m_onKeyPress = std::move(handler); }
    void setOnChange(ChangeEvent handler) { m_onChange = std::move(handler); }
    void setOnError(ErrorHandler handler) { m_onError = std::move(handler); }

    // One typed character. Returns false when an event handler failed on it.
    bool type(char16_t typed);
    // A paste, a drop, an input method's or a screen reader's write over start..end.
    void replace(int start, int end, std::u16string_view inserted);
    // The Delete key: the selection, or the character after the caret.
    void deleteForward();
    // Cut and the menu's Delete: the selection, if any.
    void deleteSelection();
    bool canUndo() const { return m_history.canUndo(); }
    bool canRedo() const { return m_history.canRedo(); }
    void undo();
    void redo();
    // Moves the caret or the selection, as the user's keys and pointer do; any ints.
    void select(int anchor, int cursor);
    // The box receives the focus: Esc will restore the text it has now.
    void enter();

private:
    enum class Origin { User, Box };

    // Sets the state; a user's edit becomes one step of the history. Returns false when the
    // change event failed.
    bool commit(const EditState &next, Origin origin);
    bool runHandler(const std::function<void()> &handler);

    NumEditSettings m_settings;
    EditState m_state;
    EditHistory m_history;
    std::u16string m_textOnEntry;
    KeyPressEvent m_onKeyPress;
    ChangeEvent m_onChange;
    ErrorHandler m_onError;
};

#endif // NUMEDIT_NUMEDITBOX_H
