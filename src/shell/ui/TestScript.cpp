/*
 * Runs a test script of user steps, named by an environment variable, against the running
 * program's windows. The script becomes a child of the main window and runs from a single-shot
 * timer, one step for each timeout, with each wait step setting the delay before the next. A step
 * finds its widget by object name in the shown windows, newest first and the main window last, and
 * a step that cannot run stops the script.
 */
#include "shell/ui/TestScript.h"

#include "platform/ui/LoadedWindows.h"
#include "shell/ui/Application.h"
#include "shell/ui/frmTool.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabWidget>
#include <QTimer>

#include <cstdio>

namespace {

// The named widget in the newest window that shows one, the main window last.
template <typename Widget> Widget* findShown(frmTool& tool, const QString& name) {
    // The main window is searched after every other loaded window.
    QList<QWidget*> windows = tool.app().loadedWindows().newestFirst();
    windows.append(&tool);
    for (QWidget* window : std::as_const(windows)) {
        // Both the window and the widget must be visible, so a widget on a hidden page or window
        // is not found.
        if (!window->isVisible()) continue;
        if (auto* widget = window->findChild<Widget*>(name); widget && widget->isVisible()) return widget;
    }
    return nullptr;
}

void say(std::FILE* stream, const QString& text) {
    // Flushed after each line, so a test reading the stream sees it at once.
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

} // namespace

void TestScript::startFromEnvironment(frmTool& tool) {
    const QString path = qEnvironmentVariable("KESTRUM_TEST_SCRIPT");
    if (path.isEmpty()) return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        say(stderr, QStringLiteral("script: %1 cannot be read").arg(path));
        return;
    }
    // The main window becomes the parent and owns the script.
    new TestScript(tool, QString::fromUtf8(file.readAll()).split(QLatin1Char('\n')));
}

TestScript::TestScript(frmTool& tool, QStringList lines)
    : QObject(&tool), m_tool(tool), m_lines(std::move(lines)), m_timer(new QTimer(this)) {
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &TestScript::next);
    // A zero delay runs the first step only once control has gone back to the event loop.
    m_timer->start(0);
}

void TestScript::next() {
    // Blank and comment lines are used up in the same call; one real step runs, then the timer is
    // armed again. Once the lines run out, the timer is not restarted and the script ends.
    while (!m_lines.isEmpty()) {
        const QString line = m_lines.takeFirst().trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        int wait = 0;
        if (!run(line, wait)) {
            say(stderr, QStringLiteral("script: cannot run \"%1\"").arg(line));
            // Dropping the remaining lines ensures nothing after a failed step runs.
            m_lines.clear();
            return;
        }
        m_timer->start(wait);
        return;
    }
}

bool TestScript::run(const QString& line, int& wait) {
    // The first word is the step and the rest is everything after the first space. For example,
    // "type txtName Hunter 60" gives the name "txtName" and the text "Hunter 60".
    const QString command = line.section(QLatin1Char(' '), 0, 0);
    const QString rest = line.section(QLatin1Char(' '), 1);
    if (command == QLatin1String("new")) return m_tool.zNewVehicle() != nullptr;
    if (command == QLatin1String("echo")) {
        say(stdout, rest);
        return true;
    }
    if (command == QLatin1String("wait")) {
        bool ok = false;
        wait = rest.toInt(&ok);
        // A number that fails to parse, or one below zero, fails the step.
        return ok && wait >= 0;
    }
    if (command == QLatin1String("click")) {
        auto* button = findShown<QAbstractButton>(m_tool, rest);
        // A disabled button fails the step instead of being passed over.
        if (!button || !button->isEnabled()) return false;
        button->click();
        return true;
    }
    if (command == QLatin1String("tab")) {
        auto* tabs = findShown<QTabWidget>(m_tool, rest.section(QLatin1Char(' '), 0, 0));
        bool ok = false;
        const int index = rest.section(QLatin1Char(' '), 1).toInt(&ok);
        // A missing tab widget, a bad number or a page out of range fails the step.
        if (!tabs || !ok || index < 0 || index >= tabs->count()) return false;
        tabs->setCurrentIndex(index);
        return true;
    }
    if (command == QLatin1String("type")) {
        auto* box = findShown<QLineEdit>(m_tool, rest.section(QLatin1Char(' '), 0, 0));
        if (!box) return false;
        box->setFocus();
        for (const QChar c : rest.section(QLatin1Char(' '), 1)) {
            // Each character is sent as a press and a release with no key code, only text, and is
            // handled at once.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(box, &press);
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(box, &release);
        }
        return true;
    }
    return false;
}
