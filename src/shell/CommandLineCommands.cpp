#include "shell/CommandLineCommands.h"

#include "catalogue/ListRow.h"
#include "catalogue/TechBase.h"
#include "design/DesignFigures.h"
#include "design/DesignSheet.h"
#include "design/VehicleType.h"
#include "library/KError.h"
#include "library/NumValue.h"
#include "platform/Log.h"
#include "platform/UserInterface.h"
#include "reports/ArmourPips.h"
#include "reports/CombatStats.h"
#include "reports/CostPrintout.h"
#include "reports/CostSheet.h"
#include "reports/DesignComparison.h"
#include "reports/DesignReadout.h"
#include "reports/RecordSheetBuild.h"
#include "reports/RecordSheetPages.h"
#include "shell/CommandLineText.h"
#include "shell/DesignFile.h"
#include "shell/DesignFileImport.h"
#include "shell/DesignFileJson.h"
#include "shell/ExportNames.h"
#include "shell/Interrupt.h"
#include "shell/Progress.h"
#include "shell/SheetFiles.h"
#include "vehicledb/StoredDesignCodec.h"
#include "vehicledb/VehicleFile.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QTemporaryFile>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>
#include <system_error>
#include <vector>

#include <sys/stat.h>

namespace {

using CommandLineText::escaped;

// What one run of a command writes: its results to out, its problems and notes to standard
// error. A failed write shows in the stream's error flag, which the run checks once at its end;
// the reason of the first one is kept for that check.
class Output {
public:
    // Problems and notes go to the console's log, which writes to standard error.
    Output(std::FILE* out, bool quiet, UserInterface& console)
        : m_out(out), m_quiet(quiet), m_console(console) {}

    UserInterface& console() const { return m_console; }
    bool quiet() const { return m_quiet; }

    void write(const QString& text) { writeTo(m_out, text); }
    void writeTo(std::FILE* stream, const QString& text) {
        const QByteArray bytes = text.toUtf8();
        if (std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream) !=
                static_cast<size_t>(bytes.size()) &&
            m_writeError == 0)
            m_writeError = errno;
    }

    // One line on standard error, named as usage errors are; anything from a file in it is
    // escaped.
    void problem(const QString& text) const {
        m_console.log().zConsoleMessage(QStringLiteral("kestrum"), escaped(text));
    }
    // What the user may like to know but need not: left out under --quiet.
    void note(const QString& text) const {
        if (!m_quiet) problem(text);
    }

    // Output that did not reach its place is a failure, however the command itself ended.
    int finish(int status) {
        if (std::fflush(m_out) != 0 && m_writeError == 0) m_writeError = errno;
        if (!std::ferror(m_out)) return status;
        problem(QStringLiteral("the results cannot be written to standard output (%1)")
                    .arg(QString::fromLocal8Bit(std::strerror(m_writeError != 0 ? m_writeError : EIO))));
        std::clearerr(m_out);
        return ExitCode::Usage;
    }

private:
    std::FILE* m_out;
    bool m_quiet;
    UserInterface& m_console;
    int m_writeError = 0;
};

// The note of a file read: left out under --quiet, shown as the file gives it otherwise.
std::function<void(const QString&)> rolledBackNote(const Output& out) {
    if (out.quiet()) return {};
    return
        [&out](const QString& text) { out.console().log().zConsoleMessage(QStringLiteral("kestrum"), text); };
}

QString labelOf(const DesignFile::Entry& entry) {
    return escaped(entry.label());
}

// The designs a command works on: the named ones (each name may match several, all taken and
// listed), or every design. A name that matches nothing is a usage problem of the whole run.
QList<const DesignFile::Entry*> chosen(Output& out, const DesignFile& file, const QStringList& names) {
    if (names.isEmpty()) return file.sorted(CommandLine::Sort::Type);
    QList<const DesignFile::Entry*> list;
    QStringList unknown;
    for (const QString& name : names) {
        const QList<const DesignFile::Entry*> matches = file.matching(name);
        if (matches.isEmpty()) unknown.append(name.trimmed());
        // A pattern is meant to match several; a plain name that does is worth a note.
        if (matches.size() > 1 && !DesignFile::isPattern(name)) {
            QStringList labels;
            for (const DesignFile::Entry* entry : matches)
                labels.append(entry->label());
            out.note(QStringLiteral("\"%1\" matches %2 designs: %3")
                         .arg(name.trimmed())
                         .arg(matches.size())
                         .arg(labels.join(QStringLiteral("; "))));
        }
        for (const DesignFile::Entry* entry : matches)
            if (!list.contains(entry)) list.append(entry);
    }
    if (!unknown.isEmpty())
        throw FileProblem{QStringLiteral("%1: no design named \"%2\"")
                              .arg(file.path(), unknown.join(QStringLiteral("\", \"")))};
    return list;
}

