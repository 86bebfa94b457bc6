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
