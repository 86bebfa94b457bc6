#include "platform/Program.h"
#include "platform/ui/QtPrinter.h"
#include "shell/CommandLineRun.h"
#include "shell/ui/Application.h"
#include "shell/ui/frmTool.h"
#include "shell/ui/QtUserInterface.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    // Any argument asks for a run without windows.
    if (argc > 1) return zCommandLineMain(argc, argv);

    // Windows are placed by their saved positions, which Wayland does not allow.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    Program::setFolder(QCoreApplication::applicationDirPath());

    QtUserInterface ui;
    Program::setUserInterface(&ui);
    QtPrinter printer;
    Application application(printer);

    // A start-up that ended the program (no weapon data, or a failure) is a failed run.
    int result = 1;
    {
        frmTool tool(application);
        ui.setStatusLine(tool.statusLine());
        if (tool.zStartUp()) result = QApplication::exec();
    }
    Program::setUserInterface(nullptr);
    return result;
}
