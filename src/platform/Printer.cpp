#include "platform/Printer.h"

#include <QPaintDevice>
#include <QPainter>

namespace {
Printer* g_printer = nullptr;
}

void Printer::install(Printer* printer) {
    g_printer = printer;
}

Printer* Printer::installed() {
    return g_printer;
}

void Printer::scaleToTwips(QPainter& painter) {
    const QPaintDevice* device = painter.device();
    if (!device) return;
    painter.scale(device->logicalDpiX() / 1440.0, device->logicalDpiY() / 1440.0);
}
