#ifndef NUMEDIT_EDITHISTORY_H
#define NUMEDIT_EDITHISTORY_H

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// The text and selection of an edit box at one moment. Positions count UTF-16 code units,
// as both front ends' text boxes do.
struct EditState
{
    std::u16string text;
    int cursor = 0;
    int anchor = 0; // the other end of the selection; the cursor when nothing is selected

    friend bool operator==(const EditState &, const EditState &) = default;
};

// An undo and redo history of whole edits, each kept as the state before and after it. It
// holds at most a fixed number of steps, forgetting the oldest first, so that a long session
// cannot make it grow without bound.
class EditHistory
{
public:
    static constexpr std::size_t defaultCapacity = 1000;

    explicit EditHistory(std::size_t capacity = defaultCapacity)
        : m_capacity(capacity)
    { }

    // Keeps an edit as the newest step; whatever could be redone is gone.
    void record(const EditState &before, const EditState &after);
    // The state to go back to, or nothing when there is nothing to undo.
    std::optional<EditState> undo();
    // The state to go forward to again, or nothing when there is nothing to redo.
    std::optional<EditState> redo();
    void clear();

    bool canUndo() const { return m_done > 0; }
    bool canRedo() const { return m_done < m_steps.size(); }
    std::size_t undoCount() const { return m_done; }

private:
    struct Step
    {
        EditState before;
        EditState after;
    };

    std::size_t m_capacity;
    // Oldest first; the first m_done steps can be undone, the rest redone.
    std::vector<Step> m_steps;
    std::size_t m_done = 0;
};

#endif // NUMEDIT_EDITHISTORY_H
