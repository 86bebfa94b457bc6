#include "platform/FileDialogs.h"

#include "platform/ErrorReport.h"
#include "platform/Status.h"

namespace {

const QString kAllFiles = QStringLiteral("All Files (*.*)|*.*");

void setFilter(FileDialogState& state, const std::optional<QString>& filter,
               const std::optional<int>& index) {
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

QString zGetSaveFile(FileDialog& objDialog, const QString& strTitle,
                     const std::optional<QString>& optvarFilter,
                     const std::optional<int>& optvarFilterIndex) {
    setFilter(objDialog.state(), optvarFilter, optvarFilterIndex);
    return showAndTake(objDialog, FileDialogKind::Save, strTitle);
}

QString zGetDatabaseFile(FileDialog& objDialog, const QString& strTitle) {
    objDialog.state().filter = QStringLiteral("All Files (*.*)|*.*|Access Databases (*.mdb)|*.mdb");
    objDialog.state().filterIndex = 2;
    return showAndTake(objDialog, FileDialogKind::Open, strTitle);
}

QString zGetOpenFile(FileDialog& objDialog, const QString& strTitle,
                     const std::optional<QString>& optvarFilter, const std::optional<int>& optvarFilterIndex,
                     const std::optional<QString>& optvarFileName,
                     const std::optional<QString>& optvarInitDir) {
    FileDialogState& state = objDialog.state();
    setFilter(state, optvarFilter, optvarFilterIndex);
    if (optvarFileName) state.fileName = *optvarFileName;
    if (optvarInitDir) state.initDir = *optvarInitDir;
    return showAndTake(objDialog, FileDialogKind::Open, strTitle);
}

Database TableListing::dbLibrary;
QString TableListing::varChosenTable;

QString zDisplayTableNames(const Database& objDB, TableListWindow& frmList, const QString& strCaption) {
    return zCatchReported(QStringLiteral("zDisplayTableNames( Function Library )"), true, true, [&] {
        TableListing::dbLibrary = objDB;
        // A window that hides without a choice must not hand back the choice of an earlier showing.
        TableListing::varChosenTable.clear();
        frmList.setCaption(strCaption);
        frmList.showModal();
        if (!frmList.exists()) return QString(); // it closed itself: nothing chosen, nothing to report
        const QString chosen = TableListing::varChosenTable;
        frmList.close();
        return chosen;
    });
}
