#pragma once

#include "design/DesignSnapshot.h"

#include <QString>

#include <deque>
#include <optional>

class DesignSheet;

// The undo and redo steps of one design window. The window takes a snapshot before each user
// action and hands it in afterwards: an action that changed the design becomes one step, one
// that changed nothing none. Each step keeps the name of the action that made it ("Add Medium
// Laser", "Tonnage"), so that Undo and Redo can say what they take back. Undo and redo put the
// sheet back without running a rule, and the design counts as saved exactly when it equals the
// state last saved (or made, or retrieved).
class DesignHistory {
public:
    static constexpr int kDefaultLimit = 200;

    explicit DesignHistory(int limit = kDefaultLimit) : m_limit(limit < 1 ? 1 : limit) {}

    // How an action joins the steps before it: a run of keystrokes in the name is one step.
    enum class Join { Separate, TypingName };

    // An action ran on sheet; before is the sheet as it was. Starts a new step named name when
    // the design changed, and forgets the steps undone before it.
    void recordAction(DesignSnapshot before, const DesignSheet& sheet, Join join = Join::Separate,
                      const QString& name = QString());

    bool canUndo() const { return !m_undo.empty(); }
    bool canRedo() const { return !m_redo.empty(); }
    int undoCount() const { return static_cast<int>(m_undo.size()); }
    // Take back the last step, or do the last step taken back again; false when there is none.
    bool undo(DesignSheet& sheet);
    bool redo(DesignSheet& sheet);
    // The name of the step undo or redo would take next; empty when there is none, or when the
    // action that made it had no name.
    QString undoName() const;
    QString redoName() const;

    // The sheet as it stands is the saved design.
    void markSaved(const DesignSheet& sheet);
    // After an action: a design the action marked saved (made, retrieved or stored) is the saved
    // state from now on; one the action brought back to the saved state counts as saved again,
    // so the window's unsaved marker and the question on closing agree with what changed.
    void noteSavedState(DesignSheet& sheet);

private:
    struct Step {
        DesignSnapshot sheet;
        QString name;
    };
    void putBack(DesignSheet& sheet, std::deque<Step>& from, std::deque<Step>& to);

    int m_limit;
    std::deque<Step> m_undo;
    std::deque<Step> m_redo;
    std::optional<DesignSnapshot> m_saved;
    bool m_typing = false;
};
