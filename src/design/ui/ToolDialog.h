#pragma once

class QWidget;

// Centres a shared dialog that is about to show over the window that is active now (the design
// window that asks), kept on that window's screen; left where it is when no window is active.
void placeOverActiveWindow(QWidget* dialog);
