#pragma once

#include "platform/Log.h"

#include <QString>
#include <QStringList>

#include <optional>

// The one interface through which the core asks the user something or shows something outside
// its own model, and the log of the run beside it. It is handed to whatever asks: the windowed
// run makes the implementation of real windows, the command line the console one, a test a
// scripted one that answers from a queue and records everything shown. Nothing reaches it any
// other way.
enum class MsgIcon { None, Stop, Question, Exclamation, Information };
// YesNo has Yes as its default button (Enter presses it); YesNoDefaultNo has No, for every
// question whose Yes destroys something, so that Enter never deletes or replaces a design.
enum class MsgButtons { Ok, YesNo, YesNoDefaultNo };
// Dismissed: the box was closed by Escape or its close button without a button being chosen.
// Callers test for Yes, so a dismissed question counts as "not Yes" unless the caller must
// tell it apart (closing an unsaved design cancels instead of discarding it).
enum class MsgAnswer { Ok, Yes, No, Dismissed };

enum class FileDialogKind { Open, Save };

// The settings of the common file dialog that a file operation passes, and that stay on the
// dialog between calls (filter index and file name are the dialog's own state).
struct FileDialogState {
    QString filter = QStringLiteral("All Files (*.*)|*.*"); // pairs of description and pattern, "|"-separated
    int filterIndex = 1;                                    // 1-based
    QString fileName;                                       // preset before showing, the choice after
    QString initDir;
    QString title;
};

enum class Pointer { Busy, Arrow };

class UserInterface {
public:
    virtual ~UserInterface() = default;
    UserInterface(const UserInterface&) = delete;
    UserInterface& operator=(const UserInterface&) = delete;

    // The log of the run: the error reports and the weapon data failures are written to it. An
    // interface that stands in front of another for a while keeps writing to the other's log.
    virtual Log& log() { return m_log; }

    // A message box with the exact text, title, icon and buttons; returns the button pressed.
    virtual MsgAnswer messageBox(const QString& text, const QString& title, MsgIcon icon,
                                 MsgButtons buttons) = 0;
    // A message box with an OK button only: something the user is told.
    void tell(const QString& text, const QString& title, MsgIcon icon) {
        messageBox(text, title, icon, MsgButtons::Ok);
    }

    // A message box whose buttons carry the given texts, left to right, the first the default;
    // returns the index of the button pressed, or -1 when the box was dismissed. An interface
    // that cannot ask gives the safe answer, -1.
    virtual int askChoice(const QString& text, const QString& title, MsgIcon icon,
                          const QStringList& buttons) {
        (void)text, (void)title, (void)icon, (void)buttons;
        return -1;
    }

    // Shows the common file dialog modally. On acceptance the implementation writes the chosen
    // path into state.fileName (and the filter index in use); on cancel it leaves state unchanged.
    virtual void showFileDialog(FileDialogKind kind, FileDialogState& state) = 0;

    // The shared location window: shows the item's name and the locations on offer, returns the
    // chosen location or "NONE" when the user chose nothing.
    virtual QString askLocation(const QString& itemName, const QStringList& locations) = 0;

    // The shared amount window: caption and description as given; the text box shows keptValue
    // when the caller set one (the window's new-value-reset flag), else "1". Returns the typed
    // text without surrounding blanks, or "" when cancelled.
    virtual QString askAmount(const QString& caption, const QString& description,
                              const std::optional<QString>& keptValue) = 0;

    // The shared selection window over the open vehicle database's list: returns the chosen
    // line as it stands (trailing blanks included), or "" when the user cancelled.
    virtual QString chooseVehicle() = 0;

    // The same window letting the user choose several lines: returns them as they stand, in the
    // order of the list, or none when the user cancelled.
    virtual QStringList chooseVehicles() = 0;

    // The status line of the main window; empty text clears it.
    virtual void setStatusText(const QString& text) = 0;

    // The screen-wide pointer: replaced, never stacked.
    virtual void setPointer(Pointer pointer) = 0;

protected:
    explicit UserInterface(Log::Target log = Log::Target::File) : m_log(log) {}

private:
    Log m_log;
};
