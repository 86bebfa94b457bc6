#include "library/KError.h"
#include "library/NumText.h"
#include "library/Rounding.h"

#include <QtTest>

class TestRounding : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void numberTexts_data();
    void numberTexts();
    void floatTexts();
    void parse_data();
    void parse();
    void roundEven();
    void worked_data();
    void worked();
    void negatives_data();
    void negatives();
    void badText();
};

void TestRounding::numberTexts_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("negative zero") << -0.0 << "0";
    QTest::newRow("half") << 0.5 << "0.5";
    QTest::newRow("quarter") << 2.25 << "2.25";
    QTest::newRow("whole") << 12.0 << "12";
    QTest::newRow("negative") << -2.75 << "-2.75";
    QTest::newRow("sum noise") << 0.1 + 0.2 << "0.3";
    QTest::newRow("fifteen digits") << 1.0 / 3.0 << "0.333333333333333";
    QTest::newRow("small but plain") << 0.0001 << "0.0001";
    QTest::newRow("noise near zero") << 1e-15 << "0";
    QTest::newRow("negative noise") << -3.5e-16 << "0";
    QTest::newRow("difference noise") << (0.7 - 0.6 - 0.1) << "0";
}

void TestRounding::numberTexts() {
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(zNumText(value), text);
}

void TestRounding::floatTexts() {
    QCOMPARE(zNumText(11.0f / 6.0f), QStringLiteral("1.833333"));
    QCOMPARE(zNumText(0.1f), QStringLiteral("0.1"));
    QCOMPARE(zNumText(-7), QStringLiteral("-7"));
}

void TestRounding::parse_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("value");
    QTest::newRow("point first") << ".5" << true << 0.5;
    QTest::newRow("trailing zero") << "1.0" << true << 1.0;
    QTest::newRow("negative") << "-2.3" << true << -2.3;
    QTest::newRow("blanks") << " 4 " << true << 4.0;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("word") << "abc" << false << 0.0;
    QTest::newRow("two points") << "1.2.3" << false << 0.0;
    QTest::newRow("exponent") << "1e5" << false << 0.0;
    QTest::newRow("lone point") << "." << false << 0.0;
}

void TestRounding::parse() {
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(double, value);
    bool parsed = !ok;
    QCOMPARE(zParseNum(text, &parsed), value);
    QCOMPARE(parsed, ok);
}

void TestRounding::roundEven() {
    QCOMPARE(zRoundEven(2.5), 2);
    QCOMPARE(zRoundEven(3.5), 4);
    QCOMPARE(zRoundEven(-2.5), -2);
    QCOMPARE(zRoundEven(2.6), 3);
    // A text of twenty digits parses to a number beyond any integer: it stops at the limit
    // instead of turning into whatever the processor makes of it.
    QCOMPARE(zRoundEven(zParseNum(QStringLiteral("99999999999999999999"))), std::numeric_limits<int>::max());
    QCOMPARE(zRoundEven(-1e20), std::numeric_limits<int>::min());
}

void TestRounding::worked_data() {
    QTest::addColumn<QString>("arg");
    QTest::addColumn<QString>("whole");
    QTest::addColumn<QString>("up");
    QTest::addColumn<QString>("half");
    QTest::addColumn<QString>("quarter");
    QTest::addColumn<QString>("tenth");
    // Arguments as numbers.
    QTest::newRow("0") << "0"
                       << "0"
                       << "0"
                       << "0"
                       << "0"
                       << "0";
    QTest::newRow("0.25") << "0.25"
                          << "0"
                          << "1"
                          << "0.5"
                          << "0.25"
                          << "0.3";
    QTest::newRow("0.5") << "0.5"
                         << "0"
                         << "1"
                         << "0.5"
                         << "0.5"
                         << "0.5";
    QTest::newRow("1.75") << "1.75"
                          << "1"
                          << "2"
                          << "2"
                          << "1.75"
                          << "1.8";
    QTest::newRow("2") << "2"
                       << "2"
                       << "2"
                       << "2"
                       << "2"
                       << "2";
    QTest::newRow("2.3") << "2.3"
                         << "2"
                         << "3"
                         << "2.5"
                         << "2.5"
                         << "2.3";
    QTest::newRow("2.95") << "2.95"
                          << "2"
                          << "3"
                          << "3"
                          << "3"
                          << "3";
    QTest::newRow("6.01") << "6.01"
                          << "6"
                          << "7"
                          << "6.5"
                          << "6.25"
                          << "6.1";
    QTest::newRow("3.4") << "3.4"
                         << "3"
                         << "4"
                         << "3.5"
                         << "3.5"
                         << "3.4";
}

