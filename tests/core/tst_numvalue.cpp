// A read-out's value: the number passed once through its text, so that what the rules compute
// on and what the label shows agree, and the one reading of a number text from outside.
#include "library/KError.h"
#include "library/NumValue.h"
#include "library/Rounding.h"

#include <limits>
#include <QtTest>

class TestNumValue : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fromNumber_data();
    void fromNumber();
    void rulesSeeTheShownValue();
    void parse_data();
    void parse();
    void parseOrThrowRefuses();
};

void TestNumValue::fromNumber_data() {
    QTest::addColumn<double>("number");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("whole"); // toInt(): halves to the even neighbour
    // clang-format off
    QTest::newRow("whole")             << 12.0                   << "12"                << 12.0              << 12;
    QTest::newRow("quarter")           << 2.25                   << "2.25"              << 2.25              << 2;
    QTest::newRow("negative")          << -2.75                  << "-2.75"             << -2.75             << -3;
    QTest::newRow("sum noise")         << 0.1 + 0.2              << "0.3"               << 0.3               << 0;
    QTest::newRow("fifteen digits")    << 1.0 / 3.0              << "0.333333333333333" << 0.333333333333333 << 0;
    QTest::newRow("noise near zero")   << 1e-15                  << "0"                 << 0.0               << 0;
    QTest::newRow("just above whole")  << 2.0000000000000004     << "2"                 << 2.0               << 2;
    QTest::newRow("half to even down") << 2.5                    << "2.5"               << 2.5               << 2;
    QTest::newRow("half to even up")   << 3.5                    << "3.5"               << 3.5               << 4;
    QTest::newRow("not finite")        << std::numeric_limits<double>::infinity() << "0" << 0.0              << 0;
    // clang-format on
}

void TestNumValue::fromNumber() {
    QFETCH(double, number);
    QFETCH(QString, text);
    QFETCH(double, value);
    QFETCH(int, whole);
    const NumValue v(number);
    QCOMPARE(v.text(), text);
    // Exactly, not within QCOMPARE's tolerance for doubles: the noise must be gone.
    QVERIFY2(v.value() == value, qPrintable(QString::number(v.value(), 'g', 17)));
    QCOMPARE(v.toInt(), whole);
    // The text reads back as the very value: nothing is lost on the way to a file and back.
    QVERIFY(NumValue::parse(v.text()).value().value() == v.value());
}

// The rounding rules take the value the label shows: a remainder beyond the 15th digit is gone
// before they see it, exactly as when they read the label's text.
void TestNumValue::rulesSeeTheShownValue() {
    const NumValue tenths(0.1 + 0.2);
    QVERIFY(zRoundUpTenth(tenths.value()) == 0.3);
    QVERIFY(zRoundUpQuarter(tenths.value()) == 0.5);
    QVERIFY(zRoundUp(NumValue(2.0000000000000004).value()) == 2.0);
    QCOMPARE(NumValue(7).text(), QStringLiteral("7"));
    QCOMPARE(NumValue(-7).value(), -7.0);
    QCOMPARE(NumValue().text(), QStringLiteral("0"));
}

void TestNumValue::parse_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("shown");
    const QString huge = QLatin1Char('1') + QString(400, QLatin1Char('0'));
    // clang-format off
    QTest::newRow("whole")          << "12"                    << true  << "12";
    QTest::newRow("point")          << "1.5"                   << true  << "1.5";
    QTest::newRow("trailing zero")  << "1.0"                   << true  << "1";
    QTest::newRow("no whole part")  << ".5"                    << true  << "0.5";
    QTest::newRow("negative")       << "-0.25"                 << true  << "-0.25";
    QTest::newRow("blanks")         << " 2 "                   << true  << "2";
    QTest::newRow("many digits")    << "0.1234567890123456789" << true  << "0.123456789012346";
    QTest::newRow("empty")          << ""                      << false << "";
    QTest::newRow("word")           << "lots"                  << false << "";
    QTest::newRow("decimal comma")  << "1,5"                   << false << "";
    QTest::newRow("exponent")       << "1e5"                   << false << "";
    QTest::newRow("infinity")       << "inf"                   << false << "";
    QTest::newRow("not a number")   << "nan"                   << false << "";
    QTest::newRow("beyond doubles") << huge                    << false << "";
    // clang-format on
}

void TestNumValue::parse() {
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(QString, shown);
    const std::optional<NumValue> v = NumValue::parse(text);
    QCOMPARE(v.has_value(), ok);
    if (ok) QCOMPARE(v->text(), shown);
}

void TestNumValue::parseOrThrowRefuses() {
    QCOMPARE(NumValue::parseOrThrow(QStringLiteral("3.5")).value(), 3.5);
    try {
        NumValue::parseOrThrow(QStringLiteral("fast"));
        QFAIL("no failure");
    } catch (const KError& e) {
        QCOMPARE(e.number(), int(KError::TypeMismatch));
        QCOMPARE(e.text(), QStringLiteral("Type mismatch"));
    }
}

QTEST_GUILESS_MAIN(TestNumValue)
#include "tst_numvalue.moc"
