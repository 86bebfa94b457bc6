/*
 * changed() restarts or cancels the single-shot timer, whose timeout writes the copy through the
 * services; m_kept records whether a copy this object wrote is held under its window number.
 */
#include "design/ui/UnsavedCopy.h"

#include "design/DesignServices.h"
#include "design/DesignSheet.h"
#include "platform/Guarded.h"

#include <QTimer>

UnsavedCopy::UnsavedCopy(DesignSheet& sheet, QObject* parent)
    : QObject(parent), m_sheet(sheet), m_timer(new QTimer(this)),
      m_window(sheet.services().newWindowNumber()) {
    setObjectName(QStringLiteral("unsavedCopy"));
    m_timer->setObjectName(QStringLiteral("unsavedCopyTimer"));
    m_timer->setSingleShot(true);
    m_timer->setInterval(kDelayMs);
    connect(m_timer, &QTimer::timeout, this,
            [this] { guarded(m_sheet.ui(), QStringLiteral("frmVHL"), [this] { keep(); }); });
}

void UnsavedCopy::changed() {
    if (!m_sheet.wSaved()) {
        m_timer->start();
        return;
    }
    m_timer->stop();
    // Only a copy this object wrote is dropped here, so a design saved without one makes no call.
    if (m_kept) {
        m_kept = false;
        m_sheet.services().dropUnsaved(m_window);
    }
}

void UnsavedCopy::keepNow() {
    m_timer->stop();
    keep();
}

void UnsavedCopy::closed() {
    m_timer->stop();
    m_kept = false;
    // Dropped regardless of m_kept, so closing clears any copy held under this window number.
    m_sheet.services().dropUnsaved(m_window);
}

void UnsavedCopy::keep() {
    // keepNow on a saved design writes nothing.
    if (m_sheet.wSaved()) return;
    m_sheet.services().keepUnsaved(m_window, m_sheet);
    m_kept = true;
}
