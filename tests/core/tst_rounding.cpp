/*
 * Qt test cases for the number helpers: zNumText turns doubles and floats into plain decimal text,
 * zParseNum reads such text back, zRoundEven rounds half to even into an int, and the zWholePart
 * and zRoundUp family cut or round up to whole numbers, halves, quarters and tenths. Each slot
 * named with _data fills a table whose rows QTest feeds one by one, through QFETCH, into the slot
 * of the same name without the suffix. The two local helpers build expected texts that are too
 * long to type and count the digits of produced texts. One slot only checks something when the
 * suite runs a second time under a decimal-comma locale.
 */
#include "library/KError.h"
#include "library/NumText.h"
#include "library/Rounding.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <QRegularExpression>
#include <QtTest>

namespace {

// The digits of a number text from its first to its last non-zero digit.
int significantDigits(const QString& text) {
    // Sign and point are removed first, so "-0.0120" becomes "00120". Stripping leading zeros
    // gives "120" and stripping trailing zeros gives "12", which counts 2. A text of only zeros
    // counts 0.
    QString digits = text;
    digits.remove(QLatin1Char('-')).remove(QLatin1Char('.'));
    while (digits.startsWith(QLatin1Char('0')))
        digits.remove(0, 1);
    while (digits.endsWith(QLatin1Char('0')))
        digits.chop(1);
    return static_cast<int>(digits.size());
}

// Builds runs of zeros for the long expected texts. For example, 15 digits followed by zeros(294)
// gives the 309 digits of the largest double.
QString zeros(int count) {
    return QString(count, QLatin1Char('0'));
}

} // namespace

// QTest runs the private slots in the order they are declared here. Each slot ending in _data only
// supplies rows to the slot named without that suffix.
class TestRounding : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void numberTexts_data();
    void numberTexts();
    void floatTexts();
    void textsOfEveryMagnitude();
    void parse_data();
    void parse();
    void decimalCommaRun();
    void roundEven();
    void worked_data();
    void worked();
    void negatives_data();
    void negatives();
    void badText();
};

// Expected texts have no exponent form and at most 15 significant digits. Rows whose value is
// rounding noise near zero, or is not finite, expect "0".
void TestRounding::numberTexts_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("negative zero") << -0.0 << "0";
    QTest::newRow("half") << 0.5 << "0.5";
    QTest::newRow("quarter") << 2.25 << "2.25";
    QTest::newRow("whole") << 12.0 << "12";
    QTest::newRow("negative") << -2.75 << "-2.75";
    // In double arithmetic 0.1 + 0.2 is 0.30000000000000004. At 15 significant digits that gives
    // 0.3.
    QTest::newRow("sum noise") << 0.1 + 0.2 << "0.3";
    QTest::newRow("fifteen digits") << 1.0 / 3.0 << "0.333333333333333";
    QTest::newRow("small but plain") << 0.0001 << "0.0001";
    // The table expects 0.0001 to keep its digits while 1e-15 and similar noise print as "0".
    QTest::newRow("noise near zero") << 1e-15 << "0";
    QTest::newRow("negative noise") << -3.5e-16 << "0";
    QTest::newRow("difference noise") << (0.7 - 0.6 - 0.1) << "0";
    // Whole numbers too large for 15 digits: the 15 significant digits, then zeros.
    QTest::newRow("fifteen digits whole") << 123456789012345.6 << "123456789012346";
    // Rounding 999999999999999.9 to 15 digits carries into a sixteenth digit, giving 1 followed by
    // 15 zeros.
    QTest::newRow("carry to a new digit") << 999999999999999.9 << "1000000000000000";
    QTest::newRow("beyond fifteen digits") << 1.2345678901234568e17 << "123456789012346000";
    QTest::newRow("negative large") << -1e20 << "-100000000000000000000";
    QTest::newRow("1e308") << 1e308 << QString(QLatin1Char('1') + zeros(308));
    // Rounded up to 15 digits these would pass the largest double: they are cut instead.
    QTest::newRow("largest double") << std::numeric_limits<double>::max()
                                    << QString(QStringLiteral("179769313486231") + zeros(294));
    QTest::newRow("largest negative")
        << -std::numeric_limits<double>::max() << QString(QStringLiteral("-179769313486231") + zeros(294));
    // The largest double is 1.7976931348623157e308. Rounded to 15 digits it would be
    // 1.79769313486232e308, which is beyond it, so these rows expect the cut digits
    // 179769313486231 instead.
    QTest::newRow("near the largest")
        << 1.797693134862315e308 << QString(QStringLiteral("179769313486231") + zeros(294));
    // The smallest normal double, about 2.2e-308, prints as "0", as infinity and NaN do.
    QTest::newRow("smallest normal") << std::numeric_limits<double>::min() << "0";
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << "0";
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << "0";
}

