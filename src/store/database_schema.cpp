#include "store/database_schema.h"

#include "models/database_error.h"
#include "models/school_profile.h"
#include "store/sqlite_connection.h"
#include "store/transaction.h"

#include <QDir>
#include <QStringList>

using DatabaseSchema::kCurrentVersion;

namespace {

// The columns of "students" that every version of this system has had and reads, the
// same ones the restore's check asks of a backup; another program's pupils table
// does not have them all. (The 21 fixed-subject columns are not asked for: nothing
// reads them, and copies made by hand have been seen without them.)
QStringList ownStudentColumns()
{
    return {QStringLiteral("no"),    QStringLiteral("name"),    QStringLiteral("middle_name"),
            QStringLiteral("surname"), QStringLiteral("sex"),   QStringLiteral("stream"),
            QStringLiteral("total"), QStringLiteral("average"), QStringLiteral("overall_grade"),
            QStringLiteral("overall_position")};
}

QString shown(const SqliteConnection& db) { return QDir::toNativeSeparators(db.path()); }

[[noreturn]] void refuseForeign(const SqliteConnection& db)
{
    throw DatabaseError(QStringLiteral("The file %1 holds another program's tables, not KALVO's records; "
                                       "KALVO has left it untouched.")
                            .arg(shown(db))
                            .toStdString());
}

QStringList columnsOf(SqliteConnection& db, const QString& table)
{
    QStringList names;
    for (const Row& row : db.query(QStringLiteral("PRAGMA table_info('%1')").arg(table)))
        names << row.value(QStringLiteral("name")).toString();
    return names;
}

// Adds each missing column; `definitions` pairs a column name with its type and default.
void addMissingColumns(SqliteConnection& db, const QString& table, const QList<QPair<QString, QString>>& definitions)
{
    const QStringList present = columnsOf(db, table);
    for (const auto& [name, definition] : definitions) {
        if (!present.contains(name))
            db.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(table, name, definition));
    }
}

void createV1(SqliteConnection& db)
{
    QString fixedSubjects;
    for (const char* prefix : {"maths", "english", "kiswahili", "science_tech", "cme", "sst", "v_skills"}) {
        fixedSubjects += QStringLiteral(
                             "  %1_marks REAL NOT NULL DEFAULT 0,\n"
                             "  %1_grade TEXT NOT NULL DEFAULT '',\n"
                             "  %1_position INTEGER NOT NULL DEFAULT 0,\n")
                             .arg(QLatin1String(prefix));
    }
    db.exec(QStringLiteral(
                "CREATE TABLE IF NOT EXISTS students (\n"
                "  id INTEGER PRIMARY KEY AUTOINCREMENT,\n"
                "  no INTEGER NOT NULL,\n"
                "  name TEXT NOT NULL DEFAULT '',\n"
                "  middle_name TEXT NOT NULL DEFAULT '',\n"
                "  surname TEXT NOT NULL DEFAULT '',\n"
                "  sex TEXT NOT NULL DEFAULT '',\n"
                "  stream TEXT NOT NULL DEFAULT '',\n"
                "%1"
                "  total REAL NOT NULL DEFAULT 0,\n"
                "  average REAL NOT NULL DEFAULT 0,\n"
                "  overall_grade TEXT NOT NULL DEFAULT '',\n"
                "  overall_position INTEGER NOT NULL DEFAULT 0,\n"
                "  created_at TEXT NOT NULL DEFAULT (datetime('now')),\n"
                "  updated_at TEXT NOT NULL DEFAULT (datetime('now'))\n"
                ")")
                .arg(fixedSubjects));
}

