/*
 * Builds a step control from two auto-repeating tool buttons in a row. The buttons take no focus,
 * and their clicks become stepUp and stepDown. The control itself takes the focus and turns keys
 * into stepBy or typingStarted. It draws the style's focus frame in the margin left around the
 * buttons.
 */
#include "platform/ui/SpinArrows.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QToolButton>

namespace {

// Room around the arrows for the focus frame.
constexpr int kFrame = 2;

QToolButton* arrowButton(QWidget* parent, const QString& name, Qt::ArrowType arrow) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setArrowType(arrow);
    // A held button fires clicked after 400 ms and then every 80 ms, and each firing is one step.
    button->setAutoRepeat(true);
    button->setAutoRepeatDelay(400);
    button->setAutoRepeatInterval(80);
    // The control takes the focus as a whole, not each arrow.
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedSize(SpinArrows::kArrowSize, SpinArrows::kArrowSize);
    button->setIconSize(QSize(8, 8));
    return button;
}

} // namespace

SpinArrows::SpinArrows(const QString& name, QWidget* parent) : QWidget(parent) {
    setObjectName(name);
    setFocusPolicy(Qt::StrongFocus);
    m_up = arrowButton(this, name + QStringLiteral("Up"), Qt::UpArrow);
    m_down = arrowButton(this, name + QStringLiteral("Down"), Qt::DownArrow);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(kFrame, kFrame, kFrame, kFrame);
    layout->setSpacing(1);
    layout->addWidget(m_up);
    layout->addWidget(m_down);
    // The fixed size holds two arrows, the 1-pixel gap and the frame on both sides: 2·16 + 1 + 4 =
    // 37 wide by 16 + 4 = 20 high.
    setFixedSize(2 * kArrowSize + 1 + 2 * kFrame, kArrowSize + 2 * kFrame);
    // These are signal-to-signal connections, so each click, repeats included, is one stepUp or
    // stepDown.
    connect(m_up, &QToolButton::clicked, this, &SpinArrows::stepUp);
    connect(m_down, &QToolButton::clicked, this, &SpinArrows::stepDown);
}

void SpinArrows::keyPressEvent(QKeyEvent* event) {
    // Any modifier except the keypad flag passes the key on, so Shift+Up does not step, while
    // keypad arrows and digits still do.
    if (event->modifiers() & ~Qt::KeypadModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Up:
        Q_EMIT stepBy(1);
        break;
    case Qt::Key_Down:
        Q_EMIT stepBy(-1);
        break;
    case Qt::Key_PageUp:
        Q_EMIT stepBy(kPageSteps);
        break;
    case Qt::Key_PageDown:
        Q_EMIT stepBy(-kPageSteps);
        break;
    case Qt::Key_F2:
        Q_EMIT typingStarted(QString());
        break;
    default:
        // Only a single character from '0' to '9' starts typing. Other keys go to QWidget
        // unaccepted, so the parent still sees them.
        if (event->text().size() == 1 && event->text().at(0) >= u'0' && event->text().at(0) <= u'9') {
            Q_EMIT typingStarted(event->text());
            break;
        }
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void SpinArrows::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    // The frame is drawn only while the control has the focus; the focus handlers call update so
    // it appears and disappears.
    if (!hasFocus()) return;
    QPainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.backgroundColor = palette().color(QPalette::Window);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}

void SpinArrows::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
}

void SpinArrows::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}