void TestRounding::numberTexts() {
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(zNumText(value), text);
}

// Single-precision values get 7 significant digits. For example, 16777216 rounds at 7 digits to
// 1677722 and is padded to 16777220. The largest float, 3.4028234...e38, becomes 3402823 and 32
// zeros.
void TestRounding::floatTexts() {
    QCOMPARE(zNumText(11.0f / 6.0f), QStringLiteral("1.833333"));
    QCOMPARE(zNumText(0.1f), QStringLiteral("0.1"));
    QCOMPARE(zNumText(-7), QStringLiteral("-7"));
    QCOMPARE(zNumText(16777216.0f), QStringLiteral("16777220"));
    QCOMPARE(zNumText(std::numeric_limits<float>::max()), QStringLiteral("3402823") + zeros(32));
    QCOMPARE(zNumText(-1e-5f), QStringLiteral("0"));
}

// Every finite value from the smallest written to the largest gets a text of the documented
// form with at most 15 significant digits (7 for single precision) that reads back as itself.
void TestRounding::textsOfEveryMagnitude() {
    // The form is an optional minus sign and then either a lone 0 or digits without a leading
    // zero. Any fraction must end in a non-zero digit, and there is no exponent and no trailing
    // point.
    const QRegularExpression form(QStringLiteral("^-?(0|[1-9][0-9]*)(\\.[0-9]*[1-9])?$"));
    // 1.2345678901234567 has more digits than fit in 15, so it must be cut. 9.999999999999999
    // carries into a new digit when rounded.
    const double mantissas[] = {1.0, 1.2345678901234567, 3.14159265358979, 5.5, 9.999999999999999};
    // The largest value tried, 9.999999999999999e307, stays below the largest double.
    for (int exponent = -4; exponent <= 307; ++exponent) {
        for (const double m : mantissas) {
            for (const double sign : {1.0, -1.0}) {
                const double value = sign * m * std::pow(10.0, exponent);
                const QString text = zNumText(value);
                // Holds the 17-digit value and its text, which appear in the message of any
                // failing check.
                const QByteArray where = QByteArray::number(value, 'g', 17) + " as " + text.toLatin1();
                QVERIFY2(form.match(text).hasMatch(), where.constData());
                QVERIFY2(significantDigits(text) <= 15, where.constData());
                bool ok = false;
                const double back = zParseNum(text, &ok);
                QVERIFY2(ok, where.constData());
                // Cutting to 15 significant digits moves a value by at most half a unit in the
                // fifteenth digit. For a mantissa of at least 1 that is within 5e-15 of the
                // value's size.
                QVERIFY2(std::fabs(back - value) <= 5e-15 * std::fabs(value), where.constData());
                // Printing the parsed value must give the same text again, so the text is stable.
                QCOMPARE(zNumText(back), text);
            }
        }
        // Single precision ends near 3.4e38, so exponents above 38 are skipped.
        if (exponent > 38) continue;
        const float single = static_cast<float>(1.2345678 * std::pow(10.0, exponent));
        const QString text = zNumText(single);
        const QByteArray where = QByteArray::number(single, 'g', 9) + " as " + text.toLatin1();
        QVERIFY2(form.match(text).hasMatch(), where.constData());
        QVERIFY2(significantDigits(text) <= 7, where.constData());
        bool ok = false;
        // A single here is never negative, so a relative bound of 5e-7 needs no absolute value.
        // That is half a unit in the seventh digit.
        QVERIFY2(std::fabs(zParseNum(text, &ok) - single) <= 5e-7 * single, where.constData());
        QVERIFY(ok);
    }
}

