#include "platform/Status.h"

#include "platform/UserInterface.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>

namespace {

// Qt's glib event loop on X11 looks at its queue of window-system events, where the held input
// waits, only when it has been woken; the input itself woke it once already, when it arrived.
void wakeEventLoop() {
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) dispatcher->wakeUp();
}

} // namespace

void zSetStatus(UserInterface& ui, const QString& text) {
    ui.setStatusText(text);
    zProcessWindowEvents();
}

void zProcessWindowEvents() {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    wakeEventLoop();
}

void zDeliverHeldInput() {
    wakeEventLoop();
    QCoreApplication::processEvents();
}

void zShowBusyPointer(UserInterface& ui) {
    ui.setPointer(Pointer::Busy);
}

void zShowArrowPointer(UserInterface& ui) {
    ui.setPointer(Pointer::Arrow);
}

BusyScope::BusyScope(UserInterface& ui, const QString& status) : m_ui(ui) {
    if (!status.isEmpty()) setStatus(status);
    zShowBusyPointer(m_ui);
}

BusyScope::~BusyScope() {
    // A scope that ends with a failure must not fail again on its way out.
    try {
        if (m_status) zSetStatus(m_ui, QString());
    } catch (...) {
    }
    try {
        zShowArrowPointer(m_ui);
    } catch (...) {
    }
}

void BusyScope::setStatus(const QString& text) {
    m_status = true;
    zSetStatus(m_ui, text);
}

void BusyScope::pause() {
    zShowArrowPointer(m_ui);
}

void BusyScope::resume() {
    zShowBusyPointer(m_ui);
}
