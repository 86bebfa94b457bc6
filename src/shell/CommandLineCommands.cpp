#include "shell/CommandLineCommands.h"

#include "catalogue/ListRow.h"
#include "design/DesignSheet.h"
#include "library/KError.h"
#include "library/NumValue.h"
#include "platform/Log.h"
#include "platform/Program.h"
#include "platform/UserInterface.h"
#include "reports/CombatStats.h"
#include "reports/CostPrintout.h"
#include "reports/CostSheet.h"
#include "reports/RecordSheetBuild.h"
#include "reports/RecordSheetPages.h"
#include "shell/DesignFile.h"
#include "shell/ExportNames.h"
#include "shell/Interrupt.h"
#include "shell/Progress.h"
#include "shell/SheetFiles.h"
#include "vehicledb/VehicleList.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QTemporaryFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

void write(std::FILE* out, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), out);
}

void problem(const QString& text) { zConsoleMessage(QString(), text); }

// The designs a command works on: the named ones (each name may match several, all taken and
// listed), or every design. A name that matches nothing is a usage problem of the whole run.
QList<const DesignFile::Entry*> chosen(const DesignFile& file, const QStringList& names) {
    if (names.isEmpty()) return file.sorted(CommandLine::Sort::Type);
    QList<const DesignFile::Entry*> list;
    QStringList unknown;
    for (const QString& name : names) {
        const QList<const DesignFile::Entry*> matches = file.matching(name);
        if (matches.isEmpty()) unknown.append(name.trimmed());
        if (matches.size() > 1) {
            QStringList labels;
            for (const DesignFile::Entry* entry : matches) labels.append(entry->label());
            problem(QStringLiteral("\"%1\" matches %2 designs: %3").arg(name.trimmed()).arg(matches.size()).arg(labels.join(QStringLiteral("; "))));
        }
        for (const DesignFile::Entry* entry : matches)
            if (!list.contains(entry)) list.append(entry);
    }
    if (!unknown.isEmpty())
        throw FileProblem{QStringLiteral("%1: no design named \"%2\"").arg(file.path(), unknown.join(QStringLiteral("\", \"")))};
    return list;
}

// ---- list ----------------------------------------------------------------------------------

int listDesigns(const CommandLine& line, std::FILE* out) {
    const DesignFile file = DesignFile::read(line.file);
    const QList<const DesignFile::Entry*> entries = file.sorted(line.sort);
    if (line.json) {
        QJsonArray array;
        for (const DesignFile::Entry* entry : entries) {
            QJsonObject object{{"name", entry->design.name},
                               {"tons", entry->design.tons},
                               {"type", entry->typeText()},
                               {"base", entry->baseText()}};
            if (const std::optional<NumValue> tons = NumValue::parse(entry->design.tons)) object["tons"] = tons->value();
            if (!entry->fault.isEmpty()) object["fault"] = entry->fault;
            array.append(object);
        }
        write(out, QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Indented)));
        return ExitCode::Success;
    }
    for (const DesignFile::Entry* entry : entries)
        write(out, VehicleList::line(entry->design.name, entry->design.tons, entry->design.type, entry->design.base) +
                       u'\n');
    return ExitCode::Success;
}

// ---- show ----------------------------------------------------------------------------------

struct Figure {
    QString key;   // JSON name
    QString label; // text label
    QString text;  // as the design window shows it
    std::optional<double> number;
};

Figure figure(const QString& key, const QString& label, const NumValue& value) {
    return {key, label, value.text(), value.value()};
}
Figure figure(const QString& key, const QString& label, const QString& text) { return {key, label, text, {}}; }

