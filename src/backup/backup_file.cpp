#include "backup/backup_file.h"

#include "models/database_error.h"
#include "store/database_schema.h"
#include "store/sqlite_connection.h"
#include "store/transaction.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QUrl>
#include <QtEndian>
#include <stdexcept>
#include <vector>

namespace {

const QString kNotKalvo = QStringLiteral("This file is not a KALVO backup: ");

// One column that a table must have from the version that brought it.
struct Column {
    const char* name;
    int since;
};

struct Table {
    const char* name;
    int since;
    std::vector<Column> columns;
};

// What each version of this system wrote. The fixed-subject columns and the
// creation stamps of `students` are not listed: nothing reads them, and a copy
// without them simply gets their defaults.
const std::vector<Table>& knownTables()
{
    static const std::vector<Table> tables{
        {"students", 1, {{"id", 1}, {"no", 1}, {"name", 1}, {"middle_name", 1}, {"surname", 1}, {"sex", 1},
                         {"stream", 1}, {"total", 1}, {"average", 1}, {"overall_grade", 1},
                         {"overall_position", 1}, {"class_name", 2}}},
        {"school_profile", 2, {{"id", 2}, {"school_name", 2}, {"address", 2}, {"phone", 2}, {"exam_title", 2},
                               {"exam_year", 2}, {"backup_email", 3}, {"smtp_server", 3}, {"smtp_port", 3},
                               {"smtp_user", 3}, {"smtp_password", 3}, {"last_backup_date", 3},
                               {"last_login_at", 4}, {"app_password", 4}}},
        {"classes", 2, {{"id", 2}, {"name", 2}, {"order_index", 2}, {"exam_title", 5}, {"exam_year", 5}}},
        {"streams", 2, {{"id", 2}, {"class_id", 2}, {"name", 2}}},
        {"subjects", 2, {{"id", 2}, {"class_id", 2}, {"name", 2}, {"max_marks", 2}, {"order_index", 2}}},
        {"student_marks", 2, {{"id", 2}, {"student_id", 2}, {"subject_id", 2}, {"marks", 2}, {"grade", 2},
                              {"position", 2}}},
    };
    return tables;
}

QString quoted(const QString& name) { return QLatin1Char('"') + name + QLatin1Char('"'); }

QStringList columnsOf(SqliteConnection& db, const QString& schema, const QString& table)
{
    QStringList names;
    for (const Row& row : db.query(QStringLiteral("SELECT name FROM pragma_table_info(?, ?)"), {table, schema}))
        names << row.value(QStringLiteral("name")).toString();
    return names;
}

// How `table` is stored in `schema`: empty when it is not there, "virtual" for a
// virtual table, "table" for a plain one.
QString kindOf(SqliteConnection& db, const QString& schema, const QString& table)
{
    const auto rows = db.query(QStringLiteral("SELECT sql FROM %1.sqlite_schema WHERE type = 'table' AND name = ? "
                                              "COLLATE NOCASE")
                                   .arg(schema),
                               {table});
    if (rows.empty())
        return {};
    const QString sql = rows.front().value(QStringLiteral("sql")).toString().simplified();
    return sql.startsWith(QLatin1String("CREATE VIRTUAL"), Qt::CaseInsensitive) ? QStringLiteral("virtual")
                                                                                : QStringLiteral("table");
}

int versionOf(SqliteConnection& db, const QString& schema)
{
    return db.scalar(QStringLiteral("PRAGMA %1.user_version").arg(schema)).toInt();
}

// Why the database attached as `schema` is not one of ours, or '' when it is.
QString problemIn(SqliteConnection& db, const QString& schema)
{
    try {
        const auto check = db.query(QStringLiteral("PRAGMA %1.quick_check").arg(schema));
        if (check.size() != 1 || check.front().value(QStringLiteral("quick_check")).toString() != QLatin1String("ok"))
            return QStringLiteral("This backup file is damaged: SQLite's check of its pages fails.");

        for (const char* kind : {"trigger", "view"}) {
            const auto count = db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1.sqlite_schema WHERE type = ?").arg(schema),
                                         {QString::fromLatin1(kind)});
            if (count.toLongLong() > 0)
                return kNotKalvo + QStringLiteral("it contains a %1.").arg(QLatin1String(kind));
        }

        const int version = versionOf(db, schema);
        if (version < 1)
            return kNotKalvo + QStringLiteral("it carries no KALVO version number.");
        if (version > DatabaseSchema::kCurrentVersion)
            return QStringLiteral("This backup was made by a newer version of KALVO (records version %1); this "
                                  "version can restore records versions 1 to %2 only.")
                .arg(version)
                .arg(DatabaseSchema::kCurrentVersion);

        for (const Table& table : knownTables()) {
            if (table.since > version)
                continue;
            const QString name = QLatin1String(table.name);
            const QString kind = kindOf(db, schema, name);
            if (kind.isEmpty())
                return kNotKalvo + QStringLiteral("it has no \"%1\" table.").arg(name);
            if (kind != QLatin1String("table"))
                return kNotKalvo + QStringLiteral("its \"%1\" table is not a plain table.").arg(name);
            const QStringList present = columnsOf(db, schema, name);
            for (const Column& column : table.columns) {
                if (column.since <= version && !present.contains(QLatin1String(column.name)))
                    return kNotKalvo + QStringLiteral("its \"%1\" table has no \"%2\" column.")
                                           .arg(name, QLatin1String(column.name));
            }
        }
        return {};
    } catch (const DatabaseError& error) {
        return QStringLiteral("This backup file is damaged: %1.").arg(QString::fromUtf8(error.what()));
    }
}

