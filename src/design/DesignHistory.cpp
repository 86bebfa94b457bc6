#include "design/DesignHistory.h"

#include "design/DesignSheet.h"

#include <utility>

void DesignHistory::recordAction(DesignSnapshot before, const DesignSheet& sheet, Join join) {
    if (before.sameDesign(sheet)) return;
    const bool typing = join == Join::TypingName;
    // The first keystroke of a run opens the step; the following ones belong to it.
    if (typing && m_typing && !m_undo.empty() && m_redo.empty()) return;
    m_typing = typing;
    m_redo.clear();
    m_undo.push_back(std::move(before));
    while (static_cast<int>(m_undo.size()) > m_limit)
        m_undo.pop_front();
}

bool DesignHistory::undo(DesignSheet& sheet) {
    if (m_undo.empty()) return false;
    putBack(sheet, m_undo, m_redo);
    return true;
}

bool DesignHistory::redo(DesignSheet& sheet) {
    if (m_redo.empty()) return false;
    putBack(sheet, m_redo, m_undo);
    return true;
}

void DesignHistory::putBack(DesignSheet& sheet, std::deque<DesignSnapshot>& from,
                            std::deque<DesignSnapshot>& to) {
    m_typing = false;
    to.emplace_back(sheet);
    sheet.restore(from.back());
    from.pop_back();
    sheet.setWSaved(m_saved && m_saved->sameDesign(sheet));
}

void DesignHistory::markSaved(const DesignSheet& sheet) {
    m_saved.emplace(sheet);
}