void TestRounding::worked() {
    QFETCH(QString, arg);
    QFETCH(QString, whole);
    QFETCH(QString, up);
    QFETCH(QString, half);
    QFETCH(QString, quarter);
    QFETCH(QString, tenth);
    const double x = zParseNum(arg);
    QCOMPARE(zNumText(zWholePart(x)), whole);
    QCOMPARE(zNumText(zRoundUp(x)), up);
    QCOMPARE(zNumText(zRoundUpHalf(x)), half);
    QCOMPARE(zNumText(zRoundUpQuarter(x)), quarter);
    QCOMPARE(zNumText(zRoundUpTenth(x)), tenth);
    // The same as a float argument: 7 digits give the same texts for these values.
    QCOMPARE(zNumText(zRoundUpTenth(static_cast<float>(x))), tenth);
}

void TestRounding::negatives_data() {
    QTest::addColumn<QString>("function");
    QTest::addColumn<QString>("arg");
    QTest::addColumn<QString>("result");
    QTest::newRow("up -2.5") << "up"
                             << "-2.5"
                             << "-1";
    QTest::newRow("up -0.5") << "up"
                             << "-0.5"
                             << "1";
    QTest::newRow("half -2.3") << "half"
                               << "-2.3"
                               << "-2.5";
    QTest::newRow("half -2.7") << "half"
                               << "-2.7"
                               << "-1";
    QTest::newRow("half -0.3") << "half"
                               << "-0.3"
                               << "0.5";
    QTest::newRow("quarter -0.3") << "quarter"
                                  << "-0.3"
                                  << "-0.5";
    QTest::newRow("quarter -2.3") << "quarter"
                                  << "-2.3"
                                  << "-2.5";
    QTest::newRow("quarter -2.6") << "quarter"
                                  << "-2.6"
                                  << "-2.75";
    QTest::newRow("quarter -2.9") << "quarter"
                                  << "-2.9"
                                  << "-3";
    QTest::newRow("quarter -1.25") << "quarter"
                                   << "-1.25"
                                   << "-1.25";
    QTest::newRow("quarter -0.1") << "quarter"
                                  << "-0.1"
                                  << "-0.25";
    QTest::newRow("quarter -1") << "quarter"
                                << "-1"
                                << "-1";
    // Text arguments keep their own form.
    QTest::newRow("up .5") << "up"
                           << ".5"
                           << "1";
    QTest::newRow("half .5") << "half"
                             << ".5"
                             << "0.5";
    QTest::newRow("up text 1.0") << "up"
                                 << "1.0"
                                 << "2";
    QTest::newRow("half text 1.0") << "half"
                                   << "1.0"
                                   << "1.5";
    QTest::newRow("up text 1") << "up"
                               << "1"
                               << "1";
}

void TestRounding::negatives() {
    QFETCH(QString, function);
    QFETCH(QString, arg);
    QFETCH(QString, result);
    double r = 0;
    if (function == QLatin1String("up"))
        r = zRoundUp(arg);
    else if (function == QLatin1String("half"))
        r = zRoundUpHalf(arg);
    else
        r = zRoundUpQuarter(arg);
    QCOMPARE(zNumText(r), result);
}

void TestRounding::badText() {
    // The sum of 0.1 and 0.2 lies above 0.3 but its text is 0.3.
    QCOMPARE(zNumText(zRoundUpTenth(0.1 + 0.2)), QStringLiteral("0.3"));
    QCOMPARE(zNumText(zRoundUpQuarter(0.1 + 0.2)), QStringLiteral("0.5"));
    // Noise around zero counts as zero.
    QCOMPARE(zRoundUpQuarter(1e-17), 0.0);
    QCOMPARE(zRoundUpHalf(-1e-17), 0.0);
    try {
        zRoundUp(QStringLiteral("x1"));
        QFAIL("no failure for a text without a number");
    } catch (const KError& e) {
        QCOMPARE(e.number(), int(KError::TypeMismatch));
        QCOMPARE(e.text(), QStringLiteral("Type mismatch"));
    }
}

QTEST_GUILESS_MAIN(TestRounding)
#include "tst_rounding.moc"