void createV2(SqliteConnection& db)
{
    db.exec(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS school_profile (\n"
        "  id INTEGER PRIMARY KEY AUTOINCREMENT,\n"
        "  school_name TEXT NOT NULL DEFAULT '',\n"
        "  address TEXT NOT NULL DEFAULT '',\n"
        "  phone TEXT NOT NULL DEFAULT '',\n"
        "  exam_title TEXT NOT NULL DEFAULT '',\n"
        "  exam_year TEXT NOT NULL DEFAULT ''\n"
        ");\n"
        "CREATE TABLE IF NOT EXISTS classes (\n"
        "  id INTEGER PRIMARY KEY AUTOINCREMENT,\n"
        "  name TEXT NOT NULL,\n"
        "  order_index INTEGER NOT NULL DEFAULT 0\n"
        ");\n"
        "CREATE TABLE IF NOT EXISTS streams (\n"
        "  id INTEGER PRIMARY KEY AUTOINCREMENT,\n"
        "  class_id INTEGER NOT NULL,\n"
        "  name TEXT NOT NULL,\n"
        "  FOREIGN KEY (class_id) REFERENCES classes(id) ON DELETE CASCADE\n"
        ");\n"
        "CREATE TABLE IF NOT EXISTS subjects (\n"
        "  id INTEGER PRIMARY KEY AUTOINCREMENT,\n"
        "  class_id INTEGER NOT NULL,\n"
        "  name TEXT NOT NULL,\n"
        "  max_marks REAL NOT NULL DEFAULT 50,\n"
        "  order_index INTEGER NOT NULL DEFAULT 0,\n"
        "  FOREIGN KEY (class_id) REFERENCES classes(id) ON DELETE CASCADE\n"
        ");\n"
        "CREATE TABLE IF NOT EXISTS student_marks (\n"
        "  id INTEGER PRIMARY KEY AUTOINCREMENT,\n"
        "  student_id INTEGER NOT NULL,\n"
        "  subject_id INTEGER NOT NULL,\n"
        "  marks REAL NOT NULL DEFAULT 0,\n"
        "  grade TEXT NOT NULL DEFAULT '',\n"
        "  position INTEGER NOT NULL DEFAULT 0,\n"
        "  FOREIGN KEY (student_id) REFERENCES students(id) ON DELETE CASCADE,\n"
        "  FOREIGN KEY (subject_id) REFERENCES subjects(id) ON DELETE CASCADE\n"
        ");"));
    addMissingColumns(db, QStringLiteral("students"), {{QStringLiteral("class_name"), QStringLiteral("TEXT NOT NULL DEFAULT ''")}});
}

void createV3(SqliteConnection& db)
{
    const QString text = QStringLiteral("TEXT NOT NULL DEFAULT ''");
    addMissingColumns(db, QStringLiteral("school_profile"),
                      {{QStringLiteral("backup_email"), text},
                       {QStringLiteral("smtp_server"),
                        QStringLiteral("TEXT NOT NULL DEFAULT '%1'").arg(SchoolProfile::kDefaultSmtpServer)},
                       {QStringLiteral("smtp_port"),
                        QStringLiteral("INTEGER NOT NULL DEFAULT %1").arg(SchoolProfile::kDefaultSmtpPort)},
                       {QStringLiteral("smtp_user"), text},
                       {QStringLiteral("smtp_password"), text},
                       {QStringLiteral("last_backup_date"), text}});
}

void createV4(SqliteConnection& db)
{
    const QString text = QStringLiteral("TEXT NOT NULL DEFAULT ''");
    addMissingColumns(db, QStringLiteral("school_profile"),
                      {{QStringLiteral("last_login_at"), text}, {QStringLiteral("app_password"), text}});
}

void createV5(SqliteConnection& db)
{
    const QString text = QStringLiteral("TEXT NOT NULL DEFAULT ''");
    addMissingColumns(db, QStringLiteral("classes"),
                      {{QStringLiteral("exam_title"), text}, {QStringLiteral("exam_year"), text}});
}

void seedDefaults(SqliteConnection& db)
{
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM school_profile")).toLongLong() == 0) {
        db.execute(QStringLiteral("INSERT INTO school_profile (school_name, address, phone, exam_title, exam_year) "
                                  "VALUES (?, ?, ?, ?, ?)"),
                   {QStringLiteral("ST.KELWIN NURSERY AND PRIMARY SCHOOL"),
                    QStringLiteral("HILLVIEW DAR-ES-SALAAM\nP.O. BOX 61937, Tel 0700 555123, 0700555987"),
                    QStringLiteral("0700 555123 / 0700555987"), QStringLiteral("TERMINAL EXAMINATION RESULTS"),
                    QStringLiteral("2026")});
    }
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM classes")).toLongLong() == 0) {
        db.execute(QStringLiteral("INSERT INTO classes (name, order_index) VALUES (?, ?)"),
                   {QStringLiteral("Standard VII"), qint64(1)});
        const qint64 classId = db.lastInsertId();
        for (const QString& stream : {QStringLiteral("A"), QStringLiteral("B")})
            db.execute(QStringLiteral("INSERT INTO streams (class_id, name) VALUES (?, ?)"), {classId, stream});
        const QStringList subjects{QStringLiteral("Maths"), QStringLiteral("English"), QStringLiteral("Kiswahili"),
                                   QStringLiteral("Sc/Tech"), QStringLiteral("CME"),     QStringLiteral("SST"),
                                   QStringLiteral("V/Skills")};
        for (int i = 0; i < subjects.size(); ++i) {
            db.execute(QStringLiteral("INSERT INTO subjects (class_id, name, max_marks, order_index) VALUES (?, ?, ?, ?)"),
                       {classId, subjects[i], 50.0, qint64(i + 1)});
        }
    }
}

