/*
 * Checks how an error is turned into report text and how zReportError and zCatchReported show that
 * text in a message box, write it to the log, or both. init gives each test function, and each
 * data row, a fresh temporary folder, and startLog opens the log there on a fixed date, so every
 * expected log begins with the single header line kHeader. The tests read the whole log file back
 * and compare it, so the order of header and report line and their CRLF endings matter.
 * LogWatchingUi copies the log at the moment a box appears, which lets one test show that the box
 * comes before the log line.
 */
#include "platform/ErrorReport.h"
#include "platform/Log.h"
#include "platform/Program.h"
#include "platform/UserInterface.h"

#include "ScriptedUi.h"

#include <QtTest>

namespace {

// Reads the log as UTF-8. A file that cannot be opened gives a null QString, which never equals
// kHeader, so a missing log fails the comparison instead of crashing the test.
QString readLog(UserInterface& ui) {
    QFile file(ui.log().strLogPath());
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Notes what the log held at the moment the box was shown.
class LogWatchingUi : public ScriptedUi {
public:
    // The copy is taken before the call is passed on, so logWhenShown holds the log as it was when
    // the box came up, not after the scripted answer.
    MsgAnswer messageBox(const QString& text, const QString& title, MsgIcon icon,
                         MsgButtons buttons) override {
        logWhenShown = readLog(*this);
        return ScriptedUi::messageBox(text, title, icon, buttons);
    }
    // Stays empty until a box is shown. Each later box overwrites it.
    QString logWhenShown;
};

// The header zStartLog writes for the date startLog passes. Every expected log in this file starts
// with exactly this line.
const QString kHeader =
    QStringLiteral("Logging initialized for The Vehicle Kestrum on Tuesday, March 04, 2003\r\n");

} // namespace

class TestErrorReport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void text_data();
    void text();
    void flags_data();
    void flags();
    void boxBeforeLogLine();
    void catchReportsAndGivesEmpty();
    void catchPassesResultThrough();
    void catchReportsExhaustedMemory();

private:
    // The log of ui started in the test's folder, on the day of every expected header.
    void startLog(UserInterface& ui) { QVERIFY(ui.log().zStartLog(m_dir->path(), QDate(2003, 3, 4))); }

    // Recreated by init before each test function and data row, so one test's log never carries
    // over into the next.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestErrorReport::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    // An invalid folder would leave no usable log path, so the test stops here.
    QVERIFY(m_dir->isValid());
}

void TestErrorReport::cleanup() {
    // Destroying the QTemporaryDir removes the folder and the log written in it.
    m_dir.reset();
}

// Each row gives a label, an error number and a description, plus the exact report they must
// produce. The layout is "Bad call in '<label>'. Error (<number>) : <description>". For example,
// zGetWord with 13 and "Type mismatch" gives "Bad call in 'zGetWord'. Error (13) : Type mismatch".
void TestErrorReport::text_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("text");
    // The numbers of our own failures show in the report as they always have.
    // clang-format off
    QTest::newRow("conversion")             << "zGetWord"                               << int(KError::TypeMismatch)         << "Type mismatch"             << "Bad call in 'zGetWord'. Error (13) : Type mismatch";
    // The label is copied as it stands, blanks and parentheses included.
    QTest::newRow("label with blanks")      << "zDisplayTableNames( Function Library )" << int(KError::DatabaseExists)       << "Database already exists."  << "Bad call in 'zDisplayTableNames( Function Library )'. Error (3204) : Database already exists.";
    // A zero number and an empty description still produce the full frame, which ends in ": " with
    // nothing after it.
    QTest::newRow("empty description")      << "zOpenDB"                                << 0                                 << ""                          << "Bad call in 'zOpenDB'. Error (0) : ";
    QTest::newRow("overflow")               << "zReCalcGlobalTonnages"                  << int(KError::Overflow)             << "Overflow"                  << "Bad call in 'zReCalcGlobalTonnages'. Error (6) : Overflow";
    QTest::newRow("no selected row")        << "lvSelected_DblClick"                    << int(KError::ObjectNotSet)         << "Object variable not set"   << "Bad call in 'lvSelected_DblClick'. Error (91) : Object variable not set";
    QTest::newRow("list position outside")  << "zRetrieveVhlData"                       << int(KError::InvalidPropertyValue) << "Invalid property value"    << "Bad call in 'zRetrieveVhlData'. Error (380) : Invalid property value";
    // clang-format on
}

void TestErrorReport::text() {
    QFETCH(QString, label);
    QFETCH(int, number);
    QFETCH(QString, description);
    QFETCH(QString, text);
    QCOMPARE(zErrorReportText(label, KError(number, description)), text);
}