// ---- list ----------------------------------------------------------------------------------

// A design's base and type in the words of the design window, which the command line uses
// throughout; the vehicle list's short column texts stay the list's own.
QString baseWord(const DesignFile::Entry& entry) {
    const std::optional<TechBase> base = techBaseOfCode(entry.design.base);
    return base ? techBaseName(*base) : entry.baseText();
}

QString typeWord(const DesignFile::Entry& entry) {
    const std::optional<Vehicle::Type> type = Vehicle::typeOfCode(entry.design.type);
    return type ? Vehicle::typeName(*type) : entry.typeText();
}

int listDesigns(const CommandLine& line, Output& out) {
    const DesignFile file = DesignFile::read(line.file, rolledBackNote(out));
    const QList<const DesignFile::Entry*> entries = file.sorted(line.sort);
    if (entries.isEmpty()) out.note(QStringLiteral("%1: holds no designs").arg(file.path()));
    if (line.json) {
        QJsonArray array;
        for (const DesignFile::Entry* entry : entries) {
            QJsonObject object{{"name", entry->design.name},
                               {"tons", entry->design.tons},
                               {"type", typeWord(*entry)},
                               {"base", baseWord(*entry)}};
            if (const std::optional<NumValue> tons = NumValue::parse(entry->design.tons))
                object["tons"] = tons->value();
            if (!entry->fault.isEmpty()) object["fault"] = entry->fault;
            array.append(object);
        }
        out.write(QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Indented)));
        return ExitCode::Success;
    }
    // The columns of the vehicle list, counted as the terminal shows them.
    using CommandLineText::fitted;
    for (const DesignFile::Entry* entry : entries)
        out.write(fitted(escaped(entry->design.name), 50) + u' ' + fitted(escaped(entry->design.tons), 4) +
                  fitted(typeWord(*entry), 11) + escaped(baseWord(*entry)) + u'\n');
    return ExitCode::Success;
}

// ---- show ----------------------------------------------------------------------------------

using Figure = DesignReadout;

QList<int> damageByRange(const DesignSheet& sheet) {
    QList<int> damage;
    const CombatStats stats = CombatStats::zGenVhlStats(sheet);
    if (stats.graphCleared) return damage;
    for (const CombatStats::Point& point : stats.points)
        damage.append(point.damage);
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
        QStringList cells{escaped(row.name())};
        for (int column = 1; column < captions.size(); ++column)
            cells.append(escaped(row.cell(column).text));
        rows.append(cells);
    }
    QList<int> widths(captions.size(), 0);
    for (const QStringList& cells : rows)
        for (qsizetype c = 0; c < cells.size(); ++c)
            widths[c] = std::max(widths[c], CommandLineText::columns(cells.at(c)));
    QString text;
    for (const QStringList& cells : rows) {
        QString line;
        for (qsizetype c = 0; c < cells.size(); ++c)
            line += CommandLineText::fitted(cells.at(c), widths[c] + 2);
        text += line.trimmed() + u'\n';
    }
    return text;
}

QString figuresText(const QList<Figure>& figures) {
    qsizetype width = 0;
    for (const Figure& f : figures)
        width = std::max(width, f.label.size());
    QString text;
    for (const Figure& f : figures)
        text += (f.label + u':').leftJustified(width + 3) + escaped(f.text) +
                (f.unit.isEmpty() ? QString() : u' ' + f.unit) + u'\n';
    return text;
}

// Every figure a design of any type can show, under the same keys for every design: null
// where this one has no such figure (a turret's armor without a turret, a rotor on the ground).
QJsonObject figuresJson(const QList<Figure>& shown) {
    QJsonObject object;
    for (const DesignFigure& row : DesignFigures::all())
        if (row.place != DesignFigure::Place::State) object[row.key] = QJsonValue::Null;
    for (const Figure& f : shown)
        object[f.key] = jsonOf(f);
    return object;
}