QList<Figure> sheetFigures(const DesignSheet& sheet) {
    QList<Figure> list = {
        figure("name", "Name", sheet.TName()),
        figure("base", "Base", sheet.CmboBase().text()),
        figure("type", "Type", sheet.CmboType().text()),
        figure("level", "Level", sheet.CmboLevel().text()),
        figure("engine", "Engine", sheet.CmboEng().text()),
        figure("armourType", "Armour type", sheet.CmboArm().text()),
        figure("turret", "Turret", sheet.CmboType().index() != DesignSheet::VTOL && sheet.CBoxTurret()
                                       ? QStringLiteral("yes") : QStringLiteral("no")),
        figure("tons", "Tons", sheet.LTons()),
        figure("cruise", "Cruise speed", sheet.LCruise()),
        figure("flank", "Flank speed", sheet.LFlank()),
        figure("internalTons", "Internal structure tons", sheet.LInternal()),
        figure("engineTons", "Engine tons", sheet.LEngTons()),
        figure("heatSinks", "Heat sinks", sheet.LHS()),
        figure("heatSinkTons", "Heat sink tons", sheet.LHSTons()),
        figure("turretTons", "Turret tons", sheet.LTurTons()),
        figure("armourPoints", "Armour points", sheet.LArm()),
        figure("armourTons", "Armour tons", sheet.LArmTons()),
        figure("controlTons", "Control tons", sheet.LControls()),
        figure("powerAmplifierTons", "Power amplifier tons", sheet.LPowerAmp()),
        figure("liftTons", "Lift equipment tons", sheet.LLiftEQ()),
        figure("allocatedTons", "Allocated tons", sheet.LActualTons()),
        figure("freeTons", "Free tons", sheet.LFreeTons()),
    };
    if (sheet.CmboType().index() == DesignSheet::VTOL) {
        const char* places[] = {"Front", "Right", "Left", "Rotor", "Rear"};
        for (int i = 0; i < DesignSheet::kVtolArmourLabels; ++i)
            list.append(figure(QStringLiteral("armour%1").arg(QLatin1String(places[i])),
                               QStringLiteral("Armour %1").arg(QLatin1String(places[i]).toString().toLower()),
                               sheet.LArmVTOL(i)));
        const char* inner[] = {"Front", "Sides", "Rotor", "Rear"};
        for (int i = 0; i < DesignSheet::kVtolInternalLabels; ++i)
            list.append(figure(QStringLiteral("internal%1").arg(QLatin1String(inner[i])),
                               QStringLiteral("Internal structure %1").arg(QLatin1String(inner[i]).toString().toLower()),
                               sheet.LIntVTOL(i)));
    } else {
        list.append(figure("armourFront", "Armour front", sheet.LFArm()));
        list.append(figure("armourRight", "Armour right", sheet.LRArm()));
        list.append(figure("armourLeft", "Armour left", sheet.LLArm()));
        list.append(figure("armourRear", "Armour rear", sheet.LRearArm()));
        if (sheet.CBoxTurret()) list.append(figure("armourTurret", "Armour turret", sheet.LTArm()));
        list.append(figure("internalFront", "Internal structure front", sheet.LFInt()));
        list.append(figure("internalRight", "Internal structure right", sheet.LRInt()));
        list.append(figure("internalLeft", "Internal structure left", sheet.LLint()));
        list.append(figure("internalRear", "Internal structure rear", sheet.LRearInt()));
        if (sheet.CBoxTurret()) list.append(figure("internalTurret", "Internal structure turret", sheet.LTInt()));
    }
    return list;
}

// The cost total and the combat statistics, as the cost and statistics windows show them.
QList<Figure> reportFigures(const DesignSheet& sheet) {
    const CostSheet bill = CostSheet::zGenVhlCost(sheet);
    const CombatStats stats = CombatStats::zGenVhlStats(sheet);
    const auto stat = [&stats](const char* key, const char* label, int index) {
        Figure f{QLatin1String(key), QLatin1String(label), stats.LStatsData.at(index), {}};
        if (const std::optional<NumValue> n = NumValue::parse(f.text)) f.number = n->value();
        return f;
    };
    return {figure("costStandardSubtotal", "Cost of the standard parts", bill.LCostStdSubtotal),
            figure("costWeapons", "Cost of weapons and equipment", bill.LCostWeapSubtotal),
            figure("costTotal", "Total cost", bill.LCostTotal),
            stat("weaponTons", "Weapon tons", 0),
            stat("totalDamage", "Total damage", 1),
            stat("damagePerWeaponTon", "Damage per ton of weapons", 2),
            stat("damagePerTon", "Damage per ton of vehicle", 3),
            stat("weaponCost", "Weapon cost", 4),
            stat("equipmentCost", "Equipment cost", 5),
            stat("combatValue", "Combat value", 6)};
}

