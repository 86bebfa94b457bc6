/*
 * Sets up the common file dialog, shows it and reads its file name back, and runs the
 * table-choosing window under a reported catch. Each file-dialog wrapper first writes its settings
 * into the dialog's kept state. It then calls showAndTake, which sets the title, shows the dialog,
 * lets the covered windows repaint and returns the state's file name.
 */
#include "platform/FileDialogs.h"

#include "platform/ErrorReport.h"
#include "platform/Status.h"

namespace {

const QString kAllFiles = QStringLiteral("All Files (*.*)|*.*");

void setFilter(FileDialogState& state, const std::optional<QString>& filter,
               const std::optional<int>& index) {
    // With no filter, an unset index becomes 1. A given index is not applied here, so the dialog
    // keeps the index it already had.
    if (!filter) {
        if (!index) state.filterIndex = 1;
        state.filter = kAllFiles;
        return;
    }
    state.filter = *filter;
    if (index) state.filterIndex = *index;
}

QString showAndTake(FileDialog& dialog, FileDialogKind kind, const QString& title) {
    dialog.state().title = title;
    dialog.show(kind);
    // The windows the dialog covered repaint before the caller goes on with the path.
    zProcessWindowEvents();
    return dialog.state().fileName;
}

} // namespace

QString zGetSaveFile(FileDialog& dialog, const QString& title, const std::optional<QString>& filter,
                     const std::optional<int>& filterIndex) {
    setFilter(dialog.state(), filter, filterIndex);
    return showAndTake(dialog, FileDialogKind::Save, title);
}

QString zGetDatabaseFile(FileDialog& dialog, const QString& title) {
    dialog.state().filter = QStringLiteral("All Files (*.*)|*.*|Access Databases (*.mdb)|*.mdb");
    // Index 2 counts the name and pattern pairs from 1, so the Access database pair is
    // preselected.
    dialog.state().filterIndex = 2;
    return showAndTake(dialog, FileDialogKind::Open, title);
}

QString zGetOpenFile(FileDialog& dialog, const QString& title, const std::optional<QString>& filter,
                     const std::optional<int>& filterIndex, const std::optional<QString>& fileName,
                     const std::optional<QString>& initDir) {
    FileDialogState& state = dialog.state();
    setFilter(state, filter, filterIndex);
    // Each preset is applied only when given; otherwise the name or folder left by the last use
    // stays.
    if (fileName) state.fileName = *fileName;
    if (initDir) state.initDir = *initDir;
    return showAndTake(dialog, FileDialogKind::Open, title);
}

QString zDisplayTableNames(UserInterface& ui, const Database& db, TableListWindow& list,
                           const QString& caption) {
    return zCatchReported(ui, QStringLiteral("zDisplayTableNames( Function Library )"), true, true, [&] {
        list.setCaption(caption);
        const QString chosen = list.showModal(db);
        if (!list.exists()) return QString(); // it closed itself: nothing chosen, nothing to report
        list.close();
        return chosen;
    });
}