// Checks on the raw bytes, before SQLite sees the file: the answers are plainer
// than SQLite's own ("file is not a database").
QString headerProblem(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return QStringLiteral("The file %1 does not exist.").arg(path);
    if (info.isDir())
        return QStringLiteral("%1 is a folder, not a backup file.").arg(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("The file %1 cannot be read: %2.").arg(path, file.errorString());
    const qint64 size = file.size();
    if (size == 0)
        return kNotKalvo + QStringLiteral("it is empty.");
    const QByteArray header = file.read(100);
    static const QByteArray magic("SQLite format 3\0", 16);
    if (header.size() < 100 || !header.startsWith(magic))
        return kNotKalvo + QStringLiteral("it is not an SQLite database file.");

    // Bytes 18 and 19 are 1 for a rollback journal, the way KALVO always writes.
    // Even a read-only open of a write-ahead-log file creates "-shm" and "-wal" files
    // beside it, in a folder the user only picked a file from.
    if (header.at(18) != 1 || header.at(19) != 1)
        return kNotKalvo + QStringLiteral("it is written with a write-ahead log, which KALVO never uses.");

    const auto* bytes = reinterpret_cast<const uchar*>(header.constData());
    const quint32 rawPageSize = qFromBigEndian<quint16>(bytes + 16);
    const qint64 pageSize = rawPageSize == 1 ? 65536 : rawPageSize;
    if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0)
        return QStringLiteral("This backup file is damaged: its header is not valid.");
    // The page count in the header is trustworthy when the two counters agree.
    const quint32 changeCounter = qFromBigEndian<quint32>(bytes + 24);
    const quint32 pages = qFromBigEndian<quint32>(bytes + 28);
    const quint32 validFor = qFromBigEndian<quint32>(bytes + 92);
    if ((changeCounter == validFor && pages > 0 && size < qint64(pages) * pageSize) || size % pageSize != 0)
        return QStringLiteral("This backup file is incomplete: it was cut short, perhaps while it was being "
                              "copied or downloaded.");
    return {};
}

QString readOnlyUri(const QString& path)
{
    return QStringLiteral("file:") + QString::fromLatin1(QUrl::toPercentEncoding(path, "/")) +
           QStringLiteral("?mode=ro");
}

