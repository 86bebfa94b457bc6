#pragma once

#include <QWidget>

class QToolButton;

// A spin control that holds no value: a pair of arrow buttons, up beside down, that repeat
// while held. The buttons are named after the control: "<name>Up" and "<name>Down". The control
// takes the focus by Tab and steps from the keyboard: Up and Down one step as the arrows do,
// Page Up and Page Down five. F2 or a digit asks for a number to be typed (typingStarted).
class SpinArrows : public QWidget {
    Q_OBJECT
public:
    // Each arrow is at least this many device-independent pixels square, a target that can be hit.
    static constexpr int kArrowSize = 16;
    static constexpr int kPageSteps = 5;

    explicit SpinArrows(const QString& name, QWidget* parent = nullptr);

    QToolButton* upButton() const { return m_up; }
    QToolButton* downButton() const { return m_down; }

Q_SIGNALS:
    void stepUp();
    void stepDown();
    // Steps from the keyboard: positive up, negative down; one key press is one count.
    void stepBy(int steps);
    // F2 (typed empty) or a digit (typed is the digit) was pressed: the user types a number.
    void typingStarted(const QString& typed);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QToolButton* m_up;
    QToolButton* m_down;
};
