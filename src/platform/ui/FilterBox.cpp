/*
 * Handles keys for the filter box. A plain Escape clears any text and a plain Down emits wentDown.
 * Every other key, including Escape in an empty box, goes to QLineEdit's own handling.
 */
#include "platform/ui/FilterBox.h"

#include <QKeyEvent>

FilterBox::FilterBox(const QString& name, QWidget* parent) : QLineEdit(parent) {
    setObjectName(name);
    setPlaceholderText(QStringLiteral("Filter by name"));
    setClearButtonEnabled(true);
    setToolTip(QStringLiteral("Shows only the names that contain this text (Escape empties it)"));
}

void FilterBox::keyPressEvent(QKeyEvent* event) {
    // Any modifier except the keypad flag makes the key not plain, so the keypad's Down and Escape
    // still count.
    const bool plain = !(event->modifiers() & ~Qt::KeypadModifier);
    if (plain && event->key() == Qt::Key_Escape && !text().isEmpty()) {
        clear();
        event->accept();
        return;
    }
    if (plain && event->key() == Qt::Key_Down) {
        Q_EMIT wentDown();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}
