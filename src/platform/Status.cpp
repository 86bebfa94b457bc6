#include "platform/Status.h"

#include "platform/Program.h"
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

void zSetStatus(const QString& text) {
    Program::ui().setStatusText(text);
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

void zShowBusyPointer() {
    Program::ui().setPointer(Pointer::Busy);
}

void zShowArrowPointer() {
    Program::ui().setPointer(Pointer::Arrow);
}

BusyScope::BusyScope(const QString& status) {
    if (!status.isEmpty()) setStatus(status);
    zShowBusyPointer();
}

BusyScope::~BusyScope() {
    // A scope that ends with a failure must not fail again on its way out.
    try {
        if (m_status) zSetStatus(QString());
    } catch (...) {
    }
    try {
        zShowArrowPointer();
    } catch (...) {
    }
}

void BusyScope::setStatus(const QString& text) {
    m_status = true;
    zSetStatus(text);
}

void BusyScope::pause() {
    zShowArrowPointer();
}

void BusyScope::resume() {
    zShowBusyPointer();
}