QList<int> damageByRange(const DesignSheet& sheet) {
    QList<int> damage;
    const CombatStats stats = CombatStats::zGenVhlStats(sheet);
    if (stats.graphCleared) return damage;
    for (const CombatStats::Point& point : stats.points) damage.append(point.damage);
    return damage;
}

QJsonValue jsonOf(const Figure& f) {
    if (f.number) return *f.number;
    return f.text;
}

QJsonArray itemsJson(const DesignSheet& sheet) {
    QJsonArray items;
    const QStringList captions = selectedCaptions();
    for (const ListRow& row : sheet.lvSelected()) {
        QJsonObject item{{"name", row.name()}};
        for (int column = 1; column < captions.size(); ++column) {
            const ListCell cell = row.cell(column);
            QString key = captions.at(column);
            key[0] = key[0].toLower();
            key.remove(u' ');
            item[key] = cell.number ? QJsonValue(*cell.number) : QJsonValue(cell.text);
        }
        items.append(item);
    }
    return items;
}

QString itemsText(const DesignSheet& sheet) {
    const QStringList captions = selectedCaptions();
    QList<QStringList> rows{captions};
    for (const ListRow& row : sheet.lvSelected()) {
        QStringList cells{row.name()};
        for (int column = 1; column < captions.size(); ++column) cells.append(row.cell(column).text);
        rows.append(cells);
    }
    QList<qsizetype> widths(captions.size(), 0);
    for (const QStringList& cells : rows)
        for (qsizetype c = 0; c < cells.size(); ++c) widths[c] = std::max(widths[c], cells.at(c).size());
    QString text;
    for (const QStringList& cells : rows) {
        QString line;
        for (qsizetype c = 0; c < cells.size(); ++c) line += cells.at(c).leftJustified(widths[c] + 2);
        text += line.trimmed() + u'\n';
    }
    return text;
}

QString figuresText(const QList<Figure>& figures) {
    qsizetype width = 0;
    for (const Figure& f : figures) width = std::max(width, f.label.size());
    QString text;
    for (const Figure& f : figures) text += (f.label + u':').leftJustified(width + 3) + f.text + u'\n';
    return text;
}

int showDesign(const CommandLine& line, std::FILE* out) {
    const DesignFile file = DesignFile::read(line.file);
    const QList<const DesignFile::Entry*> entries = chosen(file, line.names);
    int status = ExitCode::Success;
    QJsonArray array;
    bool first = true;
    for (const DesignFile::Entry* entry : entries) {
        DesignSheet sheet;
        try {
            DesignFile::fill(sheet, *entry);
        } catch (const KError& error) {
            problem(QStringLiteral("%1: cannot be read: %2").arg(entry->label(), error.text()));
            status = ExitCode::CheckFailed;
            continue;
        }
        const QList<Figure> figures = sheetFigures(sheet);
        const QList<Figure> reports = reportFigures(sheet);
        const QList<int> damage = damageByRange(sheet);
        if (line.json) {
            QJsonObject object;
            for (const Figure& f : figures + reports) object[f.key] = jsonOf(f);
            object["items"] = itemsJson(sheet);
            QJsonArray ranges;
            for (const int d : damage) ranges.append(d);
            object["damageByRange"] = ranges;
            array.append(object);
        } else {
            if (!first) write(out, QStringLiteral("\n"));
            first = false;
            QStringList ranges;
            for (const int d : damage) ranges.append(QString::number(d));
            write(out, figuresText(figures + reports +
                                   QList<Figure>{figure("damageByRange", "Damage at range 1, 2, ...",
                                                        ranges.isEmpty() ? QStringLiteral("-") : ranges.join(u' '))}));
            write(out, QStringLiteral("\n"));
            write(out, itemsText(sheet));
        }
    }
    if (line.json) {
        // One design gives one object; a name that matched several gives an array of them.
        const QJsonDocument doc = array.size() == 1 ? QJsonDocument(array.first().toObject()) : QJsonDocument(array);
        write(out, QString::fromUtf8(doc.toJson(QJsonDocument::Indented)));
    }
    return status;
}

