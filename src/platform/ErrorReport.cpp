/*
 * Builds the one report text and hands it to a message box, the log or both, so both always carry
 * the same words.
 */
#include "platform/ErrorReport.h"

#include "platform/Program.h"
#include "platform/UserInterface.h"

QString zErrorReportText(const QString& label, const KError& error) {
    // For example, label "Save", number 5 and text "Disk full" give: Bad call in 'Save'. Error (5)
    // : Disk full
    return QStringLiteral("Bad call in '") + label + QStringLiteral("'. Error (") +
           QString::number(error.number()) + QStringLiteral(") : ") + error.text();
}

void zReportError(UserInterface& ui, const QString& label, bool showBox, bool writeLog, const KError& error) {
    const QString text = zErrorReportText(label, error);
    if (showBox) ui.messageBox(text, Program::applicationTitle(), MsgIcon::None, MsgButtons::Ok);
    if (writeLog) ui.log().zWriteLog(text);
}
