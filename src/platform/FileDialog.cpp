#include "platform/FileDialog.h"

#include "platform/Program.h"

void FileDialog::show(FileDialogKind kind) {
    Program::ui().showFileDialog(kind, m_state);
}
