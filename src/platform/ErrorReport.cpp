#include "platform/ErrorReport.h"

#include "platform/Log.h"
#include "platform/Program.h"
#include "platform/UserInterface.h"

QString zErrorReportText(const QString& strProc, const KError& error) {
    return QStringLiteral("Bad call in '") + strProc + QStringLiteral("'. Error (") +
           QString::number(error.number()) + QStringLiteral(") : ") + error.text();
}

void zReportError(const QString& strProc, bool wShowBox, bool wWriteLog, const KError& error) {
    const QString text = zErrorReportText(strProc, error);
    if (wShowBox) Program::ui().messageBox(text, Program::applicationTitle(), MsgIcon::None, MsgButtons::Ok);
    if (wWriteLog) zWriteLog(text);
}