int showDesign(const CommandLine& line, Output& out, const Catalogue& catalogue) {
    const DesignFile file = DesignFile::read(line.file, rolledBackNote(out));
    const QList<const DesignFile::Entry*> entries = chosen(out, file, line.names);
    int status = ExitCode::Success;
    QJsonArray array;
    bool first = true;
    for (const DesignFile::Entry* entry : entries) {
        DesignSheet sheet(catalogue, out.console());
        try {
            DesignFile::fill(sheet, *entry);
        } catch (const KError& error) {
            out.problem(QStringLiteral("%1: cannot be read: %2").arg(entry->label(), error.text()));
            status = ExitCode::CheckFailed;
            continue;
        }
        const QList<Figure> figures = DesignReadout::sheetFigures(sheet);
        const QList<Figure> reports = DesignReadout::reportFigures(sheet);
        const QList<int> damage = damageByRange(sheet);
        if (line.json) {
            // The design as a design file holds it, and beside it what the windows show of it.
            QJsonObject object = StoredDesignCodec::toJson(entry->design);
            object["figures"] = figuresJson(figures + reports);
            object["equipment"] = itemsJson(sheet);
            QJsonArray ranges;
            for (const int d : damage)
                ranges.append(d);
            object["damageByRange"] = ranges;
            array.append(object);
        } else {
            if (!first) out.write(QStringLiteral("\n"));
            first = false;
            QStringList ranges;
            for (const int d : damage)
                ranges.append(QString::number(d));
            out.write(figuresText(figures + reports +
                                  QList<Figure>{{QStringLiteral("damageByRange"),
                                                 QStringLiteral("Damage at range 1, 2, ..."),
                                                 ranges.isEmpty() ? QStringLiteral("-") : ranges.join(u' '),
                                                 {},
                                                 {}}}));
            out.write(QStringLiteral("\n"));
            out.write(itemsText(sheet));
        }
    }
    // Always an array, one entry per design matched, so the shape never depends on the data.
    if (line.json) out.write(QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Indented)));
    return status;
}

// ---- compare -------------------------------------------------------------------------------

QJsonValue jsonOf(const DesignComparison::Value& value) {
    if (!value.shown) return QJsonValue::Null;
    if (value.number) return *value.number;
    return value.text;
}

QString rightTrimmed(QString text) {
    while (!text.isEmpty() && text.back() == u' ')
        text.chop(1);
    return text;
}

// One line per row, a column per design; a row that differs begins with "*".
QString comparisonText(const DesignComparison& comparison, const QStringList& titles) {
    using CommandLineText::columns;
    using CommandLineText::fitted;
    const QList<DesignComparison::Row>& rows = comparison.rows();
    int labelWidth = 0;
    QList<int> widths;
    for (const QString& title : titles)
        widths.append(columns(escaped(title)));
    for (const DesignComparison::Row& row : rows) {
        labelWidth = std::max(labelWidth, columns(escaped(row.label)));
        for (qsizetype d = 0; d < row.values.size(); ++d)
            widths[d] =
                std::max(widths[d], columns(escaped(DesignComparison::shownText(row, row.values.at(d)))));
    }
    const QString marker = QStringLiteral("* ");
    QString header = fitted(QString(), static_cast<int>(marker.size()) + labelWidth + 2);
    for (qsizetype d = 0; d < titles.size(); ++d)
        header += fitted(escaped(titles.at(d)), widths.at(d) + 2);
    QString text = rightTrimmed(header) + u'\n';
    std::optional<DesignComparison::Section> section;
    for (const DesignComparison::Row& row : rows) {
        if (row.section != section) {
            if (section) text += u'\n';
            section = row.section;
            text += DesignComparison::sectionTitle(row.section) + u'\n';
        }
        QString line =
            (row.differs ? marker : QStringLiteral("  ")) + fitted(escaped(row.label), labelWidth + 2);
        for (qsizetype d = 0; d < row.values.size(); ++d)
            line += fitted(escaped(DesignComparison::shownText(row, row.values.at(d))), widths.at(d) + 2);
        text += rightTrimmed(line) + u'\n';
    }
    return text;
}

