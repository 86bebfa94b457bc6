/*
 * Shows the dialog through the user interface, which reads and updates the kept state.
 */
#include "platform/FileDialog.h"

void FileDialog::show(FileDialogKind kind) {
    m_ui.showFileDialog(kind, m_state);
}