// Lookups by pupil, by subject, by class name and by pupil number. Without them every
// save scans all mark rows of the school several times (a 10,000-pupil school has
// 100,000), a save takes tens of milliseconds instead of a few, and handing out the
// next pupil number reads the whole pupil table. They change no data and no
// version: a file without them gets them on its next open, and a failure to make
// them (a read-only file) costs only speed.
void ensureIndexes(SqliteConnection& db)
{
    try {
        db.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS idx_student_marks_student ON student_marks(student_id);"
                               "CREATE INDEX IF NOT EXISTS idx_student_marks_subject ON student_marks(subject_id);"
                               "CREATE INDEX IF NOT EXISTS idx_students_class_name ON students(class_name);"
                               "CREATE INDEX IF NOT EXISTS idx_students_no ON students(no);"));
    } catch (const DatabaseError&) {
    }
}

// Every step from nothing, as a new file gets them.
void createAllTables(SqliteConnection& db)
{
    createV1(db);
    createV2(db);
    createV3(db);
    createV4(db);
    createV5(db);
}

}  // namespace

namespace DatabaseSchema {

void createEmpty(SqliteConnection& db)
{
    Transaction transaction(db, Transaction::Kind::Exclusive);
    createAllTables(db);
    ensureIndexes(db);
    db.setUserVersion(kCurrentVersion);
    transaction.commit();
}

void seedMissingDefaults(SqliteConnection& db) { seedDefaults(db); }

Contents inspect(SqliteConnection& db)
{
    bool anything = false;
    bool studentsTable = false;
    for (const Row& row : db.query(QStringLiteral("SELECT type, name FROM sqlite_master"))) {
        anything = true;
        if (row.value(QStringLiteral("type")).toString() == QLatin1String("table") &&
            row.value(QStringLiteral("name")).toString() == QLatin1String("students"))
            studentsTable = true;
    }
    if (!anything)
        return Contents::Empty;
    if (!studentsTable)
        return Contents::Foreign;
    const QStringList present = columnsOf(db, QStringLiteral("students"));
    for (const QString& column : ownStudentColumns()) {
        if (!present.contains(column))
            return Contents::Foreign;
    }
    return Contents::Kalvo;
}

void requireCurrent(SqliteConnection& db)
{
    switch (inspect(db)) {
    case Contents::Foreign:
        refuseForeign(db);
    case Contents::Empty:
        throw DatabaseError(QStringLiteral("The file %1 holds no records yet.").arg(shown(db)).toStdString());
    case Contents::Kalvo:
        break;
    }
    const int version = db.userVersion();
    if (version < kCurrentVersion) {
        throw DatabaseError(QStringLiteral("The file %1 was written by an earlier version of KALVO and must be "
                                           "brought up to date first: start KALVO once, then try again.")
                                .arg(shown(db))
                                .toStdString());
    }
}

void migrate(SqliteConnection& db)
{
    const Contents contents = inspect(db);
    if (contents == Contents::Foreign)
        refuseForeign(db);
    // Nothing to lose in an empty file: it is made a new database, whatever its header says.
    const int version = contents == Contents::Empty ? 0 : db.userVersion();
    if (version == kCurrentVersion) {
        ensureIndexes(db);
        return;
    }
    Transaction transaction(db, Transaction::Kind::Exclusive);
    if (version == 0) {
        createAllTables(db);
        seedDefaults(db);
    } else if (version < kCurrentVersion) {
        if (version < 2) {
            createV2(db);
            seedDefaults(db);
        }
        if (version < 3)
            createV3(db);
        if (version < 4)
            createV4(db);
        if (version < 5)
            createV5(db);
    }
    if (version < kCurrentVersion)
        ensureIndexes(db);
    db.setUserVersion(kCurrentVersion);
    transaction.commit();
}

}  // namespace DatabaseSchema
