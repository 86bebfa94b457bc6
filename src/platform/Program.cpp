#include "platform/Program.h"

#include "platform/UserInterface.h"

#include <QDir>

namespace {

// Until the application installs its windows, questions are answered with the default button
// and nothing is shown, so the core never dereferences a missing interface.
class SilentUserInterface final : public UserInterface {
public:
    MsgAnswer messageBox(const QString&, const QString&, MsgIcon, MsgButtons buttons) override {
        return buttons == MsgButtons::Ok ? MsgAnswer::Ok : MsgAnswer::No;
    }
    void showFileDialog(FileDialogKind, FileDialogState&) override {}
    QString askLocation(const QString&, const QStringList&) override { return QStringLiteral("NONE"); }
    QString askAmount(const QString&, const QString&, const std::optional<QString>&) override { return {}; }
    QString chooseVehicle() override { return {}; }
    QStringList chooseVehicles() override { return {}; }
    void setStatusText(const QString&) override {}
    void setPointer(Pointer) override {}
};

QString g_folder;
QString g_dataFolder;
UserInterface* g_ui = nullptr;

} // namespace

void Program::setFolder(const QString& folder) {
    g_folder = QDir::cleanPath(folder);
}

const QString& Program::folder() {
    return g_folder;
}

QString Program::pathInFolder(const QString& fileName) {
    return QDir(g_folder).filePath(fileName);
}

void Program::setDataFolder(const QString& folder) {
    g_dataFolder = folder.isEmpty() ? QString() : QDir::cleanPath(folder);
}

QString Program::dataFolder() {
    return g_dataFolder.isEmpty() ? g_folder : g_dataFolder;
}

QString Program::pathInDataFolder(const QString& fileName) {
    return QDir(dataFolder()).filePath(fileName);
}

void Program::setUserInterface(UserInterface* ui) {
    g_ui = ui;
}

UserInterface& Program::ui() {
    static SilentUserInterface silent;
    return g_ui ? *g_ui : silent;
}

QString Program::applicationTitle() {
    return QStringLiteral("Thrennakor") + QChar(0x00AE) + QStringLiteral(" Vehicle Kestrum");
}