[[noreturn]] void refuse(const QString& reason) { throw std::runtime_error(reason.toStdString()); }

}  // namespace

BackupFile::Check BackupFile::check(const QString& path)
{
    if (const QString problem = headerProblem(path); !problem.isEmpty())
        return {false, problem};
    try {
        SqliteConnection db(readOnlyUri(path), SqliteConnection::Mode::ReadOnly);
        db.distrustSchema();
        if (const QString problem = problemIn(db, QStringLiteral("main")); !problem.isEmpty())
            return {false, problem};
        return {true, {}};
    } catch (const DatabaseError& error) {
        return {false, QStringLiteral("This backup file cannot be opened: %1.").arg(QString::fromUtf8(error.what()))};
    } catch (const std::exception& error) {
        return {false, QString::fromUtf8(error.what())};
    }
}

void BackupFile::rebuild(const QString& source, const QString& target)
{
    if (const QString problem = headerProblem(source); !problem.isEmpty())
        refuse(problem);
    try {
        SqliteConnection db(target);
        db.distrustSchema();
        // The target is thrown away on any failure and flushed by its caller, so
        // the journal can stay in memory.
        db.exec(QStringLiteral("PRAGMA journal_mode = MEMORY; PRAGMA synchronous = OFF"));
        DatabaseSchema::createEmpty(db);

        db.execute(QStringLiteral("ATTACH DATABASE ? AS src"), {readOnlyUri(source)});
        const QString src = QStringLiteral("src");
        // Checked again as attached: the file may have changed since it was chosen.
        if (const QString problem = problemIn(db, src); !problem.isEmpty())
            refuse(problem);
        const int version = versionOf(db, src);

        Transaction transaction(db);
        for (const Table& table : knownTables()) {
            const QString name = QLatin1String(table.name);
            // A table the file's version did not have yet is skipped unless present.
            if (kindOf(db, src, name) != QLatin1String("table"))
                continue;
            const QStringList theirs = columnsOf(db, src, name);
            QStringList common;
            for (const QString& column : columnsOf(db, QStringLiteral("main"), name)) {
                if (theirs.contains(column))
                    common << quoted(column);
            }
            const QString list = common.join(QStringLiteral(", "));
            try {
                db.execute(QStringLiteral("INSERT INTO main.%1 (%2) SELECT %2 FROM src.%1").arg(quoted(name), list));
            } catch (const DatabaseError& error) {
                refuse(kNotKalvo + QStringLiteral("its \"%1\" records do not fit this program's tables (%2).")
                                       .arg(name, QString::fromUtf8(error.what())));
            }
        }
        // Ids never come back after a deletion (a deleted subject's marks stay in
        // student_marks), so the restored file continues each table's count.
        if (kindOf(db, src, QStringLiteral("sqlite_sequence")) == QLatin1String("table")) {
            for (const Row& row : db.query(QStringLiteral("SELECT name, seq FROM src.sqlite_sequence"))) {
                const QString name = row.value(QStringLiteral("name")).toString();
                const qint64 seq = row.value(QStringLiteral("seq")).toLongLong();
                bool known = false;
                for (const Table& table : knownTables())
                    known = known || name == QLatin1String(table.name);
                if (!known || seq <= 0)
                    continue;
                if (db.execute(QStringLiteral("UPDATE main.sqlite_sequence SET seq = MAX(seq, ?) WHERE name = ?"),
                               {seq, name}) == 0)
                    db.execute(QStringLiteral("INSERT INTO main.sqlite_sequence (name, seq) VALUES (?, ?)"), {name, seq});
            }
        }
        if (version < 2)
            DatabaseSchema::seedMissingDefaults(db);
        transaction.commit();
        db.exec(QStringLiteral("DETACH DATABASE src"));
    } catch (const DatabaseError& error) {
        refuse(QStringLiteral("The restored records could not be written: %1.").arg(QString::fromUtf8(error.what())));
    }
}
