#include "access/login_service.h"
#include "exams/exam_refusal.h"
#include "exams/exam_service.h"
#include "models/database_error.h"
#include "remarks/remark_service.h"
#include "school/promotion_service.h"
#include "store/database_schema.h"
#include "store/exam_store.h"
#include "store/profile_store.h"
#include "store/pupil_store.h"
#include "store/records_file.h"
#include "store/sqlite_connection.h"
#include "store/structure_store.h"
#include "temp_database.h"
#include "test_files.h"
#include "test_school.h"

#include "qstring_printer.h"
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using TestFiles::bytesOf;

const char* const kFixedSubjects[] = {"maths", "english", "kiswahili", "science_tech", "cme", "sst", "v_skills"};

// The pupils table as the first version of the program made it.
QString studentsV1()
{
    QString sql = QStringLiteral(
        "CREATE TABLE students (id INTEGER PRIMARY KEY AUTOINCREMENT, no INTEGER NOT NULL,"
        " name TEXT NOT NULL DEFAULT '', middle_name TEXT NOT NULL DEFAULT '', surname TEXT NOT NULL DEFAULT '',"
        " sex TEXT NOT NULL DEFAULT '', stream TEXT NOT NULL DEFAULT '',");
    for (const char* p : kFixedSubjects)
        sql += QStringLiteral(" %1_marks REAL NOT NULL DEFAULT 0, %1_grade TEXT NOT NULL DEFAULT '',"
                              " %1_position INTEGER NOT NULL DEFAULT 0,")
                   .arg(QLatin1String(p));
    sql += QStringLiteral(" total REAL NOT NULL DEFAULT 0, average REAL NOT NULL DEFAULT 0,"
                          " overall_grade TEXT NOT NULL DEFAULT '', overall_position INTEGER NOT NULL DEFAULT 0,"
                          " created_at TEXT NOT NULL DEFAULT (datetime('now')),"
                          " updated_at TEXT NOT NULL DEFAULT (datetime('now')))");
    return sql;
}

QString profileUpTo(const QStringList& extraColumns)
{
    QString sql = QStringLiteral(
        "CREATE TABLE school_profile (id INTEGER PRIMARY KEY AUTOINCREMENT, school_name TEXT NOT NULL DEFAULT '',"
        " address TEXT NOT NULL DEFAULT '', phone TEXT NOT NULL DEFAULT '', exam_title TEXT NOT NULL DEFAULT '',"
        " exam_year TEXT NOT NULL DEFAULT ''");
    for (const QString& column : extraColumns)
        sql += QStringLiteral(", %1").arg(column);
    return sql + QStringLiteral(")");
}

QStringList columns(SqliteConnection& db, const QString& table)
{
    QStringList names;
    for (const Row& row : db.query(QStringLiteral("PRAGMA table_info('%1')").arg(table)))
        names << row.value(QStringLiteral("name")).toString();
    return names;
}

const QStringList kAllTables{
    "calendar_exams", "calendar_terms", "classes",         "default_remarks", "exam_marks", "exam_results",
    "exam_subjects",  "exams",          "former_students", "promotion_moves", "promotions", "school_exams",
    "school_profile", "streams",        "student_marks",   "student_remarks", "students",   "subjects"};
// What the upgrade to version 9 builds from the records: compared on their own.
const QStringList kCalendarTables{"calendar_exams", "calendar_terms", "school_exams"};
const QStringList kAllIndexes{"idx_exam_marks_exam",       "idx_exam_results_exam",   "idx_exam_results_no",
                              "idx_exam_results_student",  "idx_exams_class",         "idx_student_marks_student",
                              "idx_student_marks_subject", "idx_students_class_name", "idx_students_no"};

QStringList indexes(SqliteConnection& db)
{
    QStringList names;
    for (const Row& row : db.query(QStringLiteral(
             "SELECT name FROM sqlite_master WHERE type = 'index' AND name NOT LIKE 'sqlite_%' ORDER BY name")))
        names << row.value(QStringLiteral("name")).toString();
    return names;
}

QStringList tables(SqliteConnection& db)
{
    QStringList names;
    for (const Row& row : db.query(QStringLiteral(
             "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name")))
        names << row.value(QStringLiteral("name")).toString();
    return names;
}

// Everything in a file, schema and rows, as one text: equal texts mean nothing changed.
QString dump(const QString& path)
{
    SqliteConnection db(path, SqliteConnection::Mode::ReadOnly);
    QString out = QString::number(db.userVersion());
    for (const Row& row : db.query(QStringLiteral("SELECT type, name, sql FROM sqlite_master ORDER BY name"))) {
        const QString name = row.value(QStringLiteral("name")).toString();
        out += QLatin1Char('\n') + row.value(QStringLiteral("sql")).toString();
        // Indexes are compared by their definition; only tables hold rows to compare.
        if (name.startsWith(QLatin1String("sqlite_")) ||
            row.value(QStringLiteral("type")).toString() != QLatin1String("table"))
            continue;
        for (const Row& data : db.query(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(name))) {
            for (auto it = data.begin(); it != data.end(); ++it)
                out += QStringLiteral(" %1=%2").arg(it.key(), it.value().toString());
        }
    }
    return out;
}

class Migrations : public ::testing::Test {
protected:
    // Writes a file by hand, as an older program would have left it.
    void makeFile(const QStringList& statements, int version)
    {
        QDir().mkpath(m_temp.directory());
        SqliteConnection db(m_temp.filePath());
        for (const QString& sql : statements)
            db.exec(sql);
        db.setUserVersion(version);
    }
    TempDatabase m_temp;
};

