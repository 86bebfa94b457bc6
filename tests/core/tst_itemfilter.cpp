// Which rows of an equipment list a filter lets through: the typed text anywhere in the name,
// letter case aside, and one kind of item or every kind.
#include "catalogue/ItemFilter.h"

#include <QtTest>

#include <optional>

// Lets an optional kind be a QTest data column. An empty optional stands for every kind.
Q_DECLARE_METATYPE(std::optional<ItemKind>)

class tst_ItemFilter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rowsLetThrough_data();
    void rowsLetThrough();
    void narrowerFilters_data();
    void narrowerFilters();
    void kindChoicesInTheirOrder();
};

// Each row sets a name and a Type cell, a filter text and kind, and whether the row passes. Text
// is matched case-blind, anywhere in the name and nowhere else.
void tst_ItemFilter::rowsLetThrough_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<ItemKind>>("kind");
    QTest::addColumn<bool>("accepted");
    const std::optional<ItemKind> every;
    // clang-format off
    QTest::newRow("no filter")             << "Medium Laser" << "Energy"    << ""      << every                      << true;
    QTest::newRow("text inside the name")  << "Medium Laser" << "Energy"    << "um la" << every                      << true;
    QTest::newRow("other letter case")     << "Medium Laser" << "Energy"    << "LASER" << every                      << true;
    QTest::newRow("text not in the name")  << "Medium Laser" << "Energy"    << "lrm"   << every                      << false;
    // "energ" is in the Type cell, "Energy", but not in the name, so the row is left out.
    QTest::newRow("not in the type")       << "Medium Laser" << "Energy"    << "energ" << every                      << false;
    QTest::newRow("kind alike")            << "Medium Laser" << "Energy"    << ""      << std::optional(ItemKind::Energy)    << true;
    QTest::newRow("kind other")            << "Medium Laser" << "Energy"    << ""      << std::optional(ItemKind::Missile)   << false;
    QTest::newRow("kind and text")         << "LRM 10"       << "Missile"   << "rm 1"  << std::optional(ItemKind::Missile)   << true;
    QTest::newRow("kind, text missing")    << "LRM 10"       << "Missile"   << "srm"   << std::optional(ItemKind::Missile)   << false;
    QTest::newRow("ammo row")              << "LRM 10 ammo"  << "Ammo"      << ""      << std::optional(ItemKind::Ammo)      << true;
    // The Ammo kind also lets through rows whose type uses ammunition, such as Missile and
    // Ballistic, but not Energy.
    QTest::newRow("ammo finds a launcher") << "LRM 10"       << "Missile"   << ""      << std::optional(ItemKind::Ammo)      << true;
    QTest::newRow("ammo finds a gun")      << "AC/10"        << "Ballistic" << ""      << std::optional(ItemKind::Ammo)      << true;
    QTest::newRow("no ammo for a laser")   << "Medium Laser" << "Energy"    << ""      << std::optional(ItemKind::Ammo)      << false;
    QTest::newRow("equipment")             << "Cargo Space"  << "Equipment" << ""      << std::optional(ItemKind::Equipment) << true;
    // "Other" names no kind, so any chosen kind leaves the row out, while "every kind" keeps it.
    QTest::newRow("type of no kind")       << "Oddity"       << "Other"     << ""      << std::optional(ItemKind::Energy)    << false;
    QTest::newRow("no kind, any wanted")   << "Oddity"       << "Other"     << "odd"   << every                      << true;
    // clang-format on
}

void tst_ItemFilter::rowsLetThrough() {
    QFETCH(QString, name);
    QFETCH(QString, type);
    QFETCH(QString, text);
    QFETCH(std::optional<ItemKind>, kind);
    QFETCH(bool, accepted);
    // Only the name and the Type cell are set, which is all the filter reads here.
    ListRow row(name);
    row.setSub(AvailCol::Type, type);
    const ItemFilter filter{text, kind};
    QCOMPARE(filter.accepts(row), accepted);
    // A filter counts as empty only with no text and no kind.
    QCOMPARE(filter.isEmpty(), text.isEmpty() && !kind);
}

// A long list asks a narrower filter only about the rows the wider one let through: it must never
// call a filter narrower that takes a row the wider one left out.
void tst_ItemFilter::narrowerFilters_data() {
    // A filter narrows another when its text contains the wider text, case-blind, and its kind is
    // the same or newly chosen. Dropping a kind or switching to another kind does not narrow.
    // Empty wider text is narrowed by any text.
    QTest::addColumn<QString>("widerText");
    QTest::addColumn<std::optional<ItemKind>>("widerKind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<ItemKind>>("kind");
    QTest::addColumn<bool>("narrower");
    const std::optional<ItemKind> every;
    const std::optional<ItemKind> energy(ItemKind::Energy);
    // clang-format off
    QTest::newRow("a letter more")          << "las" << every  << "lase" << every  << true;
    QTest::newRow("a letter before")        << "as"  << every  << "las"  << every  << true;
    QTest::newRow("other letter case")      << "LAS" << every  << "lase" << every  << true;
    QTest::newRow("a letter less")          << "las" << every  << "la"   << every  << false;
    QTest::newRow("another text")           << "las" << every  << "lrm"  << every  << false;
    QTest::newRow("a kind chosen")          << "las" << every  << "las"  << energy << true;
    QTest::newRow("every kind again")       << "las" << energy << "las"  << every  << false;
    QTest::newRow("another kind")           << ""    << energy << ""     << std::optional(ItemKind::Missile) << false;
    QTest::newRow("from nothing")           << ""    << every  << "x"    << every  << true;
    // clang-format on
}

void tst_ItemFilter::narrowerFilters() {
    QFETCH(QString, widerText);
    QFETCH(std::optional<ItemKind>, widerKind);
    QFETCH(QString, text);
    QFETCH(std::optional<ItemKind>, kind);
    QFETCH(bool, narrower);
    const ItemFilter wider{widerText, widerKind};
    const ItemFilter filter{text, kind};
    QCOMPARE(filter.narrows(wider), narrower);
    // Rows are checked only when the filter is claimed to be narrower.
    if (!narrower) return;
    // Four sample rows. For each one, passing the narrower filter must imply passing the wider
    // one. For example, "Laser Sight" contains both "las" and "lase".
    for (const auto& [name, type] :
         {std::pair("Large Laser", "Energy"), std::pair("Laser Sight", "Equipment"),
          std::pair("LRM 5", "Missile"), std::pair("Plasma", "Energy")}) {
        ListRow row(QString::fromLatin1(name));
        row.setSub(AvailCol::Type, QLatin1String(type));
        // The row's name is the failure message.
        QVERIFY2(!filter.accepts(row) || wider.accepts(row), name);
    }
}

void tst_ItemFilter::kindChoicesInTheirOrder() {
    QStringList texts;
    for (const std::optional<ItemKind>& kind : ItemFilter::kindChoices())
        texts.append(ItemFilter::kindChoiceText(kind));
    // The empty optional comes first and shows as "All". The kinds follow in a fixed order.
    QCOMPARE(texts, (QStringList{"All", "Energy", "Ballistic", "Missile", "Equipment", "Ammo"}));
}

QTEST_GUILESS_MAIN(tst_ItemFilter)
#include "tst_itemfilter.moc"
