// Designs side by side: one row per figure, the cost and statistics, the items by name with
// their counts, and exactly the rows whose columns differ marked.
#include "reports/DesignComparison.h"
#include "tst_reports_fixture.h"

#include <QtTest>

namespace {

using Section = DesignComparison::Section;

// A 30-ton tracked design with a little armour, carrying the named items.
std::unique_ptr<DesignSheet> armed(const Catalogue& catalogue, ScriptedUi& ui, const QString& name,
                                   const QStringList& items,
                                   DesignSheet::VehicleType type = DesignSheet::Tracked) {
    auto s = reports::design(catalogue, ui, type, 30, DesignSheet::IceTurbine);
    s->TName_Change(name);
    for (int i = 0; i < 10; ++i)
        s->scrlFArm(DesignSheet::Spin::Up);
    reports::addItems(ui, *s, items);
    return s;
}

const DesignComparison::Row* rowOf(const DesignComparison& comparison, const QString& key) {
    for (const DesignComparison::Row& row : comparison.rows())
        if (row.key == key) return &row;
    return nullptr;
}

QStringList shown(const DesignComparison::Row& row) {
    QStringList texts;
    for (const DesignComparison::Value& value : row.values)
        texts << DesignComparison::shownText(row, value);
    return texts;
}

} // namespace

class TestDesignComparison : public QObject {
    Q_OBJECT
    ScriptedUi m_ui;
    Catalogue m_catalogue;
private Q_SLOTS:
    void init() { reports::loadCatalogue(m_catalogue); }

    void oneMoreWeaponMarksItsRowAndWhatFollows() {
        const auto one = armed(m_catalogue, m_ui, "Hunter", {"Medium Laser", "LRM 20", "Searchlight"});
        const auto two =
            armed(m_catalogue, m_ui, "Hunter B", {"Medium Laser", "LRM 20", "Searchlight", "Medium Laser"});
        const DesignComparison comparison({one.get(), two.get()});
        QCOMPARE(comparison.designCount(), 2);
        // The weapon's own row and what follows from it: its tons, and for an energy weapon
        // on a combustion engine the power amplifier and the heat sinks, the cost and the
        // statistics; not the name, which heads the columns, nor anything the weapon leaves alone.
        QCOMPARE(comparison.differingKeys(),
                 QStringList({"powerAmplifierTons", "heatSinks", "heatSinkTons", "allocatedTons", "freeTons",
                              "costStandardSubtotal", "costWeapons", "costTotal", "totalWeaponTonnage",
                              "maxDamageCapacity", "damagePerTonOfWeapons", "totalCostOfWeapons",
                              "combatValue", "Medium Laser"}));
        const DesignComparison::Row* laser = rowOf(comparison, "Medium Laser");
        QVERIFY(laser);
        QCOMPARE(laser->section, Section::Equipment);
        QCOMPARE(shown(*laser), QStringList({"1", "2"}));
        QCOMPARE(laser->values.at(1).number, std::optional<double>(2));
        // Ammunition by its tons, beside the weapons grouped as the cost sheet groups them.
        QCOMPARE(shown(*rowOf(comparison, "LRM 20 ammo")), QStringList({"1 tons", "1 tons"}));
        QStringList equipment;
        for (const DesignComparison::Row& row : comparison.rows())
            if (row.section == Section::Equipment) equipment << row.key;
        QCOMPARE(equipment, QStringList({"Medium Laser", "LRM 20", "Searchlight", "LRM 20 ammo"}));
        QVERIFY(!rowOf(comparison, "name"));
        QCOMPARE(shown(*rowOf(comparison, "tons")), QStringList({"30 tons", "30 tons"}));
        QCOMPARE(rowOf(comparison, "costTotal")->section, Section::Reports);

        // The same design twice differs nowhere; the order of the items does not count.
        const auto again = armed(m_catalogue, m_ui, "Hunter C", {"Searchlight", "LRM 20", "Medium Laser"});
        QCOMPARE(DesignComparison({one.get(), again.get()}).differingKeys(), QStringList());
    }

    void aFigureOnlySomeDesignsHaveShowsNoneForTheOthers() {
        const auto tank = armed(m_catalogue, m_ui, "Tank", {"Machine Gun"});
        const auto vtol = armed(m_catalogue, m_ui, "Copter", {"Machine Gun"}, DesignSheet::VTOL);
        const auto wheels = armed(m_catalogue, m_ui, "Car", {}, DesignSheet::Wheeled);
        const DesignComparison comparison({tank.get(), vtol.get(), wheels.get()});
        const DesignComparison::Row* rotor = rowOf(comparison, "armorRotor");
        QVERIFY(rotor);
        QCOMPARE(shown(*rotor).at(0), QStringLiteral("-"));
        QVERIFY(!rotor->values.at(0).shown && rotor->values.at(1).shown);
        QVERIFY(rotor->differs);
        // One row per figure: the front armor of both kinds is one row.
        QCOMPARE(std::count_if(
                     comparison.rows().cbegin(), comparison.rows().cend(),
                     [](const DesignComparison::Row& r) { return r.key == QLatin1String("armorFront"); }),
                 1);
        // An item a design lacks counts none.
        QCOMPARE(shown(*rowOf(comparison, "Machine Gun")), QStringList({"1", "1", "0"}));
        QVERIFY(rowOf(comparison, "Machine Gun")->differs);
        QCOMPARE(shown(*rowOf(comparison, "type")), QStringList({"Tracked", "VTOL", "Wheeled"}));
    }
};

QTEST_GUILESS_MAIN(TestDesignComparison)
#include "tst_designcomparison.moc"
