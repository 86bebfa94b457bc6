/*
 * Checks WindowFit::fit against one table of cases, comparing the exact rectangle it returns. Each
 * row gives the wanted window, the free screen area, the frame around the window, an optional
 * least size and the expected result. The rows show the window moved inside the area when no least
 * size is given, shrunk in place when one is, and left alone when the area is empty.
 */
#include "library/WindowFit.h"

#include <QtTest>

// Where a window goes on a screen whose free area is 1366 x 728 (a 1366 x 768 screen less a panel
// of 40 at its top), frame 4 wide with a title bar of 24.
class TestWindowFit : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fit_data();
    void fit();
};

void TestWindowFit::fit_data() {
    QTest::addColumn<QRect>("wanted");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QSize>("least"); // none: moved in whole
    QTest::addColumn<QRect>("expected");
    // With this frame the window's inside may run from x 4 to 1362 and from y 68 to 764, so it can
    // be at most 1358 by 696; every expected rectangle below follows from these limits.
    const QRect screen(0, 40, 1366, 728);
    const QMargins frame(4, 28, 4, 4);
    // clang-format off
    QTest::newRow("fits where it is")           << QRect(100, 100, 800, 500)   << screen << frame     << QSize() << QRect(100, 100, 800, 500);
    QTest::newRow("fits, no frame")             << QRect(0, 40, 1366, 728)     << screen << QMargins() << QSize() << QRect(0, 40, 1366, 728);
    // The right edge 1000 + 800 = 1800 passes 1362, so x becomes 1362 - 800 = 562 and the size is
    // kept.
    QTest::newRow("off the right edge")         << QRect(1000, 100, 800, 500)  << screen << frame     << QSize() << QRect(562, 100, 800, 500);
    QTest::newRow("off the bottom edge")        << QRect(100, 500, 800, 500)   << screen << frame     << QSize() << QRect(100, 264, 800, 500);
    QTest::newRow("above and left of it")       << QRect(-300, 0, 800, 500)    << screen << frame     << QSize() << QRect(4, 68, 800, 500);
    QTest::newRow("wider than the screen")      << QRect(200, 100, 2000, 500)  << screen << frame     << QSize() << QRect(4, 100, 1358, 500);
    QTest::newRow("taller than the screen")     << QRect(200, 100, 800, 1000)  << screen << frame     << QSize() << QRect(200, 68, 800, 696);
    QTest::newRow("larger both ways")           << QRect(0, 0, 3000, 2000)     << screen << frame     << QSize() << QRect(4, 68, 1358, 696);
    QTest::newRow("on a screen to the right")   << QRect(100, 100, 800, 500)   << QRect(1366, 0, 1600, 1000) << frame << QSize() << QRect(1370, 100, 800, 500);
    // The frame needs 8 by 32 but the area is only 6 by 20, so the size falls to its floor of 1 by
    // 1 at the frame's inner corner.
    QTest::newRow("frame larger than screen")   << QRect(0, 0, 800, 500)       << QRect(0, 0, 6, 20) << frame << QSize() << QRect(4, 28, 1, 1);
    QTest::newRow("no screen")                  << QRect(100, 100, 800, 500)   << QRect() << frame        << QSize() << QRect(100, 100, 800, 500);
    // Shrinking keeps the position: the height becomes 764 - 500 = 264, which is still above the
    // least height of 200.
    QTest::newRow("shrinks below where it is")  << QRect(100, 500, 800, 500)   << screen << frame     << QSize(700, 200) << QRect(100, 500, 800, 264);
    QTest::newRow("shrinks left of the edge")   << QRect(1000, 100, 800, 500)  << screen << frame     << QSize(300, 200) << QRect(1000, 100, 362, 500);
    // Shrinking in place would leave 264, under the least height of 300, so the height stays 300
    // and the window moves up to 764 - 300 = 464.
    QTest::newRow("least too large to shrink")  << QRect(100, 500, 800, 500)   << screen << frame     << QSize(700, 300) << QRect(100, 464, 800, 300);
    // clang-format on
}

void TestWindowFit::fit() {
    QFETCH(QRect, wanted);
    QFETCH(QRect, available);
    QFETCH(QMargins, frame);
    QFETCH(QSize, least);
    QFETCH(QRect, expected);
    QCOMPARE(WindowFit::fit(wanted, available, frame, least), expected);
}

QTEST_GUILESS_MAIN(TestWindowFit)
#include "tst_windowfit.moc"
