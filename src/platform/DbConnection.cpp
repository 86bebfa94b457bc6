#include "platform/DbConnection.h"

#include "platform/TextFold.h"

#include <algorithm>
#include <QFile>
#include <QTimer>
#include <QUrl>
#include <sqlite3.h>
#ifdef Q_OS_LINUX
#include <sys/vfs.h>
#endif

namespace {

QStringView textArg(sqlite3_value* value, QString& storage) {
    const void* data = sqlite3_value_text16(value);
    const int bytes = sqlite3_value_bytes16(value);
    storage = data ? QString::fromUtf16(static_cast<const char16_t*>(data), bytes / 2) : QString();
    return storage;
}

// The files' text order over the UTF-8 that SQLite keeps: asked for in UTF-16, SQLite would
// translate both texts (an allocation each) for every one of the thousands of comparisons of a
// sort. Texts of plain ASCII, nearly all of them, are compared where they lie.
int collate(void*, int lenA, const void* a, int lenB, const void* b) {
    const auto* pa = static_cast<const unsigned char*>(a);
    const auto* pb = static_cast<const unsigned char*>(b);
    bool ascii = true;
    for (int i = 0; i < lenA && ascii; ++i)
        ascii = pa[i] < 0x80;
    for (int i = 0; i < lenB && ascii; ++i)
        ascii = pb[i] < 0x80;
    if (!ascii) {
        const QString ta = QString::fromUtf8(static_cast<const char*>(a), lenA);
        const QString tb = QString::fromUtf8(static_cast<const char*>(b), lenB);
        return TextFold::compare(ta, tb);
    }
    auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : int(c); };
    const int n = std::min(lenA, lenB);
    for (int i = 0; i < n; ++i) {
        const int ca = lower(pa[i]);
        const int cb = lower(pb[i]);
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    return lenA == lenB ? 0 : (lenA < lenB ? -1 : 1);
}

bool isAscii(const unsigned char* text, int bytes) {
    for (int i = 0; i < bytes; ++i)
        if (text[i] >= 0x80) return false;
    return true;
}

int lowerAscii(unsigned char c) {
    return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : int(c);
}

// needle within hay, ASCII letters without regard to case; the empty needle is in every text.
bool containsAscii(const unsigned char* hay, int hayBytes, const unsigned char* needle, int needleBytes) {
    for (int start = 0; start + needleBytes <= hayBytes; ++start) {
        int i = 0;
        while (i < needleBytes && lowerAscii(hay[start + i]) == lowerAscii(needle[i]))
            ++i;
        if (i == needleBytes) return true;
    }
    return false;
}

void containsFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (argc != 2 || sqlite3_value_type(argv[0]) == SQLITE_NULL ||
        sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // Like the collation, plain ASCII texts are searched where they lie: the lookup of a name runs
    // this for every row of the table, and a save into a large database waits for it.
    const auto* hay = sqlite3_value_text(argv[0]);
    const int hayBytes = sqlite3_value_bytes(argv[0]);
    const auto* needle = sqlite3_value_text(argv[1]);
    const int needleBytes = sqlite3_value_bytes(argv[1]);
    if (hay && needle && isAscii(hay, hayBytes) && isAscii(needle, needleBytes)) {
        sqlite3_result_int(ctx, containsAscii(hay, hayBytes, needle, needleBytes) ? 1 : 0);
        return;
    }
    QString hayText, needleText;
    sqlite3_result_int(ctx,
                       TextFold::contains(textArg(argv[0], hayText), textArg(argv[1], needleText)) ? 1 : 0);
}

// A file whose folder is shared over a network or through a user-space file system: there the
// memory a write-ahead log shares between programs is not shared between machines.
bool onSharedFileSystem(const QString& path) {
#ifdef Q_OS_LINUX
    struct statfs fs {};
    if (::statfs(QFile::encodeName(path).constData(), &fs) != 0) return true;
    switch (static_cast<unsigned long>(fs.f_type)) {
    case 0x6969UL:     // NFS
    case 0x517BUL:     // SMB
    case 0xFF534D42UL: // CIFS
    case 0xFE534D42UL: // SMB2
    case 0x73757245UL: // Coda
    case 0x5346414FUL: // AFS
    case 0x01021997UL: // 9P
    case 0x65735546UL: // FUSE
    case 0x00C36400UL: // Ceph
    case 0x01161970UL: // GFS2
    case 0x7461636FUL: // OCFS2
        return true;
    default:
        return false;
    }
#else
    Q_UNUSED(path);
    return true;
#endif
}

struct Statement {
    sqlite3_stmt* stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

} // namespace

DbConnection::DbConnection(const QString& path, Mode mode) : m_path(path) {
    int flags = SQLITE_OPEN_READWRITE;
    QByteArray file = path.toUtf8();
    switch (mode) {
    case Mode::ReadWrite:
        break;
    case Mode::Create:
        flags |= SQLITE_OPEN_CREATE;
        break;
    case Mode::ReadOnly:
        flags = SQLITE_OPEN_READONLY;
        break;
    case Mode::Settled:
        // "immutable": no lock, no log or shared memory beside the file.
        flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
        file = QByteArrayLiteral("file:") + QUrl::toPercentEncoding(path, "/") +
               QByteArrayLiteral("?immutable=1");
        break;
    }
    const int rc = sqlite3_open_v2(file.constData(), &m_db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite hands back a handle even when it could not open, to carry the message.
        const KError error(rc, m_db ? QString::fromUtf8(sqlite3_errmsg(m_db))
                                    : QString::fromUtf8(sqlite3_errstr(rc)));
        sqlite3_close_v2(m_db);
        m_db = nullptr;
        throw error;
    }
    try {
        sqlite3_busy_timeout(m_db, 2000);
        // A file from elsewhere may carry triggers and views that would run inside our own
        // statements: a trigger can drop or delete rows behind a save. None of them ever runs.
        if (sqlite3_db_config(m_db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr) != SQLITE_OK ||
            sqlite3_db_config(m_db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr) != SQLITE_OK ||
            sqlite3_db_config(m_db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr) != SQLITE_OK)
            throw engineError();
        exec(QStringLiteral("PRAGMA trusted_schema = OFF"));
        if (sqlite3_create_collation_v2(m_db, kCollation, SQLITE_UTF8, nullptr, collate, nullptr) !=
                SQLITE_OK ||
            sqlite3_create_function_v2(m_db, kContains, 2, SQLITE_UTF16 | SQLITE_DETERMINISTIC, nullptr,
                                       containsFunction, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw engineError();
        // Reading the schema is what makes SQLite look at the file: a text file or any other
        // non-database fails here, not at some later read.
        try {
            exec(QStringLiteral("SELECT count(*) FROM sqlite_schema"));
        } catch (const KError& error) {
            // The plain "readonly" says nothing of why: the journal of an unfinished write
            // waits to be rolled back, which a read-only connection cannot do.
            if (sqlite3_extended_errcode(m_db) == SQLITE_READONLY_ROLLBACK)
                throw KError(SQLITE_READONLY_ROLLBACK, error.text());
            throw;
        }
        if (mode == Mode::Create) { // SQLite writes a new file only when something is stored in it
            exec(QStringLiteral("PRAGMA user_version = 1"));
        } else {
            // SQLite refuses bytes that do not begin with its header, but takes a file of no
            // bytes at all for a new database and would write into it at the first change.
            // Only a create makes a database: an empty file is not one.
            qint64 pages = 0;
            exec(QStringLiteral("PRAGMA page_count"), {},
                 [&](sqlite3_stmt* st) { pages = sqlite3_column_int64(st, 0); });
            if (pages == 0) throw KError(SQLITE_NOTADB, QString::fromUtf8(sqlite3_errstr(SQLITE_NOTADB)));
        }
    } catch (...) {
        close();
        throw;
    }
}

DbConnection::~DbConnection() {
    close();
}

void DbConnection::close() {
    if (m_db) {
        if (m_logAheadAllowed) {
            // Fails at once, and harms nothing, while another connection has the file open or a
            // transaction is unfinished; the file is then returned by the last one to close.
            sqlite3_busy_timeout(m_db, 0);
            sqlite3_exec(m_db, "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr);
        }
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
}

void DbConnection::beginWrites() {
    if (!m_logAheadAllowed || m_logAheadTried || !m_db) return;
    m_logAheadTried = true;
    if (sqlite3_db_readonly(m_db, "main") != 0 || onSharedFileSystem(m_path)) return;
    // Set first: a log is written under the connection's own setting from its first commit.
    if (sqlite3_exec(m_db, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr) != SQLITE_OK) return;
    // Where the mode cannot be changed, the engine answers with the mode kept or fails; either
    // way the file goes on as it was.
    const auto answer = [](void* logAhead, int columns, char** values, char**) {
        *static_cast<bool*>(logAhead) = columns == 1 && values[0] && qstricmp(values[0], "wal") == 0;
        return 0;
    };
    sqlite3_exec(m_db, "PRAGMA journal_mode = WAL", answer, &m_logAhead, nullptr);
}

void DbConnection::committed() {
    if (!m_logAhead || m_foldPending) return;
    m_foldPending = true;
    // Once for a run of commits: the first one starts the wait, the fold takes them all.
    QTimer::singleShot(kFoldDelayMs, [connection = weak_from_this()] {
        if (const std::shared_ptr<DbConnection> c = connection.lock()) c->foldLog();
    });
}

void DbConnection::foldLog() {
    m_foldPending = false;
    if (!m_db || !m_logAhead) return;
    // Passive: it copies what no reader still needs and never waits, so another copy of the
    // program reading the file holds nothing up; the next fold takes the rest.
    sqlite3_wal_checkpoint_v2(m_db, "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

KError DbConnection::engineError() const {
    if (!m_db) return KError(KError::ObjectClosed, QStringLiteral("The database is closed."));
    return KError(sqlite3_errcode(m_db), QString::fromUtf8(sqlite3_errmsg(m_db)));
}

void DbConnection::exec(const QString& sql, const QList<QVariant>& params,
                        const std::function<void(sqlite3_stmt*)>& onRow) const {
    if (!m_db) throw engineError();
    Statement st;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(m_db, text.constData(), static_cast<int>(text.size()), &st.stmt, nullptr) !=
        SQLITE_OK)
        throw engineError();
    for (int i = 0; i < params.size(); ++i) {
        const QVariant& v = params.at(i);
        int rc;
        if (v.isNull()) {
            rc = sqlite3_bind_null(st.stmt, i + 1);
        } else if (v.typeId() == QMetaType::LongLong) {
            rc = sqlite3_bind_int64(st.stmt, i + 1, v.toLongLong());
        } else {
            const QString s = v.toString();
            rc = sqlite3_bind_text16(st.stmt, i + 1, s.utf16(), static_cast<int>(s.size() * 2),
                                     SQLITE_TRANSIENT);
        }
        if (rc != SQLITE_OK) throw engineError();
    }
    for (;;) {
        const int rc = sqlite3_step(st.stmt);
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) throw engineError();
        if (onRow) onRow(st.stmt);
    }
}

qint64 DbConnection::lastInsertRowid() const {
    return m_db ? sqlite3_last_insert_rowid(m_db) : 0;
}

int DbConnection::changes() const {
    return m_db ? sqlite3_changes(m_db) : 0;
}

QStringList DbConnection::tables() const {
    QStringList names;
    exec(QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' "
                        "ESCAPE '\\' ORDER BY rowid"),
         {}, [&](sqlite3_stmt* st) { names.append(columnValue(st, 0).toString()); });
    return names;
}

QString DbConnection::resolveTable(const QString& table) const {
    const QStringList names = tables();
    const int index = findName(names, table);
    if (index >= 0) return names.at(index);
    throw KError(KError::UnknownTable, QStringLiteral("The database has no table named '%1'.").arg(table));
}

QStringList DbConnection::columns(const QString& resolvedTable) const {
    QStringList names;
    exec(QStringLiteral("SELECT name FROM pragma_table_info(?1) ORDER BY cid"), {resolvedTable},
         [&](sqlite3_stmt* st) { names.append(columnValue(st, 0).toString()); });
    return names;
}

QString DbConnection::quoteName(const QString& name) {
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

int DbConnection::findName(const QStringList& names, const QString& name) {
    for (int i = 0; i < names.size(); ++i)
        if (names.at(i).compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QVariant DbConnection::columnValue(sqlite3_stmt* stmt, int column) {
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_NULL:
        return QVariant();
    case SQLITE_INTEGER:
        return QVariant(static_cast<qlonglong>(sqlite3_column_int64(stmt, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt, column));
    case SQLITE_BLOB: {
        const void* data = sqlite3_column_blob(stmt, column);
        return QVariant(QByteArray(static_cast<const char*>(data), sqlite3_column_bytes(stmt, column)));
    }
    default: {
        const void* data = sqlite3_column_text16(stmt, column);
        const int bytes = sqlite3_column_bytes16(stmt, column);
        return QVariant(QString::fromUtf16(static_cast<const char16_t*>(data), bytes / 2));
    }
    }
}
