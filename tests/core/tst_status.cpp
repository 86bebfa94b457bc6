#include "platform/Status.h"

#include "ScriptedUi.h"

#include "library/KError.h"

#include <QtTest>

class TestStatus : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void busyScopeLeavesNothingBehind_data();
    void busyScopeLeavesNothingBehind();
    void pendingWorkRunsWhileStatusShows();
};

void TestStatus::busyScopeLeavesNothingBehind_data() {
    QTest::addColumn<bool>("fails");
    QTest::addColumn<bool>("asks");
    // clang-format off
    QTest::newRow("runs to its end")          << false << false;
    QTest::newRow("fails")                    << true  << false;
    QTest::newRow("fails after a question")   << true  << true;
    // clang-format on
}

// However an operation ends, the user is left with the arrow and an empty status line; while it
// runs, the pointer is busy except while a question waits for an answer.
void TestStatus::busyScopeLeavesNothingBehind() {
    QFETCH(bool, fails);
    QFETCH(bool, asks);
    ScriptedUi ui;
    try {
        BusyScope busy(ui, QStringLiteral("Opening database Tanks.Vhl ..."));
        QCOMPARE(ui.pointers.last(), Pointer::Busy);
        if (asks) {
            busy.pause();
            QCOMPARE(ui.pointers.last(), Pointer::Arrow);
            busy.resume();
        }
        busy.setStatus(QStringLiteral("Retrieving vehicle data..."));
        QCOMPARE(ui.pointers.last(), Pointer::Busy);
        if (fails) throw KError(KError::FileAccess, QStringLiteral("Path/File access error"));
    } catch (const KError&) {
        QVERIFY(fails);
    }
    QCOMPARE(ui.statusTexts.first(), QStringLiteral("Opening database Tanks.Vhl ..."));
    QCOMPARE(ui.statusTexts.last(), QString());
    QCOMPARE(ui.pointers.last(), Pointer::Arrow);
}

// Queued work such as repaints runs before zSetStatus returns.
void TestStatus::pendingWorkRunsWhileStatusShows() {
    ScriptedUi ui;
    bool ran = false;
    QMetaObject::invokeMethod(
        this, [&ran] { ran = true; }, Qt::QueuedConnection);
    zSetStatus(ui, QStringLiteral("Setting up new vehicle sheet..."));
    QVERIFY(ran);
}

QTEST_GUILESS_MAIN(TestStatus)
#include "tst_status.moc"
