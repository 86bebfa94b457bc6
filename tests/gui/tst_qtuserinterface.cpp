/*
 * Tests that drive the location and amount dialogs directly with show, clicks, keys and close,
 * then read their answers, and that check QtUserInterface's pointer, status line, file filters,
 * message box and choice box. Calls that open a modal box block inside their own event loop, so
 * those tests start a zero-interval QTimer before the call. Its handler waits for the active modal
 * QMessageBox, records it, presses a key or clicks a button, and forces the box shut if it stays
 * up. The test then checks the stuck flag and the returned answer. Each QtUserInterface is built
 * over a fresh VehicleList and LoadedWindows.
 */
#include "GuiTestSupport.h"

#include "design/ui/frmAmmo.h"
#include "design/ui/frmLoc.h"
#include "platform/ui/LoadedWindows.h"
#include "shell/ui/QtUserInterface.h"
#include "vehicledb/VehicleList.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QtTest>

#include <algorithm>

// These two enums are columns in QTest data tables, and addColumn and QFETCH only take types
// registered with the meta-type system.
Q_DECLARE_METATYPE(MsgButtons)
Q_DECLARE_METATYPE(MsgAnswer)

// The real windows behind the user interface, driven without their modal loop: a test never
// waits on a dialog.
class tst_QtUserInterface : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void locationWindowKeepsTheLastChoiceWhileTheListStaysTheSame();
    void locationWindowClosedByItsFrameAnswersNone();
    void amountWindowStartsAtOneOrShowsTheKeptValue();
    void amountWindowAnswers_data();
    void amountWindowAnswers();
    void amountWindowTakesEitherPointAndSaysWhyItWaits();
    void fileFiltersMatchAnyLetterCase();
    void pointerIsReplacedNotStacked();
    void statusTextGoesToTheStatusLine();
    void enterPressesTheDefaultButton_data();
    void enterPressesTheDefaultButton();
    void choiceBoxAnswersWithTheButtonPressed_data();
    void choiceBoxAnswersWithTheButtonPressed();
};

// The combo keeps the last choice when offerLocations gets the same list again, and starts over at
// the first entry when the list differs. Cancel answers "NONE".
void tst_QtUserInterface::locationWindowKeepsTheLastChoiceWhileTheListStaysTheSame() {
    frmLoc window;
    const QStringList withTurret{"Front Side", "Right Side", "Left Side", "Rear Side", "Turret"};
    window.offerLocations(withTurret);
    window.setItemName(QStringLiteral("LRM 10"));
    window.show();
    gui::grab(&window, QStringLiteral("frmLoc"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Select Location"));
    QCOMPARE(gui::text(&window, "LName"), QStringLiteral("LRM 10"));
    auto* combo = window.findChild<QComboBox*>(QStringLiteral("CmboLoc"));
    QCOMPARE(combo->currentText(), QStringLiteral("Front Side"));
    // Index 4 is "Turret", the last of the five entries.
    combo->setCurrentIndex(4);
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("PButOK")), Qt::LeftButton);
    QCOMPARE(window.strLocation(), QStringLiteral("Turret"));
    QVERIFY(!window.isVisible());

    // Same five entries as before, so the choice made through OK survives.
    window.offerLocations(withTurret);
    QCOMPARE(combo->currentText(), QStringLiteral("Turret"));

    // A new list (the turret was removed) starts again at the first entry.
    window.offerLocations(withTurret.mid(0, 4));
    QCOMPARE(combo->count(), 4);
    QCOMPARE(combo->currentText(), QStringLiteral("Front Side"));

    window.show();
    // Cancel overwrites the earlier "Turret" answer with "NONE".
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("PButCancel")), Qt::LeftButton);
    QCOMPARE(window.strLocation(), QStringLiteral("NONE"));
}

// No offerLocations call is made, yet OK answers "Front Side". close() stands in for the frame's
// close button, and it must both reject the dialog and reset the answer.
void tst_QtUserInterface::locationWindowClosedByItsFrameAnswersNone() {
    frmLoc window;
    window.show();
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("PButOK")), Qt::LeftButton);
    QCOMPARE(window.strLocation(), QStringLiteral("Front Side"));
    window.show();
    QVERIFY(window.close());
    QCOMPARE(window.strLocation(), QStringLiteral("NONE"));
    QCOMPARE(window.result(), int(QDialog::Rejected));
}