// ---- check ---------------------------------------------------------------------------------

// Collects what the rules tell the user about one design instead of showing it: the interface
// of the program while it lives, the one before it again afterwards (also when a rule throws).
class Recorder final : public UserInterface {
public:
    Recorder() : m_outer(Program::ui()) { Program::setUserInterface(this); }
    ~Recorder() override { Program::setUserInterface(&m_outer); }
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;
    MsgAnswer messageBox(const QString& text, const QString& title, MsgIcon, MsgButtons buttons) override {
        QString body = text;
        body.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        messages.append(title.isEmpty() ? body.trimmed() : title + QStringLiteral(": ") + body.trimmed());
        return buttons == MsgButtons::Ok ? MsgAnswer::Ok : MsgAnswer::No;
    }
    void showFileDialog(FileDialogKind kind, FileDialogState& state) override { m_outer.showFileDialog(kind, state); }
    QString askLocation(const QString& item, const QStringList& locations) override {
        return m_outer.askLocation(item, locations);
    }
    QString askAmount(const QString& caption, const QString& description, const std::optional<QString>& kept) override {
        return m_outer.askAmount(caption, description, kept);
    }
    QString chooseVehicle() override { return QString(); }
    void setStatusText(const QString&) override {}
    void setPointer(Pointer) override {}

    QStringList messages;

private:
    UserInterface& m_outer;
};

// What is wrong with one filled design; empty when it passes.
QStringList faultsOf(DesignSheet& sheet, const DesignFile::Entry& entry) {
    QStringList faults;
    for (const QString& name : DesignFile::droppedItems(sheet, entry))
        faults.append(QStringLiteral("the stored item \"%1\" is not in the weapon data").arg(name));
    const int items = sheet.zGetItemCount();
    if (items > sheet.wMaxItems())
        faults.append(QStringLiteral("too many items: %1, at most %2").arg(items).arg(sheet.wMaxItems()));

    Recorder recorder;
    if (!sheet.zValidateVhl()) faults.append(recorder.messages);
    return faults;
}

int checkDesigns(const CommandLine& line, std::FILE* out) {
    const DesignFile file = DesignFile::read(line.file);
    const QList<const DesignFile::Entry*> entries = chosen(file, line.names);
    int failed = 0;
    for (const DesignFile::Entry* entry : entries) {
        QStringList faults;
        DesignSheet sheet;
        try {
            DesignFile::fill(sheet, *entry);
            faults = faultsOf(sheet, *entry);
        } catch (const KError& error) {
            faults.append(QStringLiteral("cannot be read: ") + error.text());
        }
        if (faults.isEmpty()) continue;
        ++failed;
        write(out, entry->label() + QStringLiteral(":\n"));
        for (const QString& fault : faults) write(out, QStringLiteral("  ") + fault + u'\n');
    }
    write(out, QStringLiteral("%1 of %2 designs passed.\n").arg(entries.size() - failed).arg(entries.size()));
    return failed > 0 ? ExitCode::CheckFailed : ExitCode::Success;
}


// ---- export --------------------------------------------------------------------------------

// The pages of one design's sheet; empty, after the rules told why, when it has none.
QList<PrintPage> sheetPages(DesignSheet& sheet, CommandLine::Sheet kind) {
    if (kind == CommandLine::Sheet::Record) {
        // The rules' notes on a valid design (the tonnage gift) would bury the real problems of
        // a long run: what they say is shown only when the design gets no sheet.
        Recorder recorder;
        const std::optional<RecordSheet> record = zBuildRecordSheet(sheet);
        if (!record) {
            for (const QString& message : std::as_const(recorder.messages)) problem(message);
            return {};
        }
        return RecordSheetPages::pages(*record);
    }
    return CostPrintout::pages(CostSheet::zGenVhlCost(sheet));
}

