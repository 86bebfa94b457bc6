/*
 * Keeps undo and redo as two stacks of named snapshots. recordAction pushes a snapshot on undo and
 * empties redo, and putBack moves the top step from one stack to the other while swapping it with
 * the sheet. The saved snapshot then sets the sheet's saved flag after each move.
 */
#include "design/DesignHistory.h"

#include "design/DesignSheet.h"

#include <utility>

void DesignHistory::recordAction(DesignSnapshot before, const DesignSheet& sheet, Join join,
                                 const QString& name) {
    if (before.sameDesign(sheet)) return;
    // A run of keystrokes goes on only while the previous step also came from typing and nothing
    // has been undone since. putBack clears m_typing, so a keystroke after an undo opens a new
    // step.
    const bool typing = join == Join::TypingName;
    // The first keystroke of a run opens the step; the following ones belong to it.
    if (typing && m_typing && !m_undo.empty() && m_redo.empty()) return;
    m_typing = typing;
    m_redo.clear();
    m_undo.push_back({std::move(before), name});
    // With the limit at 200, the 201st step drops the oldest one.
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

QString DesignHistory::undoName() const {
    return m_undo.empty() ? QString() : m_undo.back().name;
}

QString DesignHistory::redoName() const {
    return m_redo.empty() ? QString() : m_redo.back().name;
}

void DesignHistory::putBack(DesignSheet& sheet, std::deque<Step>& from, std::deque<Step>& to) {
    m_typing = false;
    // The step keeps its name on the way back and forth.
    to.push_back({DesignSnapshot(sheet), from.back().name});
    sheet.restore(from.back().sheet);
    from.pop_back();
    sheet.setWSaved(m_saved && m_saved->sameDesign(sheet));
}

void DesignHistory::markSaved(const DesignSheet& sheet) {
    m_saved.emplace(sheet);
}

void DesignHistory::noteSavedState(DesignSheet& sheet) {
    if (sheet.wSaved())
        markSaved(sheet);
    else if (m_saved && m_saved->sameDesign(sheet))
        sheet.setWSaved(true);
}
