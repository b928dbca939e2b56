#ifndef NUMEDIT_NUMEDITBOX_H
#define NUMEDIT_NUMEDITBOX_H

#include "numedit/edithistory.h"
#include "numedit/keymap.h"
#include "numedit/numeditrules.h"

#include <exception>
#include <optional>
#include <string>
#include <string_view>

// The whole numeric edit box without a toolkit: its text and selection, its history, and the
// events it fires, all by the rules. A front end hands it what the user did and shows its
// state; its own editor never changes the text on its own.
//
// Typed characters pass the key rules, then the owner's key-press event, which may swallow a
// key by setting it to NUL, then the editor. Every actual change of the text is shown first
// and then fires the change event once. Whatever the owner's events throw goes back to the
// owner as a failure and ends the current operation there, as the application shows a failure
// and goes on.
class NumEditBox
{
public:
    // What the box tells the one who owns it: the window that handles its events and the
    // front end that shows it. Each does nothing unless the owner says otherwise.
    class Owner
    {
    public:
        // The key-press event, which may swallow the key by setting it to NUL.
        virtual void boxKeyPress(char &key);
        // The change event.
        virtual void boxChanged();
        // A change to show, called before its change event, so that the front end shows what
        // the owner's handlers then read; a change of the selection alone comes with an empty
        // range.
        virtual void showBoxChange(const TextChange &change);
        // What an event threw, which ended the operation.
        virtual void boxFailed(std::exception_ptr failure);

    protected:
        ~Owner() = default;
    };

    explicit NumEditBox(Owner &owner, const NumEditSettings &settings = {});

    const NumEditSettings &settings() const { return m_settings; }
    void setSettings(const NumEditSettings &settings) { m_settings = settings; }

    const EditState &state() const { return m_state; }
    const std::u16string &text() const { return m_state.text; }
    // The text as a number, or nothing for a text that is no number.
    std::optional<double> value() const;

    // Typed characters, one after the other, as one step of the history; a character whose
    // event handler fails ends it there. Returns false when one failed.
    bool type(std::u16string_view typed);
    // A key pressed in the box, as the key map reads it: typed, Delete's own edit, or
    // nothing. Returns whether the box took the key.
    bool press(const KeyPress &key);
    // A paste, a drop, an input method's or a screen reader's write over start..end (any
    // ints).
    void replace(int start, int end, std::u16string_view inserted);
    // The Delete key: the selection, or the character after the caret.
    void deleteForward();
    // Cut and the menu's Delete: the selection, if any.
    void deleteSelection();
    bool canUndo() const { return m_history.canUndo(); }
    bool canRedo() const { return m_history.canRedo(); }
    void undo();
    void redo();
    // A text the program sets, which the length limit does not judge: the history starts
    // anew, and the caret goes to the end.
    void setText(std::u16string_view text);
    // Moves the caret or the selection, as the user's keys and pointer do; any ints.
    void select(int anchor, int cursor);
    // The box receives the focus: Esc will restore the text it has now.
    void enter();

private:
    enum class Origin { User, Box, Program };

    bool typeOne(char16_t typed);
    // Sets the state; a user's edit becomes one step of the history, unless it is part of a
    // step already being made. Returns false when the change event failed.
    bool commit(const EditState &next, const TextChange &change, Origin origin);
    template<typename Event> bool runEvent(Event event);

    Owner &m_owner;
    NumEditSettings m_settings;
    EditState m_state;
    EditHistory m_history;
    std::u16string m_textOnEntry;
    bool m_inStep = false;
};

#endif // NUMEDIT_NUMEDITBOX_H