QJsonObject comparisonJson(const DesignComparison& comparison,
                           const QList<const DesignFile::Entry*>& entries) {
    QJsonArray designs;
    for (const DesignFile::Entry* entry : entries) {
        QJsonObject design{{"name", entry->design.name},
                           {"tons", entry->design.tons},
                           {"base", baseWord(*entry)},
                           {"label", entry->label()}};
        if (const std::optional<NumValue> tons = NumValue::parse(entry->design.tons))
            design["tons"] = tons->value();
        designs.append(design);
    }
    QJsonArray rows;
    for (const DesignComparison::Row& row : comparison.rows()) {
        QJsonArray values;
        for (const DesignComparison::Value& value : row.values)
            values.append(jsonOf(value));
        rows.append(QJsonObject{{"section", DesignComparison::sectionKey(row.section)},
                                {"key", row.key},
                                {"label", row.label},
                                {"unit", row.unit},
                                {"values", values},
                                {"differs", row.differs}});
    }
    return QJsonObject{{"designs", designs}, {"rows", rows}};
}

int compareDesigns(const CommandLine& line, Output& out, const Catalogue& catalogue) {
    const DesignFile file = DesignFile::read(line.file, rolledBackNote(out));
    const QList<const DesignFile::Entry*> entries = chosen(out, file, line.names);
    if (entries.size() < 2)
        throw FileProblem{QStringLiteral("%1: compare needs two or more designs; the names given match "
                                         "only %2")
                              .arg(file.path(), labelOf(*entries.first()))};
    int status = ExitCode::Success;
    std::vector<std::unique_ptr<DesignSheet>> sheets;
    QList<const DesignSheet*> compared;
    QList<const DesignFile::Entry*> shown;
    QStringList titles;
    for (const DesignFile::Entry* entry : entries) {
        auto sheet = std::make_unique<DesignSheet>(catalogue, out.console());
        try {
            DesignFile::fill(*sheet, *entry);
        } catch (const KError& error) {
            out.problem(QStringLiteral("%1: cannot be read: %2").arg(entry->label(), error.text()));
            status = ExitCode::CheckFailed;
            continue;
        }
        compared.append(sheet.get());
        sheets.push_back(std::move(sheet));
        shown.append(entry);
        titles.append(entry->label());
    }
    if (compared.size() < 2) {
        out.problem(QStringLiteral("%1: fewer than two of the designs can be read; nothing to compare")
                        .arg(file.path()));
        return ExitCode::CheckFailed;
    }
    const DesignComparison comparison(compared);
    if (line.json)
        out.write(QString::fromUtf8(
            QJsonDocument(comparisonJson(comparison, shown)).toJson(QJsonDocument::Indented)));
    else
        out.write(comparisonText(comparison, titles));
    return status;
}

// ---- check ---------------------------------------------------------------------------------

// The user interface of the designs a command fills: it passes everything on to the console,
// except while it records (Recording), when it collects what the rules tell the user about the
// design instead of showing it.
class Recorder final : public UserInterface {
public:
    explicit Recorder(UserInterface& outer) : m_outer(outer) {}

    MsgAnswer messageBox(const QString& text, const QString& title, MsgIcon icon,
                         MsgButtons buttons) override {
        if (!m_recording) return m_outer.messageBox(text, title, icon, buttons);
        QString body = text;
        body.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        messages.append(title.isEmpty() ? body.trimmed() : title + QStringLiteral(": ") + body.trimmed());
        texts.append(text);
        return buttons == MsgButtons::Ok ? MsgAnswer::Ok : MsgAnswer::No;
    }
    int askChoice(const QString& text, const QString& title, MsgIcon icon,
                  const QStringList& buttons) override {
        return m_outer.askChoice(text, title, icon, buttons);
    }
    void showFileDialog(FileDialogKind kind, FileDialogState& state) override {
        m_outer.showFileDialog(kind, state);
    }
    QString askLocation(const QString& item, const QStringList& locations) override {
        return m_outer.askLocation(item, locations);
    }
    QString askAmount(const QString& caption, const QString& description,
                      const std::optional<QString>& kept) override {
        return m_outer.askAmount(caption, description, kept);
    }
    QString chooseVehicle() override { return QString(); }
    QStringList chooseVehicles() override { return QStringList(); }
    void setStatusText(const QString&) override {}
    void setPointer(Pointer) override {}
    Log& log() override { return m_outer.log(); }

