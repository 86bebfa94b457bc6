/*
 * Sizes the dialog, centres its frame on the active window, then clamps it into that window's
 * screen.
 */
#include "design/ui/ToolDialog.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

void placeOverActiveWindow(QWidget* dialog) {
    QWidget* owner = QApplication::activeWindow();
    if (!owner || owner == dialog) return;
    dialog->adjustSize();
    QRect place(QPoint(), dialog->frameGeometry().size());
    place.moveCenter(owner->frameGeometry().center());
    if (const QScreen* screen = owner->screen()) {
        const QRect room = screen->availableGeometry();
        // qMax keeps the bounds ordered when the dialog is larger than the screen; it then sits at
        // the left or top edge.
        place.moveLeft(
            qBound(room.left(), place.left(), qMax(room.left(), room.right() - place.width() + 1)));
        place.moveTop(qBound(room.top(), place.top(), qMax(room.top(), room.bottom() - place.height() + 1)));
    }
    dialog->move(place.topLeft());
}