void tst_QtUserInterface::amountWindowStartsAtOneOrShowsTheKeptValue() {
    frmAmmo window;
    window.setWindowTitle(QStringLiteral("Add Ammo"));
    window.setDescription(QStringLiteral("LRM 10 (12)"));
    auto* amount = window.findChild<QLineEdit*>(QStringLiteral("TAmmo"));
    // A value typed before show must not survive: showing resets the box to "1" and selects it, so
    // the next keystroke replaces it.
    amount->setText(QStringLiteral("7"));
    window.show();
    gui::grab(&window, QStringLiteral("frmAmmo"));
    QCOMPARE(amount->text(), QStringLiteral("1"));
    QCOMPARE(amount->selectedText(), QStringLiteral("1"));
    QCOMPARE(gui::text(&window, "LAmmoDesc"), QStringLiteral("LRM 10 (12)"));
    QVERIFY(window.findChild<QComboBox*>(QStringLiteral("cmboAmmoType"))->isHidden());
    window.hide();

    // presetAmount sets the wNewValueReset flag so the next show displays "3" instead of "1". OK
    // clears the flag again.
    window.presetAmount(QStringLiteral("3"));
    QVERIFY(window.wNewValueReset());
    window.show();
    QCOMPARE(amount->text(), QStringLiteral("3"));
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("PButOk")), Qt::LeftButton);
    QVERIFY(!window.wNewValueReset());
    QCOMPARE(window.strAmmoAmt(), QStringLiteral("3"));
}

// Each row types a value and then closes the window one way. Only OK gives a non-empty answer, and
// OK trims surrounding blanks.
void tst_QtUserInterface::amountWindowAnswers_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("how"); // "ok", "cancel" or "frame"
    QTest::addColumn<QString>("answer");
    QTest::newRow("ok trims blanks") << " 2.5 "
                                     << "ok"
                                     << "2.5";
    QTest::newRow("cancel") << "4"
                            << "cancel"
                            << "";
    QTest::newRow("closed by its frame") << "4"
                                         << "frame"
                                         << "";
}

void tst_QtUserInterface::amountWindowAnswers() {
    QFETCH(QString, typed);
    QFETCH(QString, how);
    QFETCH(QString, answer);
    frmAmmo window;
    window.show();
    auto* amount = window.findChild<QLineEdit*>(QStringLiteral("TAmmo"));
    amount->setText(typed);
    // Closing by the frame goes through close(); the other two rows click a button picked by name.
    if (how == QLatin1String("frame"))
        window.close();
    else
        QTest::mouseClick(window.findChild<QPushButton*>(how == QLatin1String("ok")
                                                             ? QStringLiteral("PButOk")
                                                             : QStringLiteral("PButCancel")),
                          Qt::LeftButton);
    QVERIFY(!window.isVisible());
    QCOMPARE(window.strAmmoAmt(), answer);
}

// Every typed character stays in the box: "," is a decimal point as "." is, and while the text
// is no amount OK waits and the line below the box says why.
void tst_QtUserInterface::amountWindowTakesEitherPointAndSaysWhyItWaits() {
    frmAmmo window;
    window.show();
    auto* amount = window.findChild<QLineEdit*>(QStringLiteral("TAmmo"));
    auto* ok = window.findChild<QPushButton*>(QStringLiteral("PButOk"));
    auto* hint = window.findChild<QLabel*>(QStringLiteral("LAmmoHint"));
    QVERIFY(hint);
    // Kept so the test can check that the hint line showing up does not resize the window.
    const QSize size = window.size();
    amount->clear();
    QTest::keyClicks(amount, QStringLiteral("0,5"));
    QCOMPARE(amount->text(), QStringLiteral("0,5"));
    QVERIFY(ok->isEnabled());
    QCOMPARE(hint->text(), QString());

    QTest::keyClicks(amount, QStringLiteral(",5"));
    QCOMPARE(amount->text(), QStringLiteral("0,5,5"));
    QVERIFY(!ok->isEnabled());
    QVERIFY2(hint->text().contains(QStringLiteral("one decimal point")), qPrintable(hint->text()));
    QVERIFY(hint->isVisible());
    gui::grab(&window, QStringLiteral("frmAmmo-hint"));
    QCOMPARE(window.size(), size);
    // Return while the text is invalid must leave the dialog open.
    QTest::keyClick(amount, Qt::Key_Return);
    QVERIFY(window.isVisible());

    // The two backspaces remove ",5", leaving "0,5". The "t" then makes the hint quote the bad
    // character.
    QTest::keyClick(amount, Qt::Key_Backspace);
    QTest::keyClick(amount, Qt::Key_Backspace);
    QTest::keyClicks(amount, QStringLiteral("t"));
    QCOMPARE(amount->text(), QStringLiteral("0,5t"));
    QVERIFY2(hint->text().contains(QStringLiteral("\"t\"")), qPrintable(hint->text()));
    QVERIFY(!ok->isEnabled());
    QTest::keyClick(amount, Qt::Key_Backspace);
    QVERIFY(ok->isEnabled());
    QTest::keyClick(amount, Qt::Key_Return);
    QVERIFY(!window.isVisible());
    // The comma typed in the box comes back as a point in the answer.
    QCOMPARE(window.strAmmoAmt(), QStringLiteral("0.5"));
}

