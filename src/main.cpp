#include "platform/ProgramFolders.h"
#include "platform/ui/QtPrinter.h"
#include "shell/CommandLineRun.h"
#include "shell/StartUp.h"
#include "shell/StartUpFolders.h"
#include "shell/ui/Application.h"
#include "shell/ui/frmTool.h"
#include "shell/ui/QtUserInterface.h"
#include "shell/ui/TestScript.h"

#include <QApplication>
#include <QStandardPaths>
#include <QStringList>

int main(int argc, char* argv[]) {
    // A single file to open (what a file manager runs) starts the windows with it; any other
    // argument asks for a run without windows.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const QString givenFile = StartUp::windowedFile(arguments);
    if (argc > 1 && givenFile.isEmpty()) return zCommandLineMain(argc, argv);

    // Windows are placed by their saved positions, which Wayland does not allow.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "xcb");
    // Qt gets the program's name alone, so that a file named like one of Qt's own options is
    // never taken for one.
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QApplication app(qtArgc, qtArgv);
    // The data folder is named after the program ("~/.local/share/kestrum"), and the desktop
    // finds the program's launcher and icon by its entry's name.
    QCoreApplication::setApplicationName(QStringLiteral("kestrum"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.kestrum.Kestrum"));
    const ProgramFolders folders(StartUpFolders::weaponDataFolder(QCoreApplication::applicationDirPath()),
                                 QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));

    // Everything of the run is made here and handed on; nothing is reached through a global.
    QtPrinter printer;
    QtUserInterface ui;
    Application application(printer, ui, folders);
    ui.attach(application.vehicles(), application.loadedWindows());

    // A start-up that ended the program (no weapon data, or a failure) is a failed run.
    int result = 1;
    {
        frmTool tool(application);
        ui.setStatusLine(tool.statusLine());
        if (tool.zStartUp(givenFile)) {
            TestScript::startFromEnvironment(tool);
            result = QApplication::exec();
        }
    }
    ui.discardWindows();
    return result;
}