void makeFolder(const QString& folder) {
    const QFileInfo info(folder);
    if (info.exists() && !info.isDir())
        throw FileProblem{QStringLiteral("%1: not a folder").arg(QDir::toNativeSeparators(folder))};
    if (!QDir().mkpath(folder))
        throw FileProblem{QStringLiteral("%1: the folder cannot be made").arg(QDir::toNativeSeparators(folder))};
    // Finding out now, before any sheet is drawn, that nothing can be written there.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".kestrum-XXXXXX")));
    if (!probe.open())
        throw FileProblem{QStringLiteral("%1: cannot be written (%2)").arg(QDir::toNativeSeparators(folder), probe.errorString())};
}

int exportSheets(const CommandLine& line) {
    const DesignFile file = DesignFile::read(line.file);
    const QList<const DesignFile::Entry*> entries = chosen(file, line.all ? QStringList() : line.names);
    if (!line.oneFile) makeFolder(line.out);

    std::unique_ptr<SheetFiles::PdfDocument> document;
    if (line.oneFile) document = std::make_unique<SheetFiles::PdfDocument>(line.out, QFileInfo(line.out).completeBaseName());

    ExportNames names;
    const QDir folder(line.out);
    Progress progress(entries.size(), stderr, Progress::isTerminal(stderr));
    int failed = 0;
    int exported = 0;
    for (const DesignFile::Entry* entry : entries) {
        if (Interrupt::requested()) break;
        QList<PrintPage> pages;
        {
            DesignSheet sheet;
            try {
                DesignFile::fill(sheet, *entry);
                pages = sheetPages(sheet, line.sheet);
            } catch (const KError& error) {
                problem(QStringLiteral("%1: cannot be read: %2").arg(entry->label(), error.text()));
            }
        }
        if (pages.isEmpty()) {
            problem(QStringLiteral("%1: skipped").arg(entry->label()));
            ++failed;
            progress.step();
            continue;
        }
        if (document) {
            for (const PrintPage& page : std::as_const(pages)) document->addPage(page);
        } else if (line.format == CommandLine::Format::Pdf) {
            SheetFiles::PdfDocument one(folder.filePath(names.take(entry->design.name, entry->design.tons,
                                                                   entry->baseText(), QStringLiteral("pdf"))),
                                        entry->design.name.trimmed());
            for (const PrintPage& page : std::as_const(pages)) {
                if (Interrupt::requested()) break;
                one.addPage(page);
            }
            if (Interrupt::requested()) break; // the unfinished file goes with `one`
            one.commit();
        } else {
            for (qsizetype p = 0; p < pages.size() && !Interrupt::requested(); ++p)
                SheetFiles::writePng(folder.filePath(names.take(entry->design.name, entry->design.tons, entry->baseText(),
                                                                QStringLiteral("png"), static_cast<int>(p + 1))),
                                     pages.at(p));
        }
        ++exported;
        progress.step();
    }
    if (Interrupt::requested()) {
        progress.finish();
        document.reset();
        problem(QStringLiteral("Stopped: %1 of %2 designs were exported%3.")
                    .arg(exported)
                    .arg(entries.size())
                    .arg(line.oneFile ? QStringLiteral(", and no file was written") : QString()));
        return ExitCode::Interrupted;
    }
    if (document) document->commit();
    progress.finish();
    return failed > 0 ? ExitCode::CheckFailed : ExitCode::Success;
}

} // namespace

int CommandLineCommands::run(const CommandLine& line, std::FILE* out) {
    try {
        int status = ExitCode::Success;
        switch (line.command) {
        case CommandLine::Command::List: status = listDesigns(line, out); break;
        case CommandLine::Command::Show: status = showDesign(line, out); break;
        case CommandLine::Command::Check: status = checkDesigns(line, out); break;
        case CommandLine::Command::Export: status = exportSheets(line); break;
        default: break;
        }
        std::fflush(out);
        return status;
    } catch (const FileProblem& p) {
        std::fflush(out);
        problem(p.text);
        return ExitCode::Usage;
    }
}