// All four combinations, so each flag is shown to work on its own.
void TestErrorReport::flags_data() {
    QTest::addColumn<bool>("showBox");
    QTest::addColumn<bool>("writeLog");
    QTest::newRow("box and log") << true << true;
    QTest::newRow("log only") << false << true;
    QTest::newRow("box only") << true << false;
    QTest::newRow("neither") << false << false;
}

void TestErrorReport::flags() {
    QFETCH(bool, showBox);
    QFETCH(bool, writeLog);
    ScriptedUi ui;
    startLog(ui);
    // KError::NoCurrentRecord shows as 3021 in the report.
    const QString report = QStringLiteral("Bad call in 'zDeleteVhl'. Error (3021) : No current record.");

    zReportError(ui, QStringLiteral("zDeleteVhl"), showBox, writeLog,
                 KError(KError::NoCurrentRecord, QStringLiteral("No current record.")));

    // A box is counted only when showBox is set, and at most one per report.
    QCOMPARE(ui.messages.size(), showBox ? 1 : 0);
    if (showBox) {
        QCOMPARE(ui.messages[0].text, report);
        // The box uses the application title, no icon and an OK button only.
        QCOMPARE(ui.messages[0].title, Program::applicationTitle());
        QCOMPARE(ui.messages[0].icon, MsgIcon::None);
        QCOMPARE(ui.messages[0].buttons, MsgButtons::Ok);
    }
    // With writing off, the log holds only the header. With it on, exactly one report line ending
    // in CRLF follows the header.
    QCOMPARE(readLog(ui), writeLog ? kHeader + report + "\r\n" : kHeader);
}

void TestErrorReport::boxBeforeLogLine() {
    LogWatchingUi ui;
    startLog(ui);
    zReportError(ui, QStringLiteral("zOpenVhl"), true, true,
                 KError(KError::FileNotFound, QStringLiteral("File not found")));
    // When the box came up, the log held only the header, so the report line is written after
    // messageBox returns.
    QCOMPARE(ui.logWhenShown, kHeader);
    QCOMPARE(readLog(ui), kHeader + "Bad call in 'zOpenVhl'. Error (53) : File not found\r\n");
}

void TestErrorReport::catchReportsAndGivesEmpty() {
    ScriptedUi ui;
    startLog(ui);
    // The body throws a KError, so the report is made from the given label and the thrown number
    // and text.
    const QString result =
        zCatchReported(ui, QStringLiteral("zRetrieveVhlData"), true, true, []() -> QString {
            throw KError(KError::UnknownField, QStringLiteral("Item not found in this collection."));
        });
    // The caller gets a null QString rather than the body's result, since the body never returned
    // one.
    QVERIFY(result.isNull());
    const QString report =
        QStringLiteral("Bad call in 'zRetrieveVhlData'. Error (3265) : Item not found in this collection.");
    QCOMPARE(ui.messages.size(), 1);
    QCOMPARE(ui.messages[0].text, report);
    QCOMPARE(readLog(ui), kHeader + report + "\r\n");

    // A void body: reported with the flags given, and the caller goes on.
    zCatchReported(ui, QStringLiteral("PButDelete"), false, true,
                   [] { throw KError(KError::NoCurrentRecord, QStringLiteral("No current record.")); });
    // Still one box, because showBox is false for this call. The log still gets its line.
    QCOMPARE(ui.messages.size(), 1);
    QVERIFY(readLog(ui).endsWith("Bad call in 'PButDelete'. Error (3021) : No current record.\r\n"));
}

void TestErrorReport::catchPassesResultThrough() {
    ScriptedUi ui;
    startLog(ui);
    // Nothing is thrown, so the body's value 4 comes back unchanged and nothing is reported.
    QCOMPARE(zCatchReported(ui, QStringLiteral("lvSelected_DblClick"), false, true, [] { return 4; }), 4);
    QVERIFY(ui.messages.isEmpty());
    QCOMPARE(readLog(ui), kHeader);
}

void TestErrorReport::catchReportsExhaustedMemory() {
    ScriptedUi ui;
    startLog(ui);
    // std::bad_alloc is not a KError, yet it is still caught and reported.
    const int result = zCatchReported(ui, QStringLiteral("lvSelected_DblClick"), false, true,
                                      []() -> int { throw std::bad_alloc(); });
    // The caller gets 0 for an int result. The report uses number 7 and the text "Out of memory".
    QCOMPARE(result, 0);
    QCOMPARE(readLog(ui), kHeader + "Bad call in 'lvSelected_DblClick'. Error (7) : Out of memory\r\n");
}

QTEST_GUILESS_MAIN(TestErrorReport)
#include "tst_errorreport.moc"
