#include "platform/Status.h"

#include "ScriptedUi.h"

#include <QtTest>

class TestStatus : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void statusTextAndPointer();
    void pendingWorkRunsWhileStatusShows();
};

void TestStatus::statusTextAndPointer() {
    ScriptedUi ui;
    zShowBusyPointer();
    zSetStatus(QStringLiteral("Loading cost sheet..."));
    zShowBusyPointer();
    zSetStatus(QString());
    zShowArrowPointer();
    QCOMPARE(ui.statusTexts, QStringList({QStringLiteral("Loading cost sheet..."), QString()}));
    // Not stacked: the last call decides, whatever came before.
    QCOMPARE(ui.pointers, QList<Pointer>({Pointer::Busy, Pointer::Busy, Pointer::Arrow}));
}

// Queued work such as repaints runs before zSetStatus returns.
void TestStatus::pendingWorkRunsWhileStatusShows() {
    ScriptedUi ui;
    bool ran = false;
    QMetaObject::invokeMethod(
        this, [&ran] { ran = true; }, Qt::QueuedConnection);
    zSetStatus(QStringLiteral("Setting up new vehicle sheet..."));
    QVERIFY(ran);
}

QTEST_GUILESS_MAIN(TestStatus)
#include "tst_status.moc"
