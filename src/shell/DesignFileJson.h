#pragma once

#include "vehicledb/StoredDesign.h"

#include <QIODevice>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <functional>

// Design files: designs as small UTF-8 JSON documents that people post and mail to each other.
// A file is {"program": "Vehicle Kestrum", "format": 1, "designs": [...]}, each design in the
// form StoredDesignCodec gives it (docs/design-file.md). A file from elsewhere is hostile: it
// is read one design at a time, each value bounded before it is parsed, so memory grows with
// the designs alone and never with a huge value or the file's size; every design is checked as
// retrieval checks a stored row and filled as a design window fills it. Failures throw
// FileProblem naming the file, the design and the field; nothing of a refused file is kept.
struct Catalogue;

namespace DesignFileJson {

inline constexpr int kFormat = 1;
QString programName();

// Writes a design file one design at a time, so a long export holds no more than one design.
class Writer {
public:
    explicit Writer(QIODevice& out);
    void add(const StoredDesign& design);
    // Closes the list and the document; a file without designs is still a design file.
    void finish();

private:
    void put(const QByteArray& bytes);
    QIODevice& m_out;
    int m_count = 0;
};

// A key that a document built on a design file holds beside the three of every design file
// (a recovery file's note of where its design came from). The reader takes it only when asked
// for it, and then requires it: take checks its value whole and throws KError when it is wrong.
struct ExtraKey {
    QString key;
    std::function<void(const QJsonValue&)> take;
};

// Every design of the file at path, checked whole; the weapon data must be loaded.
QList<StoredDesign> read(const QString& path, const Catalogue& catalogue);
// The same from a device; shownName names the file in messages. With extra, the document must
// also hold that key.
QList<StoredDesign> read(QIODevice& in, const QString& shownName, const Catalogue& catalogue,
                         const ExtraKey* extra = nullptr);

} // namespace DesignFileJson