    QStringList messages; // "Title: text", on one line
    QStringList texts;    // the texts as the rules gave them

private:
    friend class Recording;
    UserInterface& m_outer;
    bool m_recording = false;
};

// The messages of the rules are collected, from the start of the scope to its end.
class Recording {
public:
    explicit Recording(Recorder& recorder) : m_recorder(recorder) {
        m_recorder.messages.clear();
        m_recorder.texts.clear();
        m_recorder.m_recording = true;
    }
    ~Recording() { m_recorder.m_recording = false; }
    Recording(const Recording&) = delete;
    Recording& operator=(const Recording&) = delete;

private:
    Recorder& m_recorder;
};

// What is wrong with one filled design; empty when it passes.
QStringList faultsOf(DesignSheet& sheet, Recorder& recorder, const DesignFile::Entry& entry) {
    QStringList faults;
    for (const QString& name : DesignFile::droppedItems(sheet, entry))
        faults.append(QStringLiteral("the stored item \"%1\" is not in the weapon data").arg(name));
    const int items = sheet.zGetItemCount();
    if (items > sheet.wMaxItems())
        faults.append(QStringLiteral("too many items: %1, at most %2").arg(items).arg(sheet.wMaxItems()));

    const Recording recording(recorder);
    if (!sheet.zValidateVhl()) faults.append(recorder.messages);
    return faults;
}

int checkDesigns(const CommandLine& line, Output& out, const Catalogue& catalogue) {
    const DesignFile file = DesignFile::read(line.file, rolledBackNote(out));
    const QList<const DesignFile::Entry*> entries = chosen(out, file, line.names);
    int failed = 0;
    for (const DesignFile::Entry* entry : entries) {
        QStringList faults;
        Recorder recorder(out.console());
        DesignSheet sheet(catalogue, recorder);
        try {
            DesignFile::fill(sheet, *entry);
            faults = faultsOf(sheet, recorder, *entry);
        } catch (const KError& error) {
            faults.append(QStringLiteral("cannot be read: ") + error.text());
        }
        if (faults.isEmpty()) continue;
        ++failed;
        out.write(labelOf(*entry) + QStringLiteral(":\n"));
        for (const QString& fault : faults)
            out.write(QStringLiteral("  ") + escaped(fault) + u'\n');
    }
    out.write(QStringLiteral("%1 of %2 designs passed.\n").arg(entries.size() - failed).arg(entries.size()));
    return failed > 0 ? ExitCode::CheckFailed : ExitCode::Success;
}

// ---- export --------------------------------------------------------------------------------

// The notes that make a sheet differ from the design: armour beyond what the sheet has room for.
bool changesTheSheet(const QString& text) {
    using G = ArmourPips::Ground;
    using V = ArmourPips::Vtol;
    for (const G location : {G::Front, G::Right, G::Left, G::Rear, G::Turret})
        if (text == ArmourPips::groundLimit(location).message) return true;
    for (const V location : {V::Front, V::Sides, V::Rear, V::Rotor})
        if (text == ArmourPips::vtolLimit(location).message) return true;
    return false;
}

// The pages of one design's sheet; empty, after saying why, when it has none.
QList<PrintPage> sheetPages(Output& out, DesignSheet& sheet, Recorder& recorder,
                            const DesignFile::Entry& entry, CommandLine::Sheet kind) {
    // A sheet without some of the stored items would pass for the design: it gets none.
    const QStringList dropped = DesignFile::droppedItems(sheet, entry);
    for (const QString& name : dropped)
        out.problem(
            QStringLiteral("%1: the stored item \"%2\" is not in the weapon data").arg(entry.label(), name));
    if (!dropped.isEmpty()) return {};
    if (kind == CommandLine::Sheet::Record) {
        // The rules' notes on a valid design (the tonnage gift) would bury the real problems of
        // a long run: they are shown only when the design gets no sheet. Notes on what the
        // sheet leaves out are shown always.
        std::optional<RecordSheet> record;
        {
            const Recording recording(recorder);
            record = zBuildRecordSheet(sheet);
        }
        for (qsizetype i = 0; i < recorder.messages.size(); ++i)
            if (!record || changesTheSheet(recorder.texts.at(i)))
                out.problem(QStringLiteral("%1: %2").arg(entry.label(), recorder.messages.at(i)));
        if (!record) return {};
        return RecordSheetPages::pages(*record);
    }
    return CostPrintout::pages(CostSheet::zGenVhlCost(sheet));
}

