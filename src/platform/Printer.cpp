/*
 * Scales a painter to twips: at 720 dpi the factor is 0.5, and 1440 units make one inch.
 */
#include "platform/Printer.h"

#include <QPaintDevice>
#include <QPainter>

void Printer::scaleToTwips(QPainter& painter) {
    const QPaintDevice* device = painter.device();
    if (!device) return;
    painter.scale(device->logicalDpiX() / 1440.0, device->logicalDpiY() / 1440.0);
}
