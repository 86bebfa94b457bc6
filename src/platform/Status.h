#pragma once

#include <QString>

// The status line and the screen-wide pointer that long operations show.

// Puts text on the status line (the empty text clears it) and lets the windows repaint before
// returning. User input stays queued until the running operation ends, so a click cannot start
// a second command in the middle of the first and touch what it is using.
void zSetStatus(const QString& text);

// The screen-wide pointer: replaced, never stacked, so whichever runs last decides.
void zShowBusyPointer();
void zShowArrowPointer();
