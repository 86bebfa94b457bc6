#include "shell/ConsoleUserInterface.h"

MsgAnswer ConsoleUserInterface::messageBox(const QString& text, const QString& title, MsgIcon,
                                           MsgButtons buttons) {
    ++m_messages;
    // Named as every other message of a command is, so that it stands out among other output.
    log().zConsoleMessage(title.isEmpty() ? QStringLiteral("kestrum") : QStringLiteral("kestrum: ") + title,
                          text);
    return buttons == MsgButtons::Ok ? MsgAnswer::Ok : MsgAnswer::No;
}

void ConsoleUserInterface::showFileDialog(FileDialogKind, FileDialogState&) {}

QString ConsoleUserInterface::askLocation(const QString&, const QStringList&) {
    return QStringLiteral("NONE");
}

QString ConsoleUserInterface::askAmount(const QString&, const QString&, const std::optional<QString>&) {
    return QString();
}