TEST_F(Migrations, NewFileGetsTheWholeSchemaAndTheDefaultSchool)
{
    SqliteConnection& db = RecordsFile::connection();
    EXPECT_EQ(db.userVersion(), DatabaseSchema::kCurrentVersion);
    EXPECT_EQ(tables(db), kAllTables);

    QStringList expectedStudents{"id", "no", "name", "middle_name", "surname", "sex", "stream"};
    for (const char* p : kFixedSubjects)
        expectedStudents << QStringLiteral("%1_marks").arg(QLatin1String(p))
                         << QStringLiteral("%1_grade").arg(QLatin1String(p))
                         << QStringLiteral("%1_position").arg(QLatin1String(p));
    expectedStudents << "total"
                     << "average"
                     << "overall_grade"
                     << "overall_position"
                     << "created_at"
                     << "updated_at"
                     << "class_name";
    EXPECT_EQ(columns(db, "students"), expectedStudents);
    EXPECT_EQ(
        columns(db, "school_profile"),
        QStringList({"id", "school_name", "address", "phone", "exam_title", "exam_year", "backup_email", "smtp_server",
                     "smtp_port", "smtp_user", "smtp_password", "last_backup_date", "last_login_at", "app_password"}));
    EXPECT_EQ(columns(db, "classes"), QStringList({"id", "name", "order_index", "exam_title", "exam_year", "exam_term",
                                                   "closing_date", "opening_date"}));
    EXPECT_EQ(columns(db, "subjects"), QStringList({"id", "class_id", "name", "max_marks", "order_index"}));
    EXPECT_EQ(columns(db, "student_marks"),
              QStringList({"id", "student_id", "subject_id", "marks", "grade", "position"}));
    EXPECT_EQ(columns(db, "exams"),
              QStringList({"id", "class_id", "class_name", "title", "year", "term", "heading", "school_name",
                           "school_address", "school_phone", "class_size", "closed_at", "closing_date", "opening_date",
                           "sitting", "class_exam_title", "class_exam_year", "reopenable"}));
    EXPECT_EQ(columns(db, "exam_subjects"), QStringList({"id", "exam_id", "name", "max_marks", "order_index"}));
    EXPECT_EQ(columns(db, "exam_results"),
              QStringList({"id", "exam_id", "student_id", "no", "name", "middle_name", "surname", "sex", "stream",
                           "total", "average", "overall_grade", "overall_position", "class_teacher_remark",
                           "head_teacher_remark", "class_teacher_typed", "head_teacher_typed"}));
    EXPECT_EQ(columns(db, "exam_marks"),
              QStringList({"id", "exam_id", "student_id", "exam_subject_id", "marks", "grade", "position"}));
    EXPECT_EQ(columns(db, "former_students"),
              QStringList({"id", "no", "name", "middle_name", "surname", "sex", "class_name", "stream", "left_at",
                           "promotion_id", "total", "average", "overall_grade", "overall_position", "created_at",
                           "updated_at"}));
    EXPECT_EQ(columns(db, "promotions"), QStringList({"id", "made_at", "fingerprint", "undone"}));
    EXPECT_EQ(
        columns(db, "promotion_moves"),
        QStringList({"id", "promotion_id", "student_id", "from_class", "from_stream", "to_class", "to_stream",
                     "left_school", "from_class_id", "from_stream_id", "class_teacher_remark", "head_teacher_remark"}));
    EXPECT_EQ(columns(db, "default_remarks"), QStringList({"id", "grade", "class_teacher", "head_teacher"}));
    EXPECT_EQ(columns(db, "student_remarks"), QStringList({"id", "student_id", "class_teacher", "head_teacher"}));
    EXPECT_EQ(indexes(db), kAllIndexes);
    // A default remark of each grade, in Setup's order, none of them empty.
    const auto remarks =
        db.query(QStringLiteral("SELECT grade, class_teacher, head_teacher FROM default_remarks ORDER BY id"));
    QStringList grades;
    for (const Row& row : remarks) {
        grades << row.value(QStringLiteral("grade")).toString();
        EXPECT_FALSE(row.value(QStringLiteral("class_teacher")).toString().isEmpty());
        EXPECT_FALSE(row.value(QStringLiteral("head_teacher")).toString().isEmpty());
    }
    EXPECT_EQ(grades, QStringList({"A", "B", "C", "D", "E", "INC."}));

    const auto profile = ProfileStore::first();
    ASSERT_TRUE(profile.has_value());
    EXPECT_EQ(profile->school_name, QStringLiteral("ST.KELWIN NURSERY AND PRIMARY SCHOOL"));
    EXPECT_EQ(profile->address, QStringLiteral("HILLVIEW DAR-ES-SALAAM\nP.O. BOX 61937, Tel 0700 555123, 0700555987"));
    EXPECT_EQ(profile->phone, QStringLiteral("0700 555123 / 0700555987"));
    EXPECT_EQ(profile->exam_title, QStringLiteral("TERMINAL EXAMINATION RESULTS"));
    EXPECT_EQ(profile->exam_year, QStringLiteral("2026"));
    EXPECT_EQ(profile->smtp_port, 587);
    EXPECT_EQ(profile->app_password, QString());
    EXPECT_EQ(profile->last_login_at, QString());

    const auto classes = StructureStore::classes();
    ASSERT_EQ(classes.size(), 1u);
    EXPECT_EQ(classes[0].name, QStringLiteral("Standard VII"));
    EXPECT_EQ(classes[0].order_index, 1);
    const auto streams = StructureStore::streams(*classes[0].id);
    ASSERT_EQ(streams.size(), 2u);
    EXPECT_EQ(streams[0].name, QStringLiteral("A"));
    EXPECT_EQ(streams[1].name, QStringLiteral("B"));
    const auto subjects = StructureStore::subjects(*classes[0].id);
    const QStringList expectedSubjects{"Maths", "English", "Kiswahili", "Sc/Tech", "CME", "SST", "V/Skills"};
    ASSERT_EQ(subjects.size(), 7u);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(subjects[i].name, expectedSubjects[i]);
        EXPECT_EQ(subjects[i].order_index, i + 1);
        EXPECT_DOUBLE_EQ(subjects[i].max_marks, 50.0);
    }
}

