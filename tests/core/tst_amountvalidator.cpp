// The amount window's validator takes "." or "," as the decimal point, refuses no typed
// character, and says why a text is no amount yet.
#include "design/AmountValidator.h"
#include "library/NumValue.h"

#include <QtTest>

class TestAmountValidator : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void states_data();
    void states();
};

void TestAmountValidator::states_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("amount"); // what the rules are handed; "" for no amount
    QTest::addColumn<QString>("why");    // a word of the reason given when there is none
    const QString none;
    // clang-format off
    QTest::newRow("whole")            << "12"        << "12"   << none;
    QTest::newRow("decimal")          << "2.5"       << "2.5"  << none;
    QTest::newRow("decimal comma")    << "0,5"       << "0.5"  << none;
    QTest::newRow("comma first")      << ",5"        << ".5"   << none;
    QTest::newRow("signs")            << "-0.5"      << "-0.5" << none;
    QTest::newRow("plus")             << "+3"        << "+3"   << none;
    QTest::newRow("point first")      << ".5"        << ".5"   << none;
    QTest::newRow("point last")       << "4."        << "4."   << none;
    QTest::newRow("blanks around")    << " 7,25 "    << "7.25" << none;
    QTest::newRow("empty")            << ""          << none   << "Type";
    QTest::newRow("sign alone")       << "-"         << none   << "digit";
    QTest::newRow("point alone")      << ","         << none   << "digit";
    QTest::newRow("beyond a double")  << "9" + QString(400, QLatin1Char('9')) << none << "large";
    QTest::newRow("letter")           << "a"         << none   << "\"a\"";
    QTest::newRow("letter after")     << "2t"        << none   << "\"t\"";
    QTest::newRow("exponent")         << "1e5"       << none   << "\"e\"";
    QTest::newRow("two points")       << "1.2.3"     << none   << "one decimal point";
    QTest::newRow("point and comma")  << "0.5,5"     << none   << "one decimal point";
    QTest::newRow("two commas")       << "1,000,000" << none   << "one decimal point";
    QTest::newRow("sign inside")      << "1-2"       << none   << "sign";
    QTest::newRow("blank inside")     << "1 2"       << none   << "blanks";
    QTest::newRow("arabic digits")    << QString::fromUtf8("\xD9\xA3") << none << QString::fromUtf8("\xD9\xA3");
    QTest::newRow("beyond the plane") << QString::fromUtf8("1\xF0\x9F\x9A\x80") << none << QString::fromUtf8("\"\xF0\x9F\x9A\x80\"");
    // clang-format on
}

void TestAmountValidator::states() {
    QFETCH(QString, text);
    QFETCH(QString, amount);
    QFETCH(QString, why);
    QCOMPARE(AmountValidator::amount(text), amount);
    // A typed character is never thrown away: a text that is no amount is only intermediate.
    QString input = text;
    int pos = 0;
    const QValidator::State state = AmountValidator().validate(input, pos);
    QCOMPARE(state, amount.isEmpty() ? QValidator::Intermediate : QValidator::Acceptable);
    QCOMPARE(input, text);
    // What the window hands on is a number the rules read; a reason is given exactly when not.
    QCOMPARE(NumValue::parse(amount).has_value(), !amount.isEmpty());
    const QString problem = AmountValidator::problem(text);
    QCOMPARE(problem.isEmpty(), why.isEmpty());
    QVERIFY2(problem.contains(why), qPrintable(problem));
}

QTEST_GUILESS_MAIN(TestAmountValidator)
#include "tst_amountvalidator.moc"
