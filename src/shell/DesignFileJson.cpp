/*
 * Reads and writes design files: a JSON object holding a program name, a format number and a list
 * of designs. Reading streams through Scanner, which cuts out each value's raw text under a byte
 * limit before Qt parses it. designObject collects one design's members, and checkedDesign decodes
 * it and fills a design sheet through a silent user interface to find items the catalogue lacks.
 * Each failure becomes a FileProblem headed by the file name and, inside the list, the design's
 * number and name. Writer emits the same layout piece by piece.
 */
#include "shell/DesignFileJson.h"

#include "design/DesignSheet.h"
#include "library/KError.h"
#include "library/NumValue.h"
#include "platform/UserInterface.h"
#include "shell/DesignFile.h"
#include "vehicledb/StoredDesignCodec.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstring>

namespace DesignFileJson {

namespace {

// The most JSON text one value of a design may take. The longest list a design stores, every
// character written as an escape, stays well within it; a key or a header value far less.
constexpr qsizetype kMaxValueBytes = 256 * 1024;
// Used for keys and for the program and format values.
constexpr qsizetype kMaxKeyBytes = 256;
// Bytes asked of the device at each refill; one value may span several refills.
constexpr qsizetype kChunkBytes = 64 * 1024;

// Where in the file a failure is: the design's number (from 1) and, when read, its name.
struct Place {
    int design = 0;
    QString name;
    QString text() const {
        // Outside the designs list there is no prefix. Example: design 3 named "Hunter" gives
        // `design 3 ("Hunter"): `, and a name longer than 50 characters is cut to 50.
        if (design == 0) return QString();
        QString where = QStringLiteral("design %1").arg(design);
        if (!name.isEmpty()) where += QStringLiteral(" (\"%1\")").arg(name.left(50));
        return where + QStringLiteral(": ");
    }
};

// The file's bytes, read a chunk at a time: the scanner keeps one chunk and the value it is
// taking apart, never the file.
class Scanner {
public:
    Scanner(QIODevice& in, const QString& shownName) : m_in(in), m_shownName(shownName) {}

    [[noreturn]] void fail(const QString& why) const {
        throw FileProblem{QStringLiteral("%1: %2%3").arg(m_shownName, place.text(), why)};
    }

    int peek() {
        // Refills only when every byte of the chunk has been taken; -1 means the device gave
        // nothing more.
        if (m_pos >= m_buffer.size()) {
            m_buffer = m_in.read(kChunkBytes);
            m_pos = 0;
            if (m_buffer.isEmpty()) return -1;
        }
        // The cast keeps bytes of 0x80 and above positive, so they are never confused with the -1
        // that marks the end.
        return static_cast<unsigned char>(m_buffer.at(m_pos));
    }
    int get() {
        const int c = peek();
        if (c >= 0) ++m_pos;
        return c;
    }
    void skipSpace() {
        for (int c = peek(); c == ' ' || c == '\t' || c == '\n' || c == '\r'; c = peek())
            ++m_pos;
    }
    void skipByteOrderMark() {
        // Only a first byte of 0xEF starts the check; after it, all three mark bytes must follow
        // or the file is refused.
        if (peek() != 0xEF) return;
        for (const int expected : {0xEF, 0xBB, 0xBF})
            if (get() != expected) fail(QStringLiteral("is not a design file: it is not UTF-8 JSON"));
    }
    // The next character outside blanks, taken when it is one of wanted.
    char expect(const char* wanted, const QString& what) {
        skipSpace();
        const int c = get();
        if (c < 0 || !std::strchr(wanted, c))
            fail(c < 0 ? QStringLiteral("the file ends where %1 belongs").arg(what)
                       : QStringLiteral("holds '%1' where %2 belongs").arg(QChar(c), what));
        return static_cast<char>(c);
    }