TEST_F(Migrations, VersionOneFileKeepsItsPupilsAndGainsTheRest)
{
    makeFile({studentsV1(),
              "INSERT INTO students (no, name, surname, maths_marks, maths_grade, total) VALUES (1, 'Asha', 'Mollel', "
              "44.5, 'A', 300)",
              "INSERT INTO students (no, name, surname, english_position) VALUES (2, 'Baraka', 'Juma', 3)"},
             1);
    SqliteConnection& db = RecordsFile::connection();
    EXPECT_EQ(db.userVersion(), DatabaseSchema::kCurrentVersion);
    EXPECT_EQ(tables(db), kAllTables);
    EXPECT_EQ(columns(db, "students").last(), QStringLiteral("class_name"));

    const auto rows = db.query(QStringLiteral("SELECT * FROM students ORDER BY no"));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].value("maths_marks").toDouble(), 44.5);
    EXPECT_EQ(rows[0].value("maths_grade").toString(), QStringLiteral("A"));
    EXPECT_EQ(rows[0].value("total").toDouble(), 300.0);
    EXPECT_EQ(rows[1].value("english_position").toLongLong(), 3);
    EXPECT_EQ(rows[0].value("class_name").toString(), QString());
    EXPECT_EQ(rows[1].value("class_name").toString(), QString());

    const auto profile = ProfileStore::first();
    ASSERT_TRUE(profile.has_value());
    EXPECT_EQ(profile->school_name, QStringLiteral("ST.KELWIN NURSERY AND PRIMARY SCHOOL"));
    EXPECT_EQ(profile->smtp_port, 587);
    EXPECT_EQ(profile->app_password, QString());
    EXPECT_EQ(StructureStore::classes().size(), 1u);
    EXPECT_EQ(PupilStore::all().size(), 2u);
}

TEST_F(Migrations, VersionThreeFileWithLastLoginGetsOnlyWhatItLacks)
{
    makeFile(
        {studentsV1(), "ALTER TABLE students ADD COLUMN class_name TEXT NOT NULL DEFAULT ''",
         profileUpTo({"backup_email TEXT NOT NULL DEFAULT ''",
                      "smtp_server TEXT NOT NULL DEFAULT 'mail.school.example'",
                      "smtp_port INTEGER NOT NULL DEFAULT 587", "smtp_user TEXT NOT NULL DEFAULT ''",
                      "smtp_password TEXT NOT NULL DEFAULT ''", "last_backup_date TEXT NOT NULL DEFAULT ''",
                      "last_login_at TEXT NOT NULL DEFAULT ''"}),
         "CREATE TABLE classes (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL, order_index INTEGER NOT NULL "
         "DEFAULT 0)",
         "CREATE TABLE streams (id INTEGER PRIMARY KEY AUTOINCREMENT, class_id INTEGER NOT NULL, name TEXT NOT NULL)",
         "CREATE TABLE subjects (id INTEGER PRIMARY KEY AUTOINCREMENT, class_id INTEGER NOT NULL, name TEXT NOT NULL,"
         " max_marks REAL NOT NULL DEFAULT 50, order_index INTEGER NOT NULL DEFAULT 0)",
         "CREATE TABLE student_marks (id INTEGER PRIMARY KEY AUTOINCREMENT, student_id INTEGER NOT NULL,"
         " subject_id INTEGER NOT NULL, marks REAL NOT NULL DEFAULT 0, grade TEXT NOT NULL DEFAULT '',"
         " position INTEGER NOT NULL DEFAULT 0)",
         "INSERT INTO school_profile (school_name, last_login_at) VALUES ('Mlimani Primary', "
         "'2026-03-01T08:00:00.000')",
         "INSERT INTO classes (name, order_index) VALUES ('Standard IV', 1)"},
        3);
    SqliteConnection& db = RecordsFile::connection();
    EXPECT_EQ(db.userVersion(), DatabaseSchema::kCurrentVersion);
    const QStringList profileColumns = columns(db, "school_profile");
    EXPECT_EQ(profileColumns.count(QStringLiteral("last_login_at")), 1);
    EXPECT_EQ(profileColumns.last(), QStringLiteral("app_password"));
    EXPECT_EQ(columns(db, "classes"), QStringList({"id", "name", "order_index", "exam_title", "exam_year", "exam_term",
                                                   "closing_date", "opening_date"}));

    const auto profile = ProfileStore::first();
    EXPECT_EQ(profile->school_name, QStringLiteral("Mlimani Primary"));
    EXPECT_EQ(profile->last_login_at, QStringLiteral("2026-03-01T08:00:00.000"));
    EXPECT_EQ(profile->smtp_server, QStringLiteral("mail.school.example"));
    // The file had a profile and a class already: nothing is seeded.
    const auto classes = StructureStore::classes();
    ASSERT_EQ(classes.size(), 1u);
    EXPECT_EQ(classes[0].name, QStringLiteral("Standard IV"));
    EXPECT_TRUE(StructureStore::subjects(*classes[0].id).empty());
}

TEST_F(Migrations, VersionFourFileGetsTheClassExamColumns)
{
    makeFile({studentsV1(), "ALTER TABLE students ADD COLUMN class_name TEXT NOT NULL DEFAULT ''", profileUpTo({}),
              "CREATE TABLE classes (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL, order_index INTEGER NOT "
              "NULL DEFAULT 0)",
              "INSERT INTO classes (name, order_index) VALUES ('Standard I', 1)"},
             4);
    SqliteConnection& db = RecordsFile::connection();
    EXPECT_EQ(db.userVersion(), DatabaseSchema::kCurrentVersion);
    EXPECT_EQ(columns(db, "classes"), QStringList({"id", "name", "order_index", "exam_title", "exam_year", "exam_term",
                                                   "closing_date", "opening_date"}));
    // Steps 3 and 4 are not run for a version-4 file.
    EXPECT_FALSE(columns(db, "school_profile").contains(QStringLiteral("app_password")));
    EXPECT_EQ(StructureStore::classes()[0].exam_title, QString());
}

