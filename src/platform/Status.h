#pragma once

#include <QString>

class UserInterface;

// The status line and the screen-wide pointer that long operations show.

// Puts text on the status line (the empty text clears it) and lets the windows repaint before
// returning. User input stays queued until the running operation ends, so a click cannot start
// a second command in the middle of the first and touch what it is using.
void zSetStatus(UserInterface& ui, const QString& text);

// Runs the pending window events other than user input (repaints, timers). The input held
// back is handed out as soon as the running operation returns to the event loop, not at the
// next event of the window system (on X11 that can be the next mouse move, seconds later).
void zProcessWindowEvents();

// Hands the input held back so far to the windows now, with everything else that is pending.
void zDeliverHeldInput();

// The screen-wide pointer: replaced, never stacked, so whichever runs last decides.
void zShowBusyPointer(UserInterface& ui);
void zShowArrowPointer(UserInterface& ui);

// The busy pointer, and a status text when one is given, for as long as an operation runs. The
// arrow comes back, and the status text it showed is cleared, however the operation ends, a
// failure included; so a report or the next command never finds them left behind.
class BusyScope {
public:
    explicit BusyScope(UserInterface& ui, const QString& status = QString());
    ~BusyScope();
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

    // Puts text on the status line, to be cleared when the scope ends.
    void setStatus(const QString& text);
    // The arrow while the user answers a question in the middle of the operation; resume()
    // shows the busy pointer again.
    void pause();
    void resume();

private:
    UserInterface& m_ui;
    bool m_status = false;
};