void tst_QtUserInterface::fileFiltersMatchAnyLetterCase() {
    // The "|"-separated text alternates caption and pattern, so four fields give two filters. Each
    // filter gets the caption plus its patterns in a final parenthesised group.
    const QStringList filters =
        QtUserInterface::nameFilters(QStringLiteral("All Files (*.*)|*.*|Vehicle Databases (*.vhl)|*.vhl"));
    QCOMPARE(filters.size(), 2);
    QVERIFY(filters.at(1).startsWith(QStringLiteral("Vehicle Databases (*.vhl) (")));
    // Takes the text after the last "(" and drops the closing ")", leaving the wildcard patterns.
    // These are turned into a regular expression to test names of mixed letter case.
    const QString pattern = filters.at(1).section(QLatin1Char('('), -1).chopped(1);
    const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(pattern));
    for (const char* name : {"Kestrum.Vhl", "kestrum.vhl", "KESTRUM.VHL"})
        QVERIFY2(re.match(QLatin1String(name)).hasMatch(), name);
    QVERIFY(!re.match(QStringLiteral("Kestrum.mdb")).hasMatch());
}

void tst_QtUserInterface::pointerIsReplacedNotStacked() {
    VehicleList vehicles;
    LoadedWindows loaded;
    QtUserInterface ui(vehicles, loaded);
    // Busy is set twice on purpose. If each call pushed a new override cursor, the single restore
    // below would leave one behind.
    ui.setPointer(Pointer::Busy);
    ui.setPointer(Pointer::Busy);
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    ui.setPointer(Pointer::Arrow);
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::ArrowCursor);
    // One restore must empty the override stack, which proves setPointer kept at most one cursor.
    QGuiApplication::restoreOverrideCursor();
    QVERIFY(!QGuiApplication::overrideCursor());
}

void tst_QtUserInterface::statusTextGoesToTheStatusLine() {
    VehicleList vehicles;
    LoadedWindows loaded;
    QtUserInterface ui(vehicles, loaded);
    // Without a status line the text is dropped rather than kept for later.
    ui.setStatusText(QStringLiteral("nowhere to show it")); // no status line yet: nothing happens
    QLabel line;
    ui.setStatusLine(&line);
    ui.setStatusText(QStringLiteral("Loading cost sheet..."));
    QCOMPARE(line.text(), QStringLiteral("Loading cost sheet..."));
    ui.setStatusText(QString());
    QCOMPARE(line.text(), QString());
}

// YesNo defaults to Yes, while YesNoDefaultNo makes Return answer No.
void tst_QtUserInterface::enterPressesTheDefaultButton_data() {
    QTest::addColumn<MsgButtons>("buttons");
    QTest::addColumn<MsgAnswer>("expected");
    // clang-format off
    QTest::newRow("question")       << MsgButtons::YesNo          << MsgAnswer::Yes;
    QTest::newRow("yes loses data") << MsgButtons::YesNoDefaultNo << MsgAnswer::No;
    // clang-format on
}

