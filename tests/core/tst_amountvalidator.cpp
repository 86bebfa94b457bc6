// The amount window's validator lets through exactly what the amount parser reads.
#include "design/AmountValidator.h"
#include "library/NumValue.h"

#include <QtTest>

Q_DECLARE_METATYPE(QValidator::State)

class TestAmountValidator : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void states_data();
    void states();
};

void TestAmountValidator::states_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QValidator::State>("state");
    const auto ok = QValidator::Acceptable;
    const auto partial = QValidator::Intermediate;
    const auto refused = QValidator::Invalid;
    // clang-format off
    QTest::newRow("whole")            << "12"        << ok;
    QTest::newRow("decimal")          << "2.5"       << ok;
    QTest::newRow("signs")            << "-0.5"      << ok;
    QTest::newRow("plus")             << "+3"        << ok;
    QTest::newRow("point first")      << ".5"        << ok;
    QTest::newRow("point last")       << "4."        << ok;
    QTest::newRow("blanks around")    << " 7 "       << ok;
    QTest::newRow("empty")            << ""          << partial;
    QTest::newRow("sign alone")       << "-"         << partial;
    QTest::newRow("point alone")      << "."         << partial;
    QTest::newRow("sign and point")   << "-."        << partial;
    QTest::newRow("beyond a double")  << "9" + QString(400, QLatin1Char('9')) << partial;
    QTest::newRow("letter")           << "a"         << refused;
    QTest::newRow("letter after")     << "2t"        << refused;
    QTest::newRow("exponent")         << "1e5"       << refused;
    QTest::newRow("decimal comma")    << "1,5"       << refused;
    QTest::newRow("two points")       << "1.2.3"     << refused;
    QTest::newRow("sign inside")      << "1-2"       << refused;
    QTest::newRow("blank inside")     << "1 2"       << refused;
    QTest::newRow("arabic digits")    << QString::fromUtf8("\xD9\xA3") << refused;
    // clang-format on
}

void TestAmountValidator::states() {
    QFETCH(QString, text);
    QFETCH(QValidator::State, state);
    QCOMPARE(AmountValidator::check(text), state);
    // Acceptable exactly where the parser reads a number.
    QCOMPARE(AmountValidator::check(text) == QValidator::Acceptable, NumValue::parse(text).has_value());
}

QTEST_GUILESS_MAIN(TestAmountValidator)
#include "tst_amountvalidator.moc"