// Accepted texts are an optional sign, then digits with at most one point, with blanks around
// them. Exponents, commas, hexadecimal and words all fail, as does any text whose value is not a
// finite double.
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
    QTest::newRow("plus sign") << "+5" << true << 5.0;
    QTest::newRow("decimal comma") << "1,5" << false << 0.0;
    QTest::newRow("hexadecimal") << "0x10" << false << 0.0;
    QTest::newRow("infinity word") << "inf" << false << 0.0;
    QTest::newRow("not a number word") << "NaN" << false << 0.0;
    // A text of more digits than any double holds is no finite number.
    QTest::newRow("400 digits") << QString(QLatin1Char('1') + zeros(399)) << false << 0.0;
    QTest::newRow("400 digits negative") << QString(QStringLiteral("-9") + zeros(399)) << false << 0.0;
    QTest::newRow("largest text written")
        << QString(QStringLiteral("179769313486231") + zeros(294)) << true << 1.79769313486231e308;
    QTest::newRow("just beyond the largest")
        << QString(QStringLiteral("179769313486232") + zeros(294)) << false << 0.0;
    // Below the smallest double it is the nearest one, which is 0.
    QTest::newRow("tiny written out")
        << QString(QStringLiteral("0.") + zeros(400) + QLatin1Char('1')) << true << 0.0;
}

void TestRounding::parse() {
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(double, value);
    // The flag starts as the opposite of the expected result, so the comparison can only pass if
    // zParseNum writes it.
    bool parsed = !ok;
    QCOMPARE(zParseNum(text, &parsed), value);
    QCOMPARE(parsed, ok);
}

// The tests run a second time under a decimal-comma locale (tests/CMakeLists.txt sets
// KESTRUM_DECIMAL_COMMA_RUN there). This proves that run has the locale in force, so it cannot
// pass unnoticed in the "C" locale.
void TestRounding::decimalCommaRun() {
    // KESTRUM_DECIMAL_COMMA_RUN being unset means an ordinary run, and the check is skipped.
    if (qEnvironmentVariableIsEmpty("KESTRUM_DECIMAL_COMMA_RUN")) QSKIP("not the decimal-comma run");
    char text[16];
    // snprintf follows the C locale of the process, so under a decimal-comma locale 0.5 prints as
    // "0,5".
    std::snprintf(text, sizeof text, "%.1f", 0.5);
    QCOMPARE(QByteArray(text), QByteArray("0,5"));
    QCOMPARE(QLocale().decimalPoint(), QStringLiteral(","));
}

// Ties go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. Other values go to
// the nearest integer, so 2.6 gives 3, and values outside int clamp to its limits.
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

// Each row gives an argument and the expected texts for the whole part, rounding up to a whole
// number, half, quarter and tenth. For example, 6.01 gives 6, 7, 6.5, 6.25 and 6.1, and a value
// already on a step, such as 0.25 for quarters, stays as it is.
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

// Each row names the round-up call it uses: "up" and "half" are matched as written, and any other
// name means quarter. The results are the ones this table expects, including for negative
// arguments. The text rows show that "1.0" rounds up to 2 while "1" stays 1.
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

// The argument is passed as text, so these rows go through the text forms of the rounding calls.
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

// Rounding noise must not push results up a step: 0.1 + 0.2 rounds up to tenths as 0.3 and to
// quarters as 0.5, and values near zero round to exactly 0.
void TestRounding::badText() {
    // The sum of 0.1 and 0.2 lies above 0.3 but its text is 0.3.
    QCOMPARE(zNumText(zRoundUpTenth(0.1 + 0.2)), QStringLiteral("0.3"));
    QCOMPARE(zNumText(zRoundUpQuarter(0.1 + 0.2)), QStringLiteral("0.5"));
    // Noise around zero counts as zero.
    QCOMPARE(zRoundUpQuarter(1e-17), 0.0);
    QCOMPARE(zRoundUpHalf(-1e-17), 0.0);
    // Text that does not start with a number must throw KError with the TypeMismatch number and
    // the text "Type mismatch". If the call returns normally, QFAIL ends the test.
    try {
        zRoundUp(QStringLiteral("x1"));
        QFAIL("no failure for a text without a number");
    } catch (const KError& e) {
        QCOMPARE(e.number(), int(KError::TypeMismatch));
        QCOMPARE(e.text(), QStringLiteral("Type mismatch"));
    }
}

// Builds a main without a GUI that runs this class. The included moc file holds the meta-object
// code that Q_OBJECT needs for a class declared in a .cpp file.
QTEST_GUILESS_MAIN(TestRounding)
#include "tst_rounding.moc"
