#include "platform/ui/LoadedWindows.h"

QList<QPointer<QWidget>>& LoadedWindows::list() {
    static QList<QPointer<QWidget>> windows;
    return windows;
}

void LoadedWindows::add(QWidget* window) {
    remove(window);
    list().append(window);
}

void LoadedWindows::remove(QWidget* window) {
    list().removeIf([window](const QPointer<QWidget>& p) { return p.isNull() || p.data() == window; });
}

QList<QWidget*> LoadedWindows::newestFirst() {
    QList<QWidget*> result;
    const auto& windows = list();
    for (auto it = windows.crbegin(); it != windows.crend(); ++it) {
        if (!it->isNull()) result.append(it->data());
    }
    return result;
}