[[noreturn]] void refuse(const QString& path, const QString& why) {
    throw FileProblem{QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), why)};
}

void makeFolder(const QString& folder) {
    const QFileInfo info(folder);
    if (info.exists() && !info.isDir()) refuse(folder, QStringLiteral("not a folder"));
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(folder.toStdU16String()), error);
    if (error)
        refuse(folder,
               QStringLiteral("the folder cannot be made (%1)").arg(QString::fromLocal8Bit(error.message())));
    // Finding out now, before any sheet is drawn, that nothing can be written there.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".kestrum-XXXXXX")));
    if (!probe.open()) refuse(folder, QStringLiteral("cannot be written (%1)").arg(probe.errorString()));
}

struct FileIdentity {
    dev_t device;
    ino_t inode;
    bool operator==(const FileIdentity&) const = default;
};

std::optional<FileIdentity> identityOf(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return std::nullopt;
    return FileIdentity{st.st_dev, st.st_ino};
}

// The files an export must leave alone whatever it is told: the vehicle database it reads and
// the program's weapon data. An output file that exists must be a sheet of the chosen format,
// and is never written through a symbolic link, which would replace the file it points to.
class OutputGuard {
public:
    OutputGuard(const QString& input, CommandLine::Format format, const QString& programFolder)
        : m_format(format) {
        if (const std::optional<FileIdentity> id = identityOf(input)) m_input = *id;
        const QDir folder(programFolder);
        for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System))
            if (name.compare(QLatin1String("WeapData.Bin"), Qt::CaseInsensitive) == 0)
                if (const std::optional<FileIdentity> id = identityOf(folder.filePath(name)))
                    m_weaponData.append(*id);
    }

    // Throws FileProblem when path may not be written.
    void check(const QString& path) const {
        struct stat st {};
        if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return; // a new file
        if (S_ISLNK(st.st_mode))
            refuse(path, QStringLiteral("is a symbolic link; export does not write through one"));
        const FileIdentity id{st.st_dev, st.st_ino};
        if (m_input && id == *m_input) refuse(path, QStringLiteral("is the vehicle database being read"));
        if (m_weaponData.contains(id)) refuse(path, QStringLiteral("is the program's weapon data file"));
        if (!S_ISREG(st.st_mode)) refuse(path, QStringLiteral("is not a file"));
        QFile file(path);
        const QByteArray pdf("%PDF-");
        const QByteArray png("\x89PNG\r\n\x1a\n", 8);
        const QByteArray& signature = m_format == CommandLine::Format::Pdf ? pdf : png;
        if (!file.open(QIODevice::ReadOnly))
            refuse(path, QStringLiteral("cannot be read (%1)").arg(file.errorString()));
        if (m_format == CommandLine::Format::Json) {
            const QByteArray start = file.read(256).trimmed();
            if (!start.startsWith('{') || !start.contains("\"program\": \"Vehicle Kestrum\""))
                refuse(path, QStringLiteral(
                                 "exists and is not a design file; export writes over design files only"));
            return;
        }
        if (file.read(signature.size()) != signature)
            refuse(path,
                   m_format == CommandLine::Format::Pdf
                       ? QStringLiteral("exists and is not a PDF file; export writes over sheets only")
                       : QStringLiteral("exists and is not a PNG image; export writes over sheets only"));
    }

private:
    CommandLine::Format m_format;
    std::optional<FileIdentity> m_input;
    QList<FileIdentity> m_weaponData;
};

// The file names of a folder export, each checked before it is written. The names of whole
// documents and of first pages are all checked before anything is drawn, so that a refused
// name leaves the folder as it was.
class OutputNames {
public:
    OutputNames(const QDir& folder, const OutputGuard& guard, CommandLine::Format format)
        : m_folder(folder), m_guard(guard),
          m_extension(format == CommandLine::Format::Pdf ? QStringLiteral("pdf") : QStringLiteral("png")) {}

    void checkAhead(const QList<const DesignFile::Entry*>& entries) const {
        ExportNames names;
        const int page = m_extension == QLatin1String("png") ? 1 : 0;
        for (const DesignFile::Entry* entry : entries)
            m_guard.check(m_folder.filePath(
                names.take(entry->design.name, entry->design.tons, entry->baseText(), m_extension, page)));
    }

