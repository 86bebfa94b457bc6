#include "platform/Status.h"

#include "platform/Program.h"
#include "platform/UserInterface.h"

#include <QCoreApplication>

void zSetStatus(const QString& text) {
    Program::ui().setStatusText(text);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void zShowBusyPointer() {
    Program::ui().setPointer(Pointer::Busy);
}

void zShowArrowPointer() {
    Program::ui().setPointer(Pointer::Arrow);
}