void tst_QtUserInterface::enterPressesTheDefaultButton() {
    QFETCH(MsgButtons, buttons);
    QFETCH(MsgAnswer, expected);
    VehicleList vehicles;
    LoadedWindows loaded;
    QtUserInterface ui(vehicles, loaded);
    bool stuck = false;
    QTimer press;
    press.setInterval(0);
    // messageBox blocks in the box's own event loop, and the zero-interval timer keeps firing
    // inside it. This lets the handler act on the box while it is up.
    connect(&press, &QTimer::timeout, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Ticks before the box appears do nothing. Stopping the timer at the first visible box
        // makes the handler act only once.
        if (!box || !box->isVisible()) return;
        press.stop();
        gui::grab(box, QStringLiteral("question-%1").arg(QTest::currentDataTag()));
        QTest::keyClick(box, Qt::Key_Return);
        // A box that stayed up would hold the test for ever.
        if (box->isVisible()) {
            stuck = true;
            // done(Cancel) ends the modal loop so messageBox returns. The stuck flag makes the
            // test fail instead of hang.
            box->done(QMessageBox::Cancel);
        }
    });
    press.start();
    const MsgAnswer answer =
        ui.messageBox(QStringLiteral("Are you sure you want to delete the 20 ton IS vehicle named Hunter?"),
                      QStringLiteral("Delete?"), MsgIcon::Question, buttons);
    QVERIFY(!stuck);
    QCOMPARE(answer, expected);
}

void tst_QtUserInterface::choiceBoxAnswersWithTheButtonPressed_data() {
    // A row with key 0 clicks the button whose text is buttons.at(button). Otherwise the key is
    // sent and the button column is ignored.
    QTest::addColumn<int>("key");    // a key pressed, or 0 to click the button below
    QTest::addColumn<int>("button"); // the button clicked
    QTest::addColumn<int>("expected");
    // clang-format off
    QTest::newRow("second button") << 0                     << 1 << 1;
    QTest::newRow("Enter: first")  << int(Qt::Key_Return)   << 0 << 0;
    // Escape answers -1, meaning no button was chosen.
    QTest::newRow("Escape: none")  << int(Qt::Key_Escape)   << 0 << -1;
    // clang-format on
}

void tst_QtUserInterface::choiceBoxAnswersWithTheButtonPressed() {
    QFETCH(int, key);
    QFETCH(int, button);
    QFETCH(int, expected);
    VehicleList vehicles;
    LoadedWindows loaded;
    QtUserInterface ui(vehicles, loaded);
    const QStringList buttons{QStringLiteral("Open Database..."), QStringLiteral("New Database..."),
                              QStringLiteral("Quit")};
    QStringList shown;
    bool stuck = false;
    QTimer press;
    press.setInterval(0);
    connect(&press, &QTimer::timeout, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        press.stop();
        gui::grab(box, QStringLiteral("choice-%1").arg(QTest::currentDataTag()));
        // Every button text is recorded so the test can check that the box shows exactly the
        // buttons it was given.
        for (QAbstractButton* b : box->buttons())
            shown.append(b->text());
        if (key != 0)
            QTest::keyClick(box, static_cast<Qt::Key>(key));
        else
            for (QAbstractButton* b : box->buttons())
                if (b->text() == buttons.at(button)) QTest::mouseClick(b, Qt::LeftButton);
        if (box->isVisible()) {
            stuck = true;
            box->done(QMessageBox::Cancel);
        }
    });
    press.start();
    const int answer =
        ui.askChoice(QStringLiteral("Vehicle Kestrum keeps your designs in the folder\n\n"
                                    "/home/ann/.local/share/kestrum\n\nbut that folder cannot be "
                                    "used (Read-only file system)."),
                     QStringLiteral("Designs cannot be kept"), MsgIcon::Exclamation, buttons);
    QVERIFY(!stuck);
    QCOMPARE(answer, expected);
    // Both lists are sorted before comparing, so only the set of buttons is checked, not their
    // order.
    std::sort(shown.begin(), shown.end());
    QStringList sorted = buttons;
    std::sort(sorted.begin(), sorted.end());
    QCOMPARE(shown, sorted);
}

QTEST_MAIN(tst_QtUserInterface)
#include "tst_qtuserinterface.moc"
