#include "shell/CommandLineRun.h"

#include "catalogue/WeaponData.h"
#include "platform/Log.h"
#include "platform/Program.h"
#include "shell/CommandLine.h"
#include "shell/CommandLineCommands.h"
#include "shell/ConsoleUserInterface.h"
#include "shell/Interrupt.h"

#include <QGuiApplication>

#include <cstdio>

namespace {

void print(std::FILE* out, const QString& text) {
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), out);
    std::fflush(out);
}

// Qt's own notes (a missing runtime folder, font fallbacks) mean nothing to the user of a
// command and would mix with its output; only real failures get through.
void quietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtCriticalMsg || type == QtFatalMsg) print(stderr, text + u'\n');
}

int runCommand(const CommandLine& line) {
    return CommandLineCommands::run(line, stdout);
}

} // namespace

int zCommandLineMain(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));

    CommandLine line;
    try {
        line = CommandLine::parse(arguments);
    } catch (const UsageError& error) {
        print(stderr, QStringLiteral("kestrum: %1\nTry \"kestrum --help\" for the commands and options.\n").arg(error.text));
        return ExitCode::Usage;
    }
    if (line.command == CommandLine::Command::Help) {
        print(stdout, CommandLine::helpText());
        return ExitCode::Success;
    }
    if (line.command == CommandLine::Command::Version) {
        print(stdout, CommandLine::versionText());
        return ExitCode::Success;
    }

    // Pages are painted with fonts, which needs the GUI side of Qt, but never a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quietQtMessages);
    QGuiApplication app(argc, argv);
    Program::setFolder(QCoreApplication::applicationDirPath());
    ConsoleUserInterface ui;
    Program::setUserInterface(&ui);
    zLogToStandardError(true);
    Interrupt::install();

    int status = ExitCode::Usage;
    WeaponData::zLoadWeaponData(WeaponData::LoadMode::ReadOnly);
    if (!WeaponData::wWeapDataFailed) status = runCommand(line);

    Program::setUserInterface(nullptr);
    zLogToStandardError(false);
    return status;
}
