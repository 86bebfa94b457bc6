#include "platform/ui/ContentScrollArea.h"

ContentScrollArea::ContentScrollArea(QWidget* content, QWidget* parent) : QScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    // Not a stop of the Tab key of its own: the keys go from control to control inside it, and
    // the area scrolls to the control that takes the focus.
    setFocusPolicy(Qt::NoFocus);
    setWidget(content);
}

QSize ContentScrollArea::sizeHint() const {
    // QScrollArea caps its hint at a few dozen lines of text; the content's own hint is what
    // shows it whole.
    const QWidget* content = widget();
    if (!content) return QScrollArea::sizeHint();
    const int frame = 2 * frameWidth();
    return content->sizeHint().expandedTo(content->minimumSize()) + QSize(frame, frame);
}
