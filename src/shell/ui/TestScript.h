#pragma once

#include <QObject>
#include <QStringList>

class frmTool;
class QTimer;

// A user's steps read from a file, for the tests that run the built program: they drive its
// windows as a user would, from the event loop, one step at a time. The program runs a script
// only when the environment variable KESTRUM_TEST_SCRIPT names one; without it, nothing of this
// runs. One step a line; a line that is empty or starts with "#" is passed over:
//
//   new                    New Vehicle
//   click NAME             clicks the button of that object name in the newest window having one
//   tab NAME INDEX         shows the page of that number (from 0) of the tabs of that name
//   type NAME TEXT         types TEXT into the text box of that name, a key at a time
//   wait MILLISECONDS      the next step waits
//   echo TEXT              writes TEXT and a line break to standard output
//
// A step that finds nothing to act on writes "script: ..." to standard error and the script
// stops.
class TestScript : public QObject {
    Q_OBJECT
public:
    // Starts the script the environment names, if any; it lives as long as tool.
    static void startFromEnvironment(frmTool& tool);

    TestScript(frmTool& tool, QStringList lines);

private:
    void next();
    bool run(const QString& line, int& wait);

    frmTool& m_tool;
    QStringList m_lines;
    QTimer* m_timer;
};
