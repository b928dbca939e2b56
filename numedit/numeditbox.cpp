/*
 * Holds the box's state and passes each change of text through commit(), which stores it, records
 * it if it is the user's, and fires the change event. type() asks NumEditRules first and stops as
 * soon as a handler fails; replace() serves pastes and both deletions. select() moves the caret
 * without history or event.
 */
#include "numedit/numeditbox.h"

#include <algorithm>

NumEditBox::NumEditBox(const NumEditSettings &settings)
    : m_settings(settings)
{ }

std::optional<double> NumEditBox::value() const
{
    return NumEditRules::valueOf(m_state.text, m_settings);
}

bool NumEditBox::runHandler(const std::function<void()> &handler)
{
    try {
        handler();
        return true;
    } catch (...) {
        // Without an error handler the exception is dropped, and the caller still learns of it
        // from false.
        if (m_onError)
            m_onError(std::current_exception());
        return false;
    }
}

bool NumEditBox::commit(const EditState &next, Origin origin)
{
    const EditState before = m_state;
    // Stored before the event fires, so the handler reads the new text; if it throws, the text and
    // the history step stay.
    m_state = next;
    if (next.text == before.text)
        return true;
    if (origin == Origin::User)
        m_history.record(before, next);
    return !m_onChange || runHandler(m_onChange);
}

bool NumEditBox::type(char16_t typed)
{
    const NumEditRules::KeyOutcome outcome
        = NumEditRules::applyKeyRules(typed, m_state, m_settings, m_textOnEntry);
    // The box's own change of the text (the sign toggle) is a step the user made.
    if (outcome.setByBox && !commit(*outcome.setByBox, Origin::User))
        return false;
    char key = outcome.key;
    if (m_onKeyPress && !runHandler([&] { m_onKeyPress(key); }))
        return false;
    if (key == '\0')
        return true;
    // Reads m_state afresh, since a handler may have changed it by now.
    if (const std::optional<EditState> edited
        = NumEditRules::typedIntoEditor(key, m_state, m_settings.maxLength))
        return commit(*edited, Origin::User);
    return true;
}

void NumEditBox::replace(int start, int end, std::u16string_view inserted)
{
    commit(NumEditRules::pastedInto(m_state, start, end, inserted, m_settings.maxLength),
           Origin::User);
}

void NumEditBox::deleteForward()
{
    const int start = std::min(m_state.cursor, m_state.anchor);
    const int end = std::max(m_state.cursor, m_state.anchor);
    if (start != end)
        replace(start, end, {});
    else if (end < int(m_state.text.size()))
        replace(start, end + 1, {});
}

void NumEditBox::deleteSelection()
{
    if (m_state.cursor != m_state.anchor)
        replace(std::min(m_state.cursor, m_state.anchor), std::max(m_state.cursor, m_state.anchor),
                {});
}

void NumEditBox::undo()
{
    // Origin::Box keeps this out of record(), which would clear the steps left to redo.
    if (const std::optional<EditState> state = m_history.undo())
        commit(*state, Origin::Box);
}

void NumEditBox::redo()
{
    if (const std::optional<EditState> state = m_history.redo())
        commit(*state, Origin::Box);
}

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
