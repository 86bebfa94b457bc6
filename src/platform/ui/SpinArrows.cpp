#include "platform/ui/SpinArrows.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace {

QToolButton* arrowButton(QWidget* parent, const QString& name, Qt::ArrowType arrow) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    button->setAutoRepeatDelay(400);
    button->setAutoRepeatInterval(80);
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedSize(17, 10);
    button->setIconSize(QSize(7, 5));
    return button;
}

} // namespace

SpinArrows::SpinArrows(const QString& name, QWidget* parent) : QWidget(parent) {
    setObjectName(name);
    m_up = arrowButton(this, name + QStringLiteral("Up"), Qt::UpArrow);
    m_down = arrowButton(this, name + QStringLiteral("Down"), Qt::DownArrow);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_up);
    layout->addWidget(m_down);
    setFixedSize(17, 20);
    connect(m_up, &QToolButton::clicked, this, &SpinArrows::stepUp);
    connect(m_down, &QToolButton::clicked, this, &SpinArrows::stepDown);
}