    // The JSON text of the next value, at most limit bytes; what names it when it is longer.
    QByteArray takeValue(qsizetype limit, const QString& what) {
        // The value ends at the quote that closes a top-level string, or at the bracket that
        // brings depth back to zero. A number or word ends before the first comma, closing bracket
        // or blank. Brackets inside strings do not count, and a backslash protects the next
        // character, so "a\"]" stays one string.
        skipSpace();
        QByteArray raw;
        int depth = 0;
        bool inString = false;
        bool escaped = false;
        const auto add = [&](int c) {
            // The check comes before each append, so exactly limit bytes pass and the next one
            // fails: a 256-byte key passes, and a 257th byte is refused.
            if (raw.size() >= limit)
                fail(QStringLiteral("%1 is longer than any design holds (more than %2 bytes)")
                         .arg(what)
                         .arg(limit));
            raw.append(static_cast<char>(c));
        };
        for (;;) {
            const int c = peek();
            if (c < 0) {
                // A number or word may end the file; a string, object or list still open there may
                // not.
                if (depth == 0 && !inString && !raw.isEmpty()) return raw;
                fail(QStringLiteral("the file ends inside %1").arg(what));
            }
            if (inString) {
                add(get());
                if (escaped)
                    escaped = false;
                else if (c == '\\')
                    escaped = true;
                else if (c == '"') {
                    inString = false;
                    if (depth == 0) return raw;
                }
                continue;
            }
            if (depth == 0 && !raw.isEmpty() &&
                (c == ',' || c == '}' || c == ']' || c == ' ' || c == '\n' || c == '\r' || c == '\t'))
                return raw; // the end of a number or a word
            add(get());
            if (c == '"') {
                inString = true;
            } else if (c == '{' || c == '[') {
                ++depth;
            } else if (c == '}' || c == ']') {
                // A closing bracket with nothing open, as in "x": }, is refused.
                if (--depth < 0) fail(QStringLiteral("holds '%1' where %2 belongs").arg(QChar(c), what));
                if (depth == 0) return raw;
            }
        }
    }

    QJsonValue parse(const QByteArray& raw, const QString& what) const {
        QJsonParseError error{};
        // The brackets turn any single value, including a bare string or number, into a whole
        // document that QJsonDocument accepts; the size check refuses anything but exactly one
        // value inside them.
        const QJsonDocument doc = QJsonDocument::fromJson('[' + raw + ']', &error);
        if (error.error != QJsonParseError::NoError || !doc.isArray() || doc.array().size() != 1)
            fail(QStringLiteral("%1 is not JSON (%2)").arg(what, error.errorString()));
        return doc.array().first();
    }

    QString key(const QString& what) {
        // A key is cut out as any value would be, under the small limit, and must then be a
        // string.
        const QJsonValue value = parse(takeValue(kMaxKeyBytes, what), what);
        if (!value.isString()) fail(QStringLiteral("holds %1 where a key in quotes belongs").arg(what));
        return value.toString();
    }

    bool atEnd() {
        skipSpace();
        return peek() < 0;
    }

