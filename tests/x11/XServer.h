#pragma once

// The private X server of a test on a real X server: started before the application, stopped
// after it. Xvfb chooses a free display itself.

#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QStandardPaths>
#include <QString>
#include <QtTest>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#ifdef __SANITIZE_ADDRESS__
// Qt's xcb platform brings in D-Bus, whose library keeps a buffer until the process ends. Each
// test program on the X server includes this header in one file only, so this is defined once.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so";
}
#endif

struct XServer {
    pid_t pid = -1;
    QByteArray display;
    QString problem; // why there is none
    bool toolsMissing = false;

    // screen: the size and depth of the one screen, as Xvfb takes it ("1024x768x24").
    void start(const char* screen = "1024x768x24") {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty()) {
            problem = QStringLiteral("Xvfb is not installed (Debian package xvfb)");
            toolsMissing = true;
            return;
        }
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()) {
            problem = QStringLiteral("xdotool is not installed (Debian package xdotool)");
            toolsMissing = true;
            return;
        }
        int fds[2];
        if (pipe(fds) != 0) {
            problem = QStringLiteral("no pipe for the X server's display number");
            return;
        }
        const QByteArray program = QFile::encodeName(xvfb);
        const QByteArray fd = QByteArray::number(fds[1]);
        pid = fork();
        if (pid == 0) {
            close(fds[0]);
            const int null = open("/dev/null", O_WRONLY);
            if (null >= 0) dup2(null, STDERR_FILENO);
            // The server chooses a free display and writes its number to the pipe.
            execl(program.constData(), "Xvfb", "-displayfd", fd.constData(), "-noreset", "-nolisten", "tcp",
                  "-screen", "0", screen, static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        if (pid < 0) {
            close(fds[0]);
            problem = QStringLiteral("the X server could not be started");
            return;
        }
        QByteArray number;
        pollfd wait{fds[0], POLLIN, 0};
        // The number comes once the server is ready; a server that never gets there is given up.
        while (!number.endsWith('\n') && poll(&wait, 1, 60000) > 0) {
            char c = 0;
            if (read(fds[0], &c, 1) != 1) break;
            number.append(c);
        }
        close(fds[0]);
        if (!number.endsWith('\n')) {
            stop();
            problem = QStringLiteral("the X server did not report its display");
            return;
        }
        display = ':' + number.trimmed();
    }

    void stop() {
        if (pid <= 0) return;
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        pid = -1;
    }
};

// Runs the test object's cases on the server once it has started, or on the offscreen platform,
// where the cases skip themselves, when it could not start; stops the server after them.
template <typename Test> int runTestsOn(XServer& server, int argc, char* argv[]) {
    if (server.problem.isEmpty()) {
        qputenv("DISPLAY", server.display);
        qputenv("QT_QPA_PLATFORM", "xcb");
    } else {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    int result = 0;
    {
        QApplication app(argc, argv);
        Test test;
        result = QTest::qExec(&test, argc, argv);
    }
    server.stop();
    return result;
}
