/*
 * Holds the text and selection of an edit box and passes every change of the text through commit,
 * which stores the state, updates the history, has the owner show it and then raises the change
 * event. Typed characters first go through the key rules and the owner's key event; pastes and
 * deletions skip both. The two events run under runEvent, so a throwing handler is reported to
 * boxFailed and the edit already made stays.
 */
#include "numedit/numeditbox.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace {

bool isHighSurrogate(char16_t character)
{
    return character >= 0xd800 && character <= 0xdbff;
}

bool isLowSurrogate(char16_t character)
{
    return character >= 0xdc00 && character <= 0xdfff;
}

TextChange wholeTextChange(std::u16string_view before, std::u16string_view after)
{
    return {0, int(before.size()), std::u16string(after), true};
}

} // namespace

void NumEditBox::Owner::boxKeyPress(char &) { }
void NumEditBox::Owner::boxChanged() { }
void NumEditBox::Owner::showBoxChange(const TextChange &) { }
void NumEditBox::Owner::boxFailed(std::exception_ptr) { }

NumEditBox::NumEditBox(Owner &owner, const NumEditSettings &settings)
    : m_owner(owner)
    , m_settings(settings)
{ }

std::optional<double> NumEditBox::value() const
{
    return NumEditRules::valueOf(m_state.text, m_settings);
}

template<typename Event> bool NumEditBox::runEvent(Event event)
{
    try {
        event();
        return true;
    } catch (...) {
        m_owner.boxFailed(std::current_exception());
        return false;
    }
}

// The state is replaced before the owner is called, so a handler that reads the box sees the new
// text. Undo and redo pass Origin::Box, which neither records nor clears the history. False means
// only that the change handler threw.
bool NumEditBox::commit(const EditState &next, const TextChange &change, Origin origin)
{
    const EditState before = std::exchange(m_state, next);
    const bool changed = next.text != before.text;
    if (changed && origin == Origin::Program)
        m_history.clear();
    else if (changed && origin == Origin::User && !m_inStep)
        m_history.record(before, next);
    // A move of the caret or selection alone is shown as an empty change at the cursor, without a
    // change event.
    if (changed || next != before)
        m_owner.showBoxChange(changed ? change : TextChange {next.cursor, 0, {}, false});
    return !changed || runEvent([this] { m_owner.boxChanged(); });
}

// Makes one undo step of the whole run: when both digits of "12" are accepted, two change events
// fire but a single undo removes both. After a failed event the remaining characters are dropped,
// and what went in before is still recorded.
bool NumEditBox::type(std::u16string_view typed)
{
    const EditState before = m_state;
    bool completed = true;
    {
        const bool outermost = !std::exchange(m_inStep, true);
        for (const char16_t character : typed) {
            if (!typeOne(character)) {
                completed = false;
                break;
            }
        }
        // Puts back the value found on entry, so a call made from inside a handler leaves the
        // recording to the outer call.
        m_inStep = !outermost;
    }
    if (!m_inStep && m_state.text != before.text)
        m_history.record(before, m_state);
    return completed;
}

bool NumEditBox::typeOne(char16_t typed)
{
    const NumEditRules::KeyOutcome outcome
        = NumEditRules::applyKeyRules(typed, m_state, m_settings, m_textOnEntry);
    // The box's own change of the text (the sign toggle, Esc) is part of the user's step. It
    // sets the text as a program does, the caret at its end, and moves the caret beside the
    // same digit only once the change event has been handled.
    if (const std::optional<EditState> &set = outcome.setByBox) {
        const int end = int(set->text.size());
        if (!commit({set->text, end, end}, wholeTextChange(m_state.text, set->text), Origin::User))
            return false;
        commit(*set, {}, Origin::User);
    }
    char key = outcome.key;
    if (!runEvent([&] { m_owner.boxKeyPress(key); }))
        return false;
    // A key refused by the handler is no failure, so the rest of the run goes on.
    if (key == '\0')
        return true;
    if (const std::optional<EditState> edited
        = NumEditRules::typedIntoEditor(key, m_state, m_settings.maxLength))
        return commit(*edited, NumEditRules::changeBetween(m_state.text, edited->text),
                      Origin::User);
    return true;
}

// True means the box claimed the key, even when it was refused or a handler failed.
bool NumEditBox::press(const KeyPress &key)
{
    const KeyMeaning meaning = KeyMap::meaningOf(key);
    switch (meaning.kind) {
    case KeyMeaning::Kind::Typed:
        type(std::u16string_view(&meaning.typed, 1));
        return true;
    case KeyMeaning::Kind::DeleteForward:
        deleteForward();
        return true;
    case KeyMeaning::Kind::None:
        break;
    }
    return false;
}

void NumEditBox::replace(int start, int end, std::u16string_view inserted)
{
    const EditState next
        = NumEditRules::pastedInto(m_state, start, end, inserted, m_settings.maxLength);
    commit(next, NumEditRules::changeBetween(m_state.text, next.text), Origin::User);
}

void NumEditBox::deleteForward()
{
    const int start = std::min(m_state.cursor, m_state.anchor);
    int end = std::max(m_state.cursor, m_state.anchor);
    const int length = int(m_state.text.size());
    if (start == end && end < length) {
        // A character written as a surrogate pair goes whole.
        ++end;
        // With the caret at 0 before D83D DE00, end goes from 1 to 2.
        if (end < length && isHighSurrogate(m_state.text[std::size_t(start)])
            && isLowSurrogate(m_state.text[std::size_t(end)]))
            ++end;
    }
    if (start != end)
        replace(start, end, {});
}

void NumEditBox::deleteSelection()
{
    if (m_state.cursor != m_state.anchor)
        replace(std::min(m_state.cursor, m_state.anchor), std::max(m_state.cursor, m_state.anchor),
                {});
}

void NumEditBox::undo()
{
    if (const std::optional<EditState> state = m_history.undo())
        commit(*state, wholeTextChange(m_state.text, state->text), Origin::Box);
}

void NumEditBox::redo()
{
    if (const std::optional<EditState> state = m_history.redo())
        commit(*state, wholeTextChange(m_state.text, state->text), Origin::Box);
}

// Setting the same text again keeps the history and raises no change event, though the caret still
// goes to the end.
void NumEditBox::setText(std::u16string_view text)
{
    const int end = int(text.size());
    commit({std::u16string(text), end, end}, wholeTextChange(m_state.text, text), Origin::Program);
}

// Clamps both ends into the text: with four units, select(-1, 9) gives 0 and 4. The owner is not
// told.
void NumEditBox::select(int anchor, int cursor)
{
    const int length = int(m_state.text.size());
    m_state.anchor = std::clamp(anchor, 0, length);
    m_state.cursor = std::clamp(cursor, 0, length);
}

void NumEditBox::enter()
{
    m_textOnEntry = m_state.text;
}
