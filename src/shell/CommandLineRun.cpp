#include "shell/CommandLineRun.h"

#include "catalogue/WeaponData.h"
#include "shell/CommandLine.h"
#include "shell/CommandLineCommands.h"
#include "shell/ConsoleUserInterface.h"
#include "shell/Interrupt.h"
#include "shell/StartUpFolders.h"

#include <QGuiApplication>

#include <cstdio>
#include <new>

namespace {

void print(std::FILE* out, const QString& text) {
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), out);
    std::fflush(out);
}

// Qt's own notes (a missing runtime folder, font fallbacks) mean nothing to the user of a
// command and would mix with its output; only real failures get through.
void quietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        print(stderr, QStringLiteral("kestrum: ") + text + u'\n');
}

} // namespace

int zCommandLineMain(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));

    CommandLine line;
    try {
        line = CommandLine::parse(arguments);
    } catch (const UsageError& error) {
        print(stderr, QStringLiteral("kestrum: %1\nTry \"kestrum --help\" for the commands and options.\n")
                          .arg(error.text));
        return ExitCode::Usage;
    }
    if (line.command == CommandLine::Command::Help || line.command == CommandLine::Command::Version) {
        print(stdout, line.command == CommandLine::Command::Help ? CommandLine::helpText()
                                                                 : CommandLine::versionText());
        return std::ferror(stdout) ? ExitCode::Usage : ExitCode::Success;
    }

    // Pages are painted with fonts, which needs the GUI side of Qt, but never a display. Qt
    // gets the program's name alone: every argument is the command's own, and one such as
    // "-platform" must never reach Qt's own option handling.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quietQtMessages);
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    int status = ExitCode::Usage;
    try {
        QGuiApplication app(qtArgc, qtArgv);
        const QString folder = StartUpFolders::weaponDataFolder(QCoreApplication::applicationDirPath());
        ConsoleUserInterface ui;
        Interrupt::install();

        Catalogue catalogue;
        WeaponData::zLoadWeaponData(catalogue, ui, folder, WeaponData::LoadMode::ReadOnly);
        if (!catalogue.wWeapDataFailed)
            status = CommandLineCommands::run(line, stdout, catalogue, ui, folder);
        if (Interrupt::requested()) status = Interrupt::exitStatus();
    } catch (const std::bad_alloc&) {
        print(stderr, QStringLiteral("kestrum: there is not enough memory to start\n"));
        status = ExitCode::Usage;
    } catch (...) {
        print(stderr, QStringLiteral("kestrum: the program could not start\n"));
        status = ExitCode::Usage;
    }
    // A message that did not reach standard error is a failure too; nothing is left to say it.
    if (std::fflush(stderr) != 0 || std::ferror(stderr)) status = ExitCode::Usage;
    return status;
}