    QString take(const DesignFile::Entry& entry, int page = 0) {
        const QString path = m_folder.filePath(
            m_names.take(entry.design.name, entry.design.tons, entry.baseText(), m_extension, page));
        m_guard.check(path);
        return path;
    }

private:
    QDir m_folder;
    const OutputGuard& m_guard;
    QString m_extension;
    ExportNames m_names;
};

// The chosen designs as one design file; a design whose row failed its checks is left out and
// named. The file is complete before it takes its place.
int exportDesignFile(const CommandLine& line, Output& out, const QList<const DesignFile::Entry*>& entries,
                     const OutputGuard& guard) {
    std::unique_ptr<QIODevice> device;
    if (line.toStandardOutput()) {
        device = std::make_unique<QBuffer>();
    } else {
        guard.check(line.out);
        device = std::make_unique<QSaveFile>(line.out);
    }
    if (!device->open(QIODevice::WriteOnly))
        refuse(line.out, QStringLiteral("cannot be written (%1)").arg(device->errorString()));
    DesignFileJson::Writer writer(*device);
    int failed = 0;
    for (const DesignFile::Entry* entry : entries) {
        if (Interrupt::requested()) return Interrupt::exitStatus(); // the file goes unwritten
        if (!entry->fault.isEmpty()) {
            out.problem(QStringLiteral("%1: cannot be read: %2").arg(entry->label(), entry->fault));
            out.problem(QStringLiteral("%1: skipped").arg(entry->label()));
            ++failed;
            continue;
        }
        writer.add(entry->design);
    }
    writer.finish();
    if (auto* file = dynamic_cast<QSaveFile*>(device.get())) {
        if (!file->commit())
            refuse(line.out, QStringLiteral("cannot be written (%1)").arg(file->errorString()));
    } else {
        const QByteArray& bytes = static_cast<QBuffer*>(device.get())->data();
        out.writeTo(stdout, QString::fromUtf8(bytes));
    }
    return failed > 0 ? ExitCode::CheckFailed : ExitCode::Success;
}

int exportSheets(const CommandLine& line, Output& out, const Catalogue& catalogue,
                 const QString& programFolder) {
    const DesignFile file = DesignFile::read(line.file, rolledBackNote(out));
    const QList<const DesignFile::Entry*> entries = chosen(out, file, line.all ? QStringList() : line.names);
    // Nothing to export is not success: a script must not take an empty run for a done one.
    if (entries.isEmpty()) {
        out.problem(QStringLiteral("%1: holds no designs; nothing to export").arg(file.path()));
        return ExitCode::CheckFailed;
    }
    const OutputGuard guard(line.file, line.format, programFolder);
    if (line.format == CommandLine::Format::Json) return exportDesignFile(line, out, entries, guard);
    const QPageSize paper = SheetFiles::paper(line.paper);
    if (line.toStandardOutput())
        ; // nothing on disk to guard
    else if (line.oneFile)
        guard.check(line.out);
    else
        makeFolder(line.out);
    OutputNames names(QDir(line.out), guard, line.format);
    if (!line.oneFile) names.checkAhead(entries);

    std::unique_ptr<SheetFiles::PdfDocument> document;
    if (line.oneFile) {
        // A PDF's title is the design's name; a document of several is named after its file.
        const QString title = entries.size() == 1       ? entries.first()->design.name.trimmed()
                              : line.toStandardOutput() ? QStringLiteral("Designs")
                                                        : QFileInfo(line.out).completeBaseName();
        document = std::make_unique<SheetFiles::PdfDocument>(line.out, title, paper);
    }

    Progress progress(entries.size(), stderr, !line.quiet && Progress::isTerminal(stderr), line.quiet);
    int failed = 0;
    int exported = 0;
    for (const DesignFile::Entry* entry : entries) {
        if (Interrupt::requested()) break;
        QList<PrintPage> pages;
        {
            Recorder recorder(out.console());
            DesignSheet sheet(catalogue, recorder);
            try {
                DesignFile::fill(sheet, *entry);
                pages = sheetPages(out, sheet, recorder, *entry, line.sheet);
            } catch (const KError& error) {
                out.problem(QStringLiteral("%1: cannot be read: %2").arg(entry->label(), error.text()));
            }
        }
        if (pages.isEmpty()) {
            out.problem(QStringLiteral("%1: skipped").arg(entry->label()));
            ++failed;
            progress.step();
            continue;
        }
        if (document) {
            for (const PrintPage& page : std::as_const(pages))
                document->addPage(page);
        } else if (line.format == CommandLine::Format::Pdf) {
            SheetFiles::PdfDocument one(names.take(*entry), entry->design.name.trimmed(), paper);
            for (const PrintPage& page : std::as_const(pages)) {
                if (Interrupt::requested()) break;
                one.addPage(page);
            }
            if (Interrupt::requested()) break; // the unfinished file goes with `one`
            one.commit();
        } else {
            for (qsizetype p = 0; p < pages.size() && !Interrupt::requested(); ++p)
                SheetFiles::writePng(names.take(*entry, static_cast<int>(p + 1)), pages.at(p), paper);
        }
        ++exported;
        progress.step();
    }
    if (Interrupt::requested()) {
        progress.finish();
        document.reset();
        out.problem(QStringLiteral("Stopped: %1 of %2 designs were exported%3.")
                        .arg(exported)
                        .arg(entries.size())
                        .arg(line.oneFile ? QStringLiteral(", and no file was written") : QString()));
        return Interrupt::exitStatus();
    }
    if (document) document->commit();
    progress.finish();
    return failed > 0 ? ExitCode::CheckFailed : ExitCode::Success;
}

