#include "platform/ui/ReadoutEditor.h"

#include "platform/ui/SpinArrows.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

QString ReadoutEditor::hint() {
    return QStringLiteral("Double-click, or type a number while the arrows have the focus, and press Enter: "
                          "the arrows step to it. Escape keeps the value.");
}

ReadoutEditor::ReadoutEditor(QLabel* readout, SpinArrows* arrows)
    : QObject(readout), m_readout(readout), m_arrows(arrows), m_box(new QLineEdit(readout)) {
    m_box->setObjectName(readout->objectName() + QStringLiteral("Edit"));
    m_box->setAlignment(readout->alignment());
    m_box->setFrame(false);
    // A frame in the colour of a selection tells the box from the read-out it covers.
    m_box->setStyleSheet(
        QStringLiteral("QLineEdit { border: 1px solid palette(highlight); padding: 0px 1px; }"));
    m_box->hide();
    readout->setToolTip(hint());
    arrows->setToolTip(hint());
    readout->installEventFilter(this);
    m_box->installEventFilter(this);
    connect(arrows, &SpinArrows::typingStarted, this, [this](const QString& typed) { open(typed); });
}

bool ReadoutEditor::isOpen() const {
    return m_box->isVisible();
}

void ReadoutEditor::open(const QString& typed) {
    // The box covers the read-out exactly, so the number is typed where it is read.
    m_box->setGeometry(m_readout->rect());
    m_box->setFont(m_readout->font());
    if (typed.isEmpty()) {
        m_box->setText(m_readout->text());
        m_box->selectAll();
    } else {
        m_box->setText(typed);
        m_box->end(false);
    }
    m_box->show();
    m_box->raise();
    m_box->setFocus(Qt::OtherFocusReason);
}

void ReadoutEditor::close() {
    if (!m_box->isVisible()) return;
    const bool focused = m_box->hasFocus();
    m_box->hide();
    if (focused && m_arrows->isVisible()) m_arrows->setFocus(Qt::OtherFocusReason);
}

bool ReadoutEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_readout && event->type() == QEvent::MouseButtonDblClick && m_arrows->isEnabled() &&
        m_arrows->isVisible()) {
        open();
        return true;
    }
    if (watched != m_box) return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape) {
            close();
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Closed before the text is handed on: what follows may ask the user something.
            const QString text = m_box->text();
            close();
            Q_EMIT entered(text);
            return true;
        }
    }
    // Escape and Enter belong to the box while it is open, not to a default button or the window.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            event->accept();
            return true;
        }
    }
    if (event->type() == QEvent::FocusOut) {
        // Leaving the box keeps the value shown, as Escape does.
        m_box->hide();
    }
    return QObject::eventFilter(watched, event);
}