    Place place;

private:
    QIODevice& m_in;
    QString m_shownName;
    QByteArray m_buffer;
    qsizetype m_pos = 0;
};

// One design, member by member, each bounded before it is parsed.
QJsonObject designObject(Scanner& in) {
    in.expect("{", QStringLiteral("a design in braces"));
    QJsonObject object;
    in.skipSpace();
    // An empty design object is returned as it is; its fields are judged by the checks that
    // follow.
    if (in.peek() == '}') {
        in.get();
        return object;
    }
    for (;;) {
        const QString key = in.key(QStringLiteral("a field's name"));
        // A repeated field is refused here, because QJsonObject would silently keep only one of
        // the values.
        if (object.contains(key))
            in.fail(QStringLiteral("the field \"%1\" is given twice").arg(key.left(40)));
        in.expect(":", QStringLiteral("':' after \"%1\"").arg(key.left(40)));
        const QString what = QStringLiteral("the field \"%1\"").arg(key.left(40));
        object.insert(key, in.parse(in.takeValue(kMaxValueBytes, what), what));
        // From here on, a failure in a later field names the design.
        if (key == QLatin1String("name") && object.value(key).isString())
            in.place.name = object.value(key).toString();
        if (in.expect(",}", QStringLiteral("',' or '}' after a field")) == '}') return object;
    }
}

// A design filled only to be checked asks and tells nobody: what the filling finds out is the
// check's own result (the items the catalogue lacks), so every question takes its safe answer,
// as a run without windows gives it.
class CheckOnly final : public UserInterface {
public:
    // Answers as ConsoleUserInterface does: Ok where only Ok is offered, No otherwise, and nothing
    // waits.
    MsgAnswer messageBox(const QString&, const QString&, MsgIcon, MsgButtons buttons) override {
        return buttons == MsgButtons::Ok ? MsgAnswer::Ok : MsgAnswer::No;
    }
    void showFileDialog(FileDialogKind, FileDialogState&) override {}
    QString askLocation(const QString&, const QStringList&) override { return QStringLiteral("NONE"); }
    QString askAmount(const QString&, const QString&, const std::optional<QString>&) override { return {}; }
    QString chooseVehicle() override { return {}; }
    QStringList chooseVehicles() override { return {}; }
    void setStatusText(const QString&) override {}
    void setPointer(Pointer) override {}
};

// The design as a design window would hold it: the checks of a stored row, then the filling,
// which finds what the catalogue lacks.
StoredDesign checkedDesign(Scanner& in, const QJsonObject& object, const Catalogue& catalogue) {
    StoredDesign design;
    try {
        design = StoredDesignCodec::fromJson(object);
        // The entry carries no fault, so fill goes on to the sheet; a KError from decoding or
        // filling becomes a failure at this design's place.
        DesignFile::Entry entry{design, {}};
        CheckOnly checking;
        DesignSheet sheet(catalogue, checking);
        DesignFile::fill(sheet, entry);
        const QStringList dropped = DesignFile::droppedItems(sheet, entry);
        // Only the first dropped item is named, cut to 60 characters.
        if (!dropped.isEmpty())
            in.fail(
                QStringLiteral("the item \"%1\" is not in the weapon data").arg(dropped.first().left(60)));
    } catch (const KError& error) {
        in.fail(error.text());
    }
    return design;
}

} // namespace

QString programName() {
    return QStringLiteral("Vehicle Kestrum");
}

Writer::Writer(QIODevice& out) : m_out(out) {
    put(QStringLiteral("{\n    \"program\": \"%1\",\n    \"format\": %2,\n    \"designs\": [")
            .arg(programName())
            .arg(kFormat)
            .toUtf8());
}

void Writer::put(const QByteArray& bytes) {
    // The loop is needed because write may take fewer bytes than offered; a zero or negative count
    // ends with FileProblem.
    for (qint64 done = 0; done < bytes.size();) {
        const qint64 written = m_out.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0)
            throw FileProblem{QStringLiteral("cannot be written (%1)").arg(m_out.errorString())};
        done += written;
    }
}

void Writer::add(const StoredDesign& design) {
    QByteArray text = QJsonDocument(StoredDesignCodec::toJson(design)).toJson(QJsonDocument::Indented);
    // Without the break, the separators written by add and finish alone decide the layout.
    text.chop(1); // the document's last line break
    // Each line of the design is pushed 8 spaces in, under the "designs" list.
    text.replace('\n', "\n        ");
    // Every design but the first is preceded by a comma.
    put((m_count++ == 0 ? QByteArray("\n        ") : QByteArray(",\n        ")) + text);
}

void Writer::finish() {
    // With no designs the list closes on its own line, giving "designs": []; otherwise the closing
    // bracket gets a line of its own.
    put(m_count == 0 ? QByteArray("]\n}\n") : QByteArray("\n    ]\n}\n"));
}

QList<StoredDesign> read(const QString& path, const Catalogue& catalogue) {
    QFile file(path);
    const QString shown = QDir::toNativeSeparators(path);
    if (!file.exists()) throw FileProblem{QStringLiteral("%1: no such file").arg(shown)};
    if (!file.open(QIODevice::ReadOnly))
        throw FileProblem{QStringLiteral("%1: cannot be read (%2)").arg(shown, file.errorString())};
    return read(file, shown, catalogue);
}

