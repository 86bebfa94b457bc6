#include <QApplication>
#include <QMainWindow>

#include "platform/Program.h"

int main(int argc, char* argv[])
{
    // Windows are placed by their saved positions, which Wayland does not allow.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    Program::setFolder(QCoreApplication::applicationDirPath());
    QMainWindow window;
    window.setWindowTitle(Program::applicationTitle());
    window.show();
    return app.exec();
}
