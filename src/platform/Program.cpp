/*
 * Builds the title from its parts, with the trademark sign given as its code point.
 */
#include "platform/Program.h"

#include <QChar>

QString Program::applicationTitle() {
    return QStringLiteral("Thrennakor") + QChar(0x00AE) + QStringLiteral(" Vehicle Kestrum");
}
