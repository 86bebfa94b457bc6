#pragma once

#include "platform/UserInterface.h"

// The user interface of a run without windows: every message goes to standard error as one
// paragraph "kestrum: Title: text" (Log::zConsoleMessage), every question takes its safe answer (No,
// Cancel, no location, no amount) and nothing ever waits for the user. Its log writes to standard
// error too, leaving the windowed program's log file as it is.
class ConsoleUserInterface final : public UserInterface {
public:
    ConsoleUserInterface() : UserInterface(Log::Target::StandardError) {}

    MsgAnswer messageBox(const QString& text, const QString& title, MsgIcon icon,
                         MsgButtons buttons) override;
    void showFileDialog(FileDialogKind kind, FileDialogState& state) override;
    QString askLocation(const QString& itemName, const QStringList& locations) override;
    QString askAmount(const QString& caption, const QString& description,
                      const std::optional<QString>& keptValue) override;
    QString chooseVehicle() override { return QString(); }
    QStringList chooseVehicles() override { return QStringList(); }
    void setStatusText(const QString&) override {}
    void setPointer(Pointer) override {}

    // The messages shown so far, so that a command can tell whether anything went wrong.
    int messageCount() const { return m_messages; }

private:
    int m_messages = 0;
};
