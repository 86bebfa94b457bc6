#pragma once

#include <QScrollArea>

// A scroll area around the whole content of a window or of one of its tabs. It asks for the
// room that shows its content whole, so a window opens showing everything where the screen
// allows, yet it lets the window be made much smaller: what does not fit then scrolls, and
// every control stays reachable. A larger window stretches the content.
class ContentScrollArea : public QScrollArea {
    Q_OBJECT
public:
    explicit ContentScrollArea(QWidget* content, QWidget* parent = nullptr);

    QSize sizeHint() const override;
};
