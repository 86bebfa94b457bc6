/*
 * Keeps QPointer guards in load order, so destroyed windows turn null and drop out of reads and
 * removals.
 */
#include "platform/ui/LoadedWindows.h"

void LoadedWindows::add(QWidget* window) {
    // Removing first means a window added again moves to the newest end.
    remove(window);
    m_windows.append(window);
}

void LoadedWindows::remove(QWidget* window) {
    m_windows.removeIf([window](const QPointer<QWidget>& p) { return p.isNull() || p.data() == window; });
}

QList<QWidget*> LoadedWindows::newestFirst() const {
    QList<QWidget*> result;
    for (auto it = m_windows.crbegin(); it != m_windows.crend(); ++it) {
        if (!it->isNull()) result.append(it->data());
    }
    return result;
}
