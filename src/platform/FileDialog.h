#pragma once

#include "platform/UserInterface.h"

// One common file dialog object (the main window's CMDlg1). Like the real control it keeps its
// settings between showings: filter, filter index, file name, folder and title stay as the last
// use left them, and a cancelled showing leaves the previous file name in place.
class FileDialog {
public:
    // The dialog is shown through ui.
    explicit FileDialog(UserInterface& ui) : m_ui(ui) {}

    FileDialogState& state() { return m_state; }
    const FileDialogState& state() const { return m_state; }

    // Shows the dialog modally; on acceptance the state holds the chosen path.
    void show(FileDialogKind kind);

    UserInterface& ui() const { return m_ui; }

private:
    UserInterface& m_ui;
    FileDialogState m_state;
};
