#include "numedit/edithistory.h"

void EditHistory::record(const EditState &before, const EditState &after)
{
    if (m_capacity == 0)
        return;
    m_steps.erase(m_steps.begin() + std::ptrdiff_t(m_done), m_steps.end());
    // At the bound the oldest step goes: a thousand moves are nothing beside a keystroke.
    if (m_steps.size() == m_capacity)
        m_steps.erase(m_steps.begin());
    m_steps.push_back({before, after});
    m_done = m_steps.size();
}

std::optional<EditState> EditHistory::undo()
{
    if (m_done == 0)
        return std::nullopt;
    return m_steps[--m_done].before;
}

std::optional<EditState> EditHistory::redo()
{
    if (m_done == m_steps.size())
        return std::nullopt;
    return m_steps[m_done++].after;
}

void EditHistory::clear()
{
    m_steps.clear();
    m_done = 0;
}