// ---- import --------------------------------------------------------------------------------

int importDesigns(const CommandLine& line, Output& out, const Catalogue& catalogue) {
    // The file is read and checked whole before the database is opened for writing.
    const QList<StoredDesign> designs = DesignFileJson::read(line.designFile, catalogue);
    if (designs.isEmpty()) {
        out.note(QStringLiteral("%1: holds no designs; nothing was imported").arg(line.designFile));
        return ExitCode::Success;
    }
    Database db;
    try {
        db = VehicleFile::open(line.file);
    } catch (const KError& error) {
        throw FileProblem{QStringLiteral("%1: cannot be opened (%2)").arg(line.file, error.text())};
    }
    using DesignFileImport::Clash;
    const DesignFileImport::Counts counts = DesignFileImport::store(
        db, designs, [&line](const StoredDesign&) { return line.replace ? Clash::Replace : Clash::Refuse; });
    db.close();
    const int imported = counts.added + counts.replaced;
    out.note(QStringLiteral("%1: %2 imported, %3 of them replacing stored ones")
                 .arg(line.file, DesignFileImport::designCount(imported))
                 .arg(counts.replaced));
    return ExitCode::Success;
}

} // namespace

int CommandLineCommands::run(const CommandLine& line, std::FILE* out, const Catalogue& catalogue,
                             UserInterface& console, const QString& programFolder) {
    int status = ExitCode::Usage;
    Output output(out, line.quiet, console);
    try {
        switch (line.command) {
        case CommandLine::Command::List:
            status = listDesigns(line, output);
            break;
        case CommandLine::Command::Show:
            status = showDesign(line, output, catalogue);
            break;
        case CommandLine::Command::Check:
            status = checkDesigns(line, output, catalogue);
            break;
        case CommandLine::Command::Compare:
            status = compareDesigns(line, output, catalogue);
            break;
        case CommandLine::Command::Export:
            status = exportSheets(line, output, catalogue, programFolder);
            break;
        case CommandLine::Command::Import:
            status = importDesigns(line, output, catalogue);
            break;
        default:
            status = ExitCode::Success;
            break;
        }
    } catch (const FileProblem& p) {
        output.problem(p.text);
        status = ExitCode::Usage;
    } catch (const KError& error) {
        output.problem(error.text());
        status = ExitCode::Usage;
    } catch (const std::bad_alloc&) {
        output.problem(QStringLiteral("%1: there is not enough memory for it").arg(line.file));
        status = ExitCode::Usage;
    } catch (const std::exception& error) {
        output.problem(QStringLiteral("%1: %2").arg(line.file, QString::fromLocal8Bit(error.what())));
        status = ExitCode::Usage;
    } catch (...) {
        output.problem(QStringLiteral("%1: the command failed for a reason it cannot name").arg(line.file));
        status = ExitCode::Usage;
    }
    return output.finish(status);
}