TEST_F(Migrations, NewerFileRunsNoStepAndIsStampedCurrent)
{
    // A file of a later version of this program: its pupils table and a table this
    // version does not know.
    makeFile({studentsV1(), "CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT)"},
             DatabaseSchema::kCurrentVersion + 1);
    SqliteConnection& db = RecordsFile::connection();
    EXPECT_EQ(db.userVersion(), DatabaseSchema::kCurrentVersion);
    EXPECT_EQ(tables(db), QStringList({"notes", "students"}));
    EXPECT_FALSE(columns(db, "students").contains(QStringLiteral("class_name")));  // no step ran
}

// Another program's file is refused before anything is written, whatever version its
// header claims: it keeps every byte, and the message names the file.
TEST_F(Migrations, AnotherProgramsFileIsRefusedUntouched)
{
    struct Case {
        const char* name;
        QStringList statements;
        int version;
    };
    const QString otherStudents =
        QStringLiteral("CREATE TABLE students (id INTEGER PRIMARY KEY, full_name TEXT, house TEXT)");
    const QString fill =
        QStringLiteral("INSERT INTO students (full_name, house) VALUES ('Asha Mollel', 'Kilimanjaro')");
    const std::vector<Case> cases{
        {"studentsOfAnotherKind", {otherStudents, fill}, 0},
        {"studentsOfAnotherKindClaimingVersionOne", {otherStudents, fill}, 1},
        {"studentsOfAnotherKindClaimingVersionFive", {otherStudents, fill}, 5},
        {"onlyOtherTablesOfALaterVersion", {"CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT)"}, 8},
        {"studentsIsAView",
         {"CREATE TABLE pupils (id INTEGER PRIMARY KEY, name TEXT)", "CREATE VIEW students AS SELECT * FROM pupils"},
         1},
        {"onlyAView", {"CREATE VIEW answer AS SELECT 42"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(m_temp.filePath());
        makeFile(c.statements, c.version);
        const QByteArray before = bytesOf(m_temp.filePath());
        try {
            RecordsFile::connection();
            ADD_FAILURE() << "the file was opened";
        } catch (const DatabaseError& error) {
            const QString message = QString::fromStdString(error.what());
            EXPECT_TRUE(message.contains(QDir::toNativeSeparators(m_temp.filePath()))) << error.what();
            EXPECT_TRUE(message.contains(QStringLiteral("another program's tables"))) << error.what();
        }
        EXPECT_FALSE(RecordsFile::isOpen());
        EXPECT_EQ(bytesOf(m_temp.filePath()), before);
        EXPECT_FALSE(QFile::exists(m_temp.filePath() + QStringLiteral("-journal")));
    }
}

TEST_F(Migrations, EmptyFileIsCreatedAndSeededWhateverItsHeaderSays)
{
    for (const int version : {0, 3, DatabaseSchema::kCurrentVersion + 1}) {
        SCOPED_TRACE(version);
        QFile::remove(m_temp.filePath());
        makeFile({}, version);
        SqliteConnection& db = RecordsFile::connection();
        EXPECT_EQ(db.userVersion(), DatabaseSchema::kCurrentVersion);
        EXPECT_EQ(tables(db), kAllTables);
        EXPECT_EQ(StructureStore::classes().size(), 1u);
        RecordsFile::close();
    }
    // A zero-byte file, as a new empty file is made by hand.
    QFile::remove(m_temp.filePath());
    QFile empty(m_temp.filePath());
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    EXPECT_TRUE(ProfileStore::first().has_value());
}

// Tools that only read open the file read-only: nothing is ever written, and a file
// that would need the migration steps is refused with a message saying what to do.
TEST_F(Migrations, ReadOnlyAccessNeverWritesAndRefusesWhatNeedsMigrating)
{
    struct Case {
        const char* name;
        QStringList statements;
        int version;
        const char* refusal;  // '' when the file is read
    };
    const QStringList currentFile{studentsV1(), "ALTER TABLE students ADD COLUMN class_name TEXT NOT NULL DEFAULT ''",
                                  profileUpTo({}), "INSERT INTO school_profile (school_name) VALUES ('Mlimani')"};
    const std::vector<Case> cases{
        {"current", currentFile, DatabaseSchema::kCurrentVersion, ""},
        {"later", currentFile, DatabaseSchema::kCurrentVersion + 1, ""},
        {"versionSeven", currentFile, 7, "start KALVO once"},
        {"versionSix", currentFile, 6, "start KALVO once"},
        {"versionFive", currentFile, 5, "start KALVO once"},
        {"versionFour", currentFile, 4, "start KALVO once"},
        {"versionOne", {studentsV1()}, 1, "start KALVO once"},
        {"anotherProgram", {"CREATE TABLE notes (id INTEGER PRIMARY KEY)"}, 0, "another program's tables"},
        {"empty", {}, 0, "holds no records"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(m_temp.filePath());
        makeFile(c.statements, c.version);
        const QByteArray before = bytesOf(m_temp.filePath());
        RecordsFile::setAccess(RecordsFile::Access::ReadOnly);
        if (*c.refusal) {
            try {
                StructureStore::classes();
                ADD_FAILURE() << "the file was read";
            } catch (const DatabaseError& error) {
                EXPECT_TRUE(QString::fromUtf8(error.what()).contains(QString::fromUtf8(c.refusal))) << error.what();
                EXPECT_TRUE(QString::fromUtf8(error.what()).contains(QDir::toNativeSeparators(m_temp.filePath())));
            }
        } else {
            EXPECT_EQ(RecordsFile::connection().scalar(QStringLiteral("SELECT school_name FROM school_profile")),
                      QVariant(QStringLiteral("Mlimani")));
            EXPECT_THROW(LoginService::saveLoginTimestamp(), DatabaseError);  // and cannot write
        }
        RecordsFile::setAccess(RecordsFile::Access::ReadWrite);
        EXPECT_EQ(bytesOf(m_temp.filePath()), before);
    }
    // A missing file is not created.
    QFile::remove(m_temp.filePath());
    RecordsFile::setAccess(RecordsFile::Access::ReadOnly);
    EXPECT_THROW(StructureStore::classes(), DatabaseError);
    EXPECT_FALSE(QFile::exists(m_temp.filePath()));
}

TEST_F(Migrations, CurrentFileIsLeftExactlyAsItIs)
{
    RecordsFile::connection();
    RecordsFile::close();
    const QString before = dump(m_temp.filePath());
    ProfileStore::first();
    RecordsFile::close();
    EXPECT_EQ(dump(m_temp.filePath()), before);
}

TEST_F(Migrations, FileThatIsNotSqliteFailsAndIsLeftAlone)
{
    QDir().mkpath(m_temp.directory());
    const QByteArray text = "Class list for Standard VII\nAsha, Baraka, Neema\n";
    {
        QFile file(m_temp.filePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    EXPECT_THROW(ProfileStore::first(), DatabaseError);
    EXPECT_FALSE(RecordsFile::isOpen());
    EXPECT_THROW(ProfileStore::first(), DatabaseError);  // each use tries again
    {
        QFile file(m_temp.filePath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), text);
    }
    // Once the file is gone, the next use creates a new database.
    QFile::remove(m_temp.filePath());
    EXPECT_TRUE(ProfileStore::first().has_value());
}

TEST_F(Migrations, FailingStepRollsEverythingBack)
{
    // A version-1 file whose hand-made classes table lacks order_index: the seed's
    // insert fails after step 2 has already created tables inside the transaction.
    makeFile({studentsV1(), "INSERT INTO students (no, name) VALUES (1, 'Asha')",
              "CREATE TABLE classes (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL)"},
             1);
    const QString before = dump(m_temp.filePath());
    EXPECT_THROW(RecordsFile::connection(), DatabaseError);
    EXPECT_FALSE(RecordsFile::isOpen());
    EXPECT_EQ(dump(m_temp.filePath()), before);
}

// The rows of every table of a file but the ones named, by table and id: equal lists
// mean no row was added, lost or changed.
QStringList rowsOf(const QString& path, const QStringList& except = {})
{
    SqliteConnection db(path, SqliteConnection::Mode::ReadOnly);
    QStringList lines;
    for (const QString& table : tables(db)) {
        if (except.contains(table))
            continue;
        for (const Row& row : db.query(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(table))) {
            QStringList values;
            for (auto it = row.begin(); it != row.end(); ++it)
                values << it.key() + QLatin1Char('=') + it.value().toString();
            lines << table + QStringLiteral(": ") + values.join(QStringLiteral(", "));
        }
    }
    return lines;
}

const QStringList kHistoryTables{"exams",           "exam_subjects", "exam_results",   "exam_marks",
                                 "former_students", "promotions",    "promotion_moves"};

// A school with a class, its subjects, pupils and current marks, made by this version.
void fillCurrentExam(SqliteConnection& db)
{
    db.exec(QStringLiteral(
        "UPDATE classes SET exam_title = 'MID-TERM EXAMINATION', exam_year = '2026';"
        "INSERT INTO students (no, name, surname, sex, class_name, stream, total, average, overall_grade,"
        " overall_position) VALUES (1, 'Asha', 'Mollel', 'F', 'Standard VII', 'A', 85, 42.5, 'A', 1),"
        " (2, 'Baraka', 'Juma', 'M', 'Standard VII', 'B', 60.5, 30.3, 'C', 2);"
        "INSERT INTO student_marks (student_id, subject_id, marks, grade, position) VALUES"
        " (1, 1, 45, 'A', 1), (1, 2, 40, 'A', 1), (2, 1, 30.5, 'C', 2), (2, 2, 30, 'C', 2);"));
}

// One closed exam and one promotion, written as this version writes them.
void fillHistory(SqliteConnection& db)
{
    db.exec(QStringLiteral(
        "UPDATE classes SET exam_term = 2;"
        "INSERT INTO exams (class_id, class_name, title, year, term, heading, school_name, school_address,"
        " school_phone, class_size, closed_at, sitting) VALUES (1, 'Standard VII', 'OPENER EXAMINATION', '2026', 1,"
        " 'OPENER EXAMINATION - Term 1 - 2026', 'Mlimani Primary',"
        " 'P.O. Box 1', '0700 000000', 2, '2026-02-01T10:00:00.000', 1);"
        "INSERT INTO exam_subjects (exam_id, name, max_marks, order_index) VALUES (1, 'Maths', 50, 1),"
        " (1, 'English', 50, 2);"
        "INSERT INTO exam_results (exam_id, student_id, no, name, middle_name, surname, sex, stream, total, average,"
        " overall_grade, overall_position) VALUES (1, 1, 1, 'Asha', '', 'Mollel', 'F', 'A', 80, 40, 'A', 1),"
        " (1, 2, 2, 'Baraka', '', 'Juma', 'M', 'B', 50, 25, 'C', 2);"
        "INSERT INTO exam_marks (exam_id, student_id, exam_subject_id, marks, grade, position) VALUES"
        " (1, 1, 1, 40, 'A', 1), (1, 1, 2, 40, 'A', 1), (1, 2, 1, 25, 'C', 2), (1, 2, 2, 25, 'C', 2);"
        "INSERT INTO promotions (made_at, fingerprint, undone) VALUES ('2026-12-01T09:00:00.000', 'f1', 0);"
        "INSERT INTO promotion_moves (promotion_id, student_id, from_class, from_stream, to_class, to_stream,"
        " left_school, from_class_id, from_stream_id, class_teacher_remark, head_teacher_remark)"
        " VALUES (1, 3, 'Standard VII', 'A', '', '', 1, 1, 1, 'Kind to all.', NULL);"
        "INSERT INTO former_students (id, no, name, surname, sex, class_name, stream, left_at, promotion_id)"
        " VALUES (3, 3, 'Neema', 'Temba', 'F', 'Standard VII', 'A', '2026-12-01T09:00:00.000', 1);"));
}

// Makes the file the one `version` wrote: every table and column a later version
// brought is dropped (their indexes go with them).
void stripAfter(SqliteConnection& db, int version)
{
    for (const DatabaseSchema::Table& table : DatabaseSchema::tables()) {
        if (table.since > version) {
            db.exec(QStringLiteral("DROP TABLE %1").arg(table.name));
            continue;
        }
        for (const DatabaseSchema::Column& column : table.columns) {
            if (column.since > version)
                db.exec(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(table.name, column.name));
        }
    }
    db.setUserVersion(version);
}

// Remarks typed, defaults edited, dates set and an exam that froze them, as this
// version writes them.
void fillRemarks(SqliteConnection& db)
{
    db.exec(QStringLiteral(
        "UPDATE default_remarks SET class_teacher = 'Top of the class.' WHERE grade = 'A';"
        "INSERT INTO student_remarks (student_id, class_teacher, head_teacher) VALUES (1, 'Asha leads well.', NULL),"
        " (2, NULL, 'See me with your parents.');"
        "UPDATE classes SET closing_date = '2026-04-03', opening_date = '2026-04-27';"
        "UPDATE exams SET closing_date = '2026-02-05', opening_date = '2026-02-09';"
        "UPDATE exam_results SET class_teacher_remark = 'A fine start.', head_teacher_remark = 'Well done.'"
        " WHERE student_id = 1;"));
}

// What a file gains on an upgrade to version 8 in the rows of the tables it had: the
// classes' and exams' empty dates, the closed results' empty remarks, a promotion
// move's unknown class and stream ids and its remarks (none), the one closed exam's
// sitting of its own, its empty class title and year and its mark of not being
// reopenable, and its results' remarks counted as not typed.
QStringList withoutLaterColumns(QStringList lines)
{
    for (QString& line : lines) {
        for (const char* added :
             {"closing_date=, ", "opening_date=, ", "class_teacher_remark=, ", "head_teacher_remark=, ",
              "from_class_id=0, ", "from_stream_id=0, ", "sitting=1, ", "class_exam_title=, ", "class_exam_year=, ",
              "reopenable=0, ", "class_teacher_typed=0, ", "head_teacher_typed=0, "})
            line.remove(QLatin1String(added));
    }
    return lines;
}

// What a version-7 file gains on the upgrade to version 8: each promotion move's class
// and stream ids, not known (0), and its remarks, none (NULL); each closed exam's
// sitting (the one exam of the tests, its own: 1), its empty class title and year and
// its mark of not being reopenable, and its results' remarks counted as not typed.
QStringList withoutVersionEightColumns(QStringList lines)
{
    for (QString& line : lines) {
        if (line.startsWith(QLatin1String("promotion_moves: "))) {
            for (const char* added :
                 {"class_teacher_remark=, ", "from_class_id=0, ", "from_stream_id=0, ", "head_teacher_remark=, "})
                line.remove(QLatin1String(added));
        } else if (line.startsWith(QLatin1String("exams: "))) {
            for (const char* added : {"class_exam_title=, ", "class_exam_year=, ", "reopenable=0, ", "sitting=1, "})
                line.remove(QLatin1String(added));
        } else if (line.startsWith(QLatin1String("exam_results: "))) {
            for (const char* added : {"class_teacher_typed=0, ", "head_teacher_typed=0, "})
                line.remove(QLatin1String(added));
        }
    }
    return lines;
}

// A file written by version 5 (this version's file without what steps 6 and 7 bring)
// opens with every row as it was: its marks are the current exam, and the history is
// empty.
TEST_F(Migrations, VersionFiveFileUpgradesKeepingEverything)
{
    fillCurrentExam(RecordsFile::connection());
    RecordsFile::close();
    {
        SqliteConnection db(m_temp.filePath());
        stripAfter(db, 5);
        EXPECT_FALSE(columns(db, "classes").contains(QStringLiteral("exam_term")));
    }
    const QStringList before = rowsOf(m_temp.filePath(), kCalendarTables);
    ASSERT_EQ(before.filter(QStringLiteral("student_marks: ")).size(), 4);

    SqliteConnection& db = RecordsFile::connection();
    EXPECT_EQ(db.userVersion(), DatabaseSchema::kCurrentVersion);
    EXPECT_EQ(tables(db), kAllTables);
    EXPECT_EQ(indexes(db), kAllIndexes);
    RecordsFile::close();
    QStringList after =
        withoutLaterColumns(rowsOf(m_temp.filePath(), kCalendarTables + QStringList{"default_remarks"}));
    // The only difference: each class's current exam has no term yet.
    for (QString& line : after)
        line.remove(QStringLiteral("exam_term=0, "));
    EXPECT_EQ(after, before);
    EXPECT_EQ(StructureStore::classes().front().exam_title, QStringLiteral("MID-TERM EXAMINATION"));
}

// A file written by version 6 keeps every row, its history included; its pupils get
// the default remarks of their grades (nothing typed), and no dates are set.
TEST_F(Migrations, VersionSixFileUpgradesKeepingEverything)
{
    SqliteConnection& live = RecordsFile::connection();
    fillCurrentExam(live);
    fillHistory(live);
    RecordsFile::close();
    {
        SqliteConnection db(m_temp.filePath());
        stripAfter(db, 6);
        EXPECT_FALSE(tables(db).contains(QStringLiteral("default_remarks")));
        EXPECT_FALSE(columns(db, "exam_results").contains(QStringLiteral("class_teacher_remark")));
    }
    const QStringList before = rowsOf(m_temp.filePath(), kCalendarTables);
    ASSERT_EQ(before.filter(QStringLiteral("exam_marks: ")).size(), 4);

    SqliteConnection& db = RecordsFile::connection();
    EXPECT_EQ(db.userVersion(), DatabaseSchema::kCurrentVersion);
    EXPECT_EQ(tables(db), kAllTables);
    EXPECT_EQ(indexes(db), kAllIndexes);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM default_remarks")).toLongLong(), 6);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM student_remarks")).toLongLong(), 0);
    // Asha's grade A prints A's default; the closed exam printed no remark then and prints none now.
    const std::map<qint64, PrintedRemarks> printed =
        RemarkService::printedOf(QStringLiteral("Standard VII"), PupilStore::inClass(QStringLiteral("Standard VII")));
    const QString defaultOfA =
        db.scalar(QStringLiteral("SELECT class_teacher FROM default_remarks WHERE grade = 'A'")).toString();
    ASSERT_EQ(printed.count(1), 1u);
    EXPECT_EQ(printed.at(1).class_teacher, defaultOfA);
    EXPECT_TRUE(ExamStore::remarks(1).empty());
    RecordsFile::close();
    EXPECT_EQ(withoutLaterColumns(rowsOf(m_temp.filePath(), kCalendarTables + QStringList{"default_remarks"})), before);
}

// A file written by version 7 keeps its promotion: the moves get no class or stream
// ids and no remarks, and the promotion can still be undone, each pupil finding its
// class by name.
TEST_F(Migrations, VersionSevenFileUpgradesAndItsPromotionCanStillBeUndone)
{
    {
        TestSchool school;
        school.addClass(QStringLiteral("Std 6"), {QStringLiteral("A")}, {50});
        school.addClass(QStringLiteral("Std 7"), {QStringLiteral("A")}, {50});
        school.addPupil(1, QStringLiteral("Asha"), QStringLiteral("Mollel"), QStringLiteral("Std 6"));
        school.addPupil(2, QStringLiteral("Baraka"), QStringLiteral("Juma"), QStringLiteral("Std 7"));
        PromotionService::promote(PromotionService::buildPlan());  // 1 into Std 7, 2 leaves school
    }
    RecordsFile::close();
    {
        SqliteConnection db(m_temp.filePath());
        stripAfter(db, 7);
        EXPECT_FALSE(columns(db, "promotion_moves").contains(QStringLiteral("from_class_id")));
    }
    const QStringList before = rowsOf(m_temp.filePath(), kCalendarTables);
    ASSERT_EQ(before.filter(QStringLiteral("promotion_moves: ")).size(), 2);

    SqliteConnection& db = RecordsFile::connection();
    EXPECT_EQ(db.userVersion(), DatabaseSchema::kCurrentVersion);
    EXPECT_EQ(tables(db), kAllTables);
    EXPECT_EQ(indexes(db), kAllIndexes);
    RecordsFile::close();
    EXPECT_EQ(withoutVersionEightColumns(rowsOf(m_temp.filePath(), kCalendarTables)), before);

    const PromotionService::UndoCheck check = PromotionService::undoCheck();
    ASSERT_TRUE(check.allowed) << check.reason.toStdString();
    EXPECT_EQ(PromotionService::undo(), 2);
    QStringList pupils;
    for (const StudentRecord& pupil : PupilStore::all())
        pupils << QStringLiteral("%1 %2").arg(pupil.no).arg(pupil.class_name);
    EXPECT_EQ(pupils, QStringList({"1 Std 6", "2 Std 7"}));
}

// A file written by version 7 keeps every row, its closed exam included; that exam's
// close did not keep what a reopening puts back, so it is marked so and a reopening
// is refused with the reason, changing nothing.
TEST_F(Migrations, VersionSevenFileUpgradesKeepingEverythingAndItsExamsStayClosed)
{
    SqliteConnection& live = RecordsFile::connection();
    fillCurrentExam(live);
    fillHistory(live);
    fillRemarks(live);
    live.exec(QStringLiteral("DELETE FROM student_marks; UPDATE students SET total = 0, average = 0,"
                             " overall_grade = '', overall_position = 0; DELETE FROM student_remarks"));
    RecordsFile::close();
    {
        SqliteConnection db(m_temp.filePath());
        stripAfter(db, 7);
        EXPECT_FALSE(columns(db, "exams").contains(QStringLiteral("reopenable")));
    }
    const QStringList before = rowsOf(m_temp.filePath(), kCalendarTables);
    ASSERT_EQ(before.filter(QStringLiteral("exam_marks: ")).size(), 4);

    SqliteConnection& db = RecordsFile::connection();
    EXPECT_EQ(db.userVersion(), DatabaseSchema::kCurrentVersion);
    EXPECT_EQ(tables(db), kAllTables);
    const std::optional<ExamService::Reopening> reopening = ExamService::reopeningOf(1);
    ASSERT_TRUE(reopening.has_value());
    EXPECT_EQ(reopening->refusal, "\"OPENER EXAMINATION - Term 1 - 2026\" of Standard VII was closed by an earlier "
                                  "version of KALVO, which did not keep what reopening puts back (the class's own exam "
                                  "title and which remarks were typed), so it stays closed.");
    EXPECT_THROW(ExamService::reopenExam(1), ExamRefusal);
    RecordsFile::close();
    EXPECT_EQ(withoutVersionEightColumns(rowsOf(m_temp.filePath(), kCalendarTables)), before);
}

// An older KALVO opening a file of this version stamps it back to its own version (5,
// 6 or 7) and leaves the tables it does not know alone; this version then runs the
// steps again, which must find every table and column there and change nothing (the
// edited default remarks are not seeded over), however often it happens.
TEST_F(Migrations, FileStampedBackByAnOlderVersionKeepsItsHistoryAndRemarksExactly)
{
    SqliteConnection& live = RecordsFile::connection();
    fillCurrentExam(live);
    fillHistory(live);
    fillRemarks(live);
    RecordsFile::close();
    const QString before = dump(m_temp.filePath());
    ASSERT_EQ(rowsOf(m_temp.filePath(), kCalendarTables).filter(QStringLiteral("exam_marks: ")).size(), 4);
    ASSERT_EQ(rowsOf(m_temp.filePath(), kCalendarTables).filter(QStringLiteral("student_remarks: ")).size(), 2);
    for (const int stamp : {5, 6, 7, 8}) {
        for (int round = 1; round <= 2; ++round) {
            SCOPED_TRACE(QStringLiteral("stamped %1, round %2").arg(stamp).arg(round).toStdString());
            SqliteConnection(m_temp.filePath()).exec(QStringLiteral("PRAGMA user_version = %1").arg(stamp));
            EXPECT_EQ(RecordsFile::connection().userVersion(), DatabaseSchema::kCurrentVersion);
            RecordsFile::close();
            EXPECT_EQ(dump(m_temp.filePath()), before);
        }
    }
}

// A file from before sittings were kept: its closed exams get the sitting they were
// closed in, as far as the file shows it. One close of every class wrote its exams one
// after another, one per class, of one title, year and term, milliseconds apart; any
// other exam is a sitting of its own. Nothing else in the file changes.
TEST_F(Migrations, VersionSevenFileGivesItsClosedExamsTheirSittings)
{
    struct Exam {
        qint64 classId;
        const char* title;
        qint64 term;
        const char* closedAt;
        qint64 sitting;  // expected
    };
    const std::vector<Exam> exams{
        {1, "TERMINAL EXAMINATION RESULTS", 0, "2026-03-02T09:00:00.000", 1},
        {2, "TERMINAL EXAMINATION RESULTS", 0, "2026-03-02T09:00:00.012", 1},
        // The same class again: the next close, however soon after.
        {1, "TERMINAL EXAMINATION RESULTS", 0, "2026-03-02T09:00:00.030", 3},
        {2, "TERMINAL EXAMINATION RESULTS", 0, "2026-03-02T09:00:00.041", 3},
        // A day later; a large class took 4.5 s to freeze, and a close of another class
        // 7.5 s after that is a close of its own.
        {1, "TERMINAL EXAMINATION RESULTS", 0, "2026-03-03T09:00:00.000", 5},
        {2, "TERMINAL EXAMINATION RESULTS", 0, "2026-03-03T09:00:04.500", 5},
        {3, "TERMINAL EXAMINATION RESULTS", 0, "2026-03-03T09:00:12.000", 7},
        // Another title or term, or no readable closing time: a sitting of its own.
        {1, "MOCK EXAMINATION", 0, "2026-03-04T09:00:00.000", 8},
        {2, "END OF TERM EXAMINATION", 1, "2026-03-04T09:00:00.005", 9},
        {3, "MOCK EXAMINATION", 0, "", 10},
        {2, "MOCK EXAMINATION", 0, "2026-03-04T09:00:00.010", 11},
    };
    {
        SqliteConnection& live = RecordsFile::connection();
        fillCurrentExam(live);
        for (const Exam& exam : exams) {
            live.execute(QStringLiteral("INSERT INTO exams (class_id, class_name, title, year, term, school_name,"
                                        " school_address, school_phone, class_size, closed_at)"
                                        " VALUES (?, 'Class', ?, '2026', ?, 'S', 'A', 'P', 1, ?)"),
                         {exam.classId, QLatin1String(exam.title), exam.term, QLatin1String(exam.closedAt)});
        }
        RecordsFile::close();
        SqliteConnection db(m_temp.filePath());
        stripAfter(db, 7);
    }
    const QStringList before = rowsOf(m_temp.filePath(), kCalendarTables);

    SqliteConnection& db = RecordsFile::connection();
    EXPECT_EQ(db.userVersion(), DatabaseSchema::kCurrentVersion);
    std::vector<qint64> sittings;
    for (const ClosedExam& exam : ExamStore::all())
        sittings.push_back(exam.sitting);
    std::vector<qint64> expected;
    for (const Exam& exam : exams)
        expected.push_back(exam.sitting);
    EXPECT_EQ(sittings, expected);
    RecordsFile::close();
    const QStringList after = withoutVersionEightColumns(
        rowsOf(m_temp.filePath(), kCalendarTables)
            .replaceInStrings(QRegularExpression(QStringLiteral("sitting=\\d+, ")), QString()));
    EXPECT_EQ(after, before);

    // An older KALVO closes two classes into the file (no sitting) and stamps it back:
    // they get theirs, and the exams that had one keep it.
    {
        SqliteConnection older(m_temp.filePath());
        for (const qint64 classId : {1, 2}) {
            older.execute(QStringLiteral("INSERT INTO exams (class_id, class_name, title, year, term, school_name,"
                                         " school_address, school_phone, class_size, closed_at)"
                                         " VALUES (?, 'Class', 'MOCK EXAMINATION', '2026', 0, 'S', 'A', 'P', 1,"
                                         " '2026-03-04T09:00:00.020')"),
                          {classId});
        }
        older.setUserVersion(7);
    }
    sittings.clear();
    for (const ClosedExam& exam : ExamStore::all())
        sittings.push_back(exam.sitting);
    expected.insert(expected.end(), {12, 12});
    EXPECT_EQ(sittings, expected);
}

}  // namespace