QList<StoredDesign> read(QIODevice& device, const QString& shownName, const Catalogue& catalogue,
                         const ExtraKey* extra) {
    Scanner in(device, shownName);
    in.skipByteOrderMark();
    in.skipSpace();
    // The top level must be an object; a bare list or value is refused here.
    if (in.peek() != '{') in.fail(QStringLiteral("is not a design file: a design file is a JSON object"));
    in.get();
    QList<StoredDesign> designs;
    bool program = false, format = false, list = false, extraSeen = false;
    in.skipSpace();
    if (in.peek() == '}') in.fail(QStringLiteral("is not a design file: it holds no \"program\""));
    for (;;) {
        const QString key = in.key(QStringLiteral("a key"));
        in.expect(":", QStringLiteral("':' after \"%1\"").arg(key.left(40)));
        // Each key is handled only on its first appearance; a repeat falls through to the last
        // branch, which reports it as given twice.
        if (key == QLatin1String("designs") && !list) {
            list = true;
            in.expect("[", QStringLiteral("the list of designs"));
            in.skipSpace();
            if (in.peek() == ']') {
                in.get();
            } else {
                for (;;) {
                    // Designs are numbered from 1 for messages, and the place is cleared after
                    // each one, so errors between designs name no design.
                    in.place = Place{static_cast<int>(designs.size()) + 1, {}};
                    const QJsonObject object = designObject(in);
                    designs.append(checkedDesign(in, object, catalogue));
                    in.place = Place{};
                    if (in.expect(",]", QStringLiteral("',' or ']' after a design")) == ']') break;
                }
            }
        } else if (key == QLatin1String("program") && !program) {
            program = true;
            const QJsonValue value = in.parse(in.takeValue(kMaxKeyBytes, QStringLiteral("\"program\"")),
                                              QStringLiteral("\"program\""));
            // A value that is not a string converts to an empty text, which fails this comparison
            // too.
            if (value.toString() != programName())
                in.fail(QStringLiteral("is not a design file of %1: its \"program\" is not \"%1\"")
                            .arg(programName()));
        } else if (key == QLatin1String("format") && !format) {
            format = true;
            const QJsonValue value = in.parse(in.takeValue(kMaxKeyBytes, QStringLiteral("\"format\"")),
                                              QStringLiteral("\"format\""));
            // The format must be a JSON number equal to kFormat; any other kind of value shows as
            // "?" in the message.
            if (!value.isDouble() || value.toDouble() != kFormat)
                in.fail(
                    QStringLiteral("is a design file of format %1; this program reads format %2")
                        .arg(value.isDouble() ? NumValue(value.toDouble()).text() : QStringLiteral("\"?\""))
                        .arg(kFormat));
        } else if (extra && key == extra->key && !extraSeen) {
            extraSeen = true;
            const QString what = QStringLiteral("\"%1\"").arg(extra->key);
            const QJsonValue value = in.parse(in.takeValue(kMaxValueBytes, what), what);
            try {
                // extra->take may refuse the value with a KError, which becomes a failure naming
                // the file.
                extra->take(value);
            } catch (const KError& error) {
                in.fail(error.text());
            }
        } else {
            const bool twice =
                (key == QLatin1String("designs") && list) || (key == QLatin1String("program") && program) ||
                (key == QLatin1String("format") && format) || (extra && key == extra->key && extraSeen);
            in.fail(QStringLiteral("is not a design file: \"%1\" is %2")
                        .arg(key.left(40),
                             twice ? QStringLiteral("given twice") : QStringLiteral("not one of its keys")));
        }
        if (in.expect(",}", QStringLiteral("',' or '}'")) == '}') break;
    }
    if (!in.atEnd()) in.fail(QStringLiteral("holds more after the end of the design file"));
    // Missing keys are reported only after the whole object has been read, so every design in the
    // list has already been checked by then. They are named in the order program, format, designs,
    // extra.
    if (!program) in.fail(QStringLiteral("is not a design file: it holds no \"program\""));
    if (!format) in.fail(QStringLiteral("is not a design file: it holds no \"format\""));
    if (!list) in.fail(QStringLiteral("is not a design file: it holds no \"designs\""));
    if (extra && !extraSeen) in.fail(QStringLiteral("holds no \"%1\"").arg(extra->key));
    return designs;
}

} // namespace DesignFileJson
