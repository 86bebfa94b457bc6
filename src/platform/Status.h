#pragma once

#include <QString>

// The status line and the screen-wide pointer that long operations show.

// Puts text on the status line (the empty text clears it) and lets the windows repaint before
// returning. User input stays queued until the running operation ends, so a click cannot start
// a second command in the middle of the first and touch what it is using.
void zSetStatus(const QString& text);

// Runs the pending window events other than user input (repaints, timers). The input held
// back is handed out as soon as the running operation returns to the event loop, not at the
// next event of the window system (on X11 that can be the next mouse move, seconds later).
void zProcessWindowEvents();

// Hands the input held back so far to the windows now, with everything else that is pending.
void zDeliverHeldInput();

// The screen-wide pointer: replaced, never stacked, so whichever runs last decides.
void zShowBusyPointer();
void zShowArrowPointer();
