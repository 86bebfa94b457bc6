#pragma once

#include <QWidget>

class QToolButton;

// A spin control that holds no value: a pair of small arrow buttons, up above down, that
// repeat while held. The buttons are named after the control: "<name>Up" and "<name>Down".
class SpinArrows : public QWidget {
    Q_OBJECT
public:
    explicit SpinArrows(const QString& name, QWidget* parent = nullptr);

    QToolButton* upButton() const { return m_up; }
    QToolButton* downButton() const { return m_down; }

Q_SIGNALS:
    void stepUp();
    void stepDown();

private:
    QToolButton* m_up;
    QToolButton* m_down;
};
