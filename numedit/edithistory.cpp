#include "numedit/edithistory.h"

void EditHistory::record(const EditState &before, const EditState &after)
{
    if (m_capacity == 0)
        return;
    // At the bound the oldest step goes: a thousand moves are nothing beside a keystroke.
    if (m_undoSteps.size() == m_capacity)
        m_undoSteps.erase(m_undoSteps.begin());
    m_undoSteps.push_back({before, after});
    m_redoSteps.clear();
}

std::optional<EditState> EditHistory::undo()
{
    if (m_undoSteps.empty())
        return std::nullopt;
    m_redoSteps.push_back(m_undoSteps.back());
    m_undoSteps.pop_back();
    return m_redoSteps.back().before;
}

std::optional<EditState> EditHistory::redo()
{
    if (m_redoSteps.empty())
        return std::nullopt;
    m_undoSteps.push_back(m_redoSteps.back());
    m_redoSteps.pop_back();
    return m_undoSteps.back().after;
}

void EditHistory::clear()
{
    m_undoSteps.clear();
    m_redoSteps.clear();
}
