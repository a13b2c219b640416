/*
 * Maps records to SQL rows and back over one SQLite connection that is opened on demand and kept
 * in shared state. Operations reach the file through database(), which on first use runs
 * initDatabase to settle the folder, apply the access mode and check or migrate the schema. Reads
 * mostly pass rows to the records' fromMap, and record writes turn toMap into a statement through
 * insertRow or updateRow. Changing the folder or access mode drops the connection, so a reference
 * from database() must not be kept across that. Marks work in an order: saveMarks stores them,
 * updateStudentTotals stores the sums, and computePositions then ranks what is stored.
 */
#include "store/database_service.h"

#include "models/database_error.h"
#include "platform/app_settings.h"
#include "platform/clock.h"
#include "platform/password_hasher.h"
#include "platform/private_files.h"
#include "platform/time_text.h"
#include "store/database_schema.h"
#include "store/statement.h"
#include "store/transaction.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>
#include <stdexcept>

namespace {

// Null means closed. It is filled only after an open has fully succeeded, so a failed open or
// migration leaves it null and the next use tries again from the start.
std::unique_ptr<SqliteConnection> g_connection;
QString g_directory;  // absolute once resolved
// Read only while opening: a connection already held keeps the mode it was opened with, which is
// why setAccess closes it first.
DatabaseService::Access g_access = DatabaseService::Access::ReadWrite;

// Keeps the order of the rows, so a query's ORDER BY is the order of the list. A row that fromMap
// rejects ends the whole read with its exception; no shortened list is returned.
template <typename Record>
std::vector<Record> readAll(const std::vector<Row>& rows)
{
    std::vector<Record> records;
    records.reserve(rows.size());
    for (const Row& row : rows)
        records.push_back(Record::fromMap(row));
    return records;
}

// Drops the id pair so that SQLite assigns the key of a new row. A record that already carries an
// id is therefore inserted as a new row and cannot collide with the existing one.
RowValues withoutId(const RowValues& values)
{
    RowValues rest;
    for (const auto& pair : values) {
        if (pair.first != QLatin1String("id"))
            rest.append(pair);
    }
    return rest;
}

}  // namespace

// The held connection still points into the old folder, so it is closed before the path changes.
// The path is made absolute here, so a later change of the working directory does not move the
// database. An empty argument returns to the default, which is worked out again on the next use.
void DatabaseService::setDatabasesDirectory(const QString& directory)
{
    close();
    g_directory = directory.isEmpty() ? QString() : QDir(directory).absolutePath();
}

QString DatabaseService::databasesDirectory()
{
    // The default is fixed by the first call that asks for it, even one that only wants the path
    // through databasePath, and stays fixed until setDatabasesDirectory replaces it.
    if (g_directory.isEmpty())
        g_directory = QDir::current().absoluteFilePath(QStringLiteral("databases"));
    return g_directory;
}

QString DatabaseService::databasePath() { return QDir(databasesDirectory()).filePath(kFileName); }

void DatabaseService::setAccess(Access access)
{
    close();
    g_access = access;
}

// Returns a connection that is ready for use, or throws. The schema functions get the new
// connection as an argument because g_connection is still null at this point: a call to database()
// from inside them would start a second open.
std::unique_ptr<SqliteConnection> DatabaseService::initDatabase()
{
    const QString path = databasePath();
    try {
        // This branch returns before any of the folder and file preparation below, so reading
        // creates nothing and changes no permissions. If requireCurrent refuses the file, the
        // local pointer closes the connection as the exception leaves.
        if (g_access == Access::ReadOnly) {
            // SQLite would report a missing file only as "unable to open database file".
            if (!QFileInfo::exists(path))
                throw DatabaseError(QStringLiteral("There is no records file at %1.")
                                        .arg(QDir::toNativeSeparators(path))
                                        .toStdString());
            auto connection = std::make_unique<SqliteConnection>(path, SqliteConnection::Mode::ReadOnly);
            DatabaseSchema::requireCurrent(*connection);
            return connection;
        }
        // Private by default: the folder, the records file and the backups beside it
        // are closed to other users, also when an older version left them open.
        try {
            // Folder and file are made private before SQLite opens them. Were SQLite left to
            // create the file, it would exist with the process's default permissions until
            // tightened.
            PrivateFiles::makeFolder(databasesDirectory());
            PrivateFiles::makeFile(path);
        } catch (const std::runtime_error& error) {
            // The same failure SQLite reports when it cannot create the file, so that
            // the user reads the same plain reason (a read-only folder, a folder in
            // the file's place) whichever of the two met it first.
            throw DatabaseError(error.what(), SQLITE_CANTOPEN);
        }
        PrivateFiles::tightenFile(path);
        PrivateFiles::tightenFolderAndFiles(QDir(databasesDirectory()).filePath(QStringLiteral("backups")));
        auto connection = std::make_unique<SqliteConnection>(path);
        DatabaseSchema::migrate(*connection);
        return connection;
    } catch (const DatabaseError& error) {
        // Logs the path and reason for both access modes, then rethrows the same exception, so the
        // caller still gets the original message and code.
        std::fprintf(stderr, "KALVO: cannot open the database %s: %s\n", qPrintable(path), error.what());
        throw;
    }
}

// The reference stays valid only until close() or a setter that calls it. Fetch it again for each
// operation and do not store it.
SqliteConnection& DatabaseService::database()
{
    if (!g_connection)
        g_connection = initDatabase();
    return *g_connection;
}

void DatabaseService::close() { g_connection.reset(); }

bool DatabaseService::isOpen() { return g_connection != nullptr; }

// Columns, placeholders and parameters are built in one loop so that their positions agree: pairs
// name and sex give "(name, sex) VALUES (?, ?)" with two values in that order. At least one column
// besides id is needed, since SQLite does not accept an empty column list. The new id is read
// straight after the insert, before another insert on the connection can replace it.
qint64 DatabaseService::insertRow(const QString& table, const RowValues& values)
{
    // Column names come from the records' own toMap, never from user input.
    const RowValues row = withoutId(values);
    QStringList columns, marks;
    QVariantList params;
    for (const auto& [column, value] : row) {
        columns << column;
        marks << QStringLiteral("?");
        params << value;
    }
    SqliteConnection& db = database();
    db.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns.join(", "), marks.join(", ")), params);
    return db.lastInsertId();
}

// The id is appended last because its placeholder follows those of the assignments. Pairs are
// written as given, so an id pair among them is assigned too and must equal the id argument. An id
// that matches no row changes nothing and raises no error.
void DatabaseService::updateRow(const QString& table, qint64 id, const RowValues& values)
{
    QStringList assignments;
    QVariantList params;
    for (const auto& [column, value] : values) {
        assignments << column + QStringLiteral(" = ?");
        params << value;
    }
    params << id;
    database().execute(QStringLiteral("UPDATE %1 SET %2 WHERE id = ?").arg(table, assignments.join(", ")), params);
}

// ---- School profile -----------------------------------------------------------

std::optional<SchoolProfile> DatabaseService::getProfile()
{
    const auto rows = database().query(QStringLiteral("SELECT * FROM school_profile LIMIT 1"));
    if (rows.empty())
        return std::nullopt;
    return SchoolProfile::fromMap(rows.front());
}

void DatabaseService::saveProfile(const SchoolProfile& profile)
{
    RowValues values;
    // Rebuilds the pairs instead of passing toMap on, because the password needs its own
    // treatment. Leaving the column out of an UPDATE keeps what is stored; on an INSERT the column
    // takes the table's default. Text that is already a hash must not be hashed again, or a
    // profile that was loaded and saved back would no longer match its password.
    for (const auto& pair : profile.toMap()) {
        if (pair.first == QLatin1String("app_password")) {
            const QString password = pair.second.toString();
            if (password.isEmpty())
                continue;  // keep the stored password
            values.append({pair.first, PasswordHasher::isHash(password) ? password : PasswordHasher::hash(password)});
        } else {
            values.append(pair);
        }
    }
    if (profile.id)
        updateRow(QStringLiteral("school_profile"), *profile.id, values);
    else
        insertRow(QStringLiteral("school_profile"), values);
}

// Touches one column, so a backup can record its time without writing back a profile that may have
// been edited since it was loaded.
void DatabaseService::saveLastBackupDate(qint64 profileId, const QString& when)
{
    database().execute(QStringLiteral("UPDATE school_profile SET last_backup_date = ? WHERE id = ?"), {when, profileId});
}

// ---- Login --------------------------------------------------------------------

bool DatabaseService::checkPassword(const QString& entry)
{
    if (entry.isEmpty())
        return false;
    if (const auto profile = getProfile()) {
        if (PasswordHasher::matches(entry, profile->app_password))
            return true;
        if (!profile->smtp_password.isEmpty() && profile->smtp_password == entry)
            return true;
    }
    // Reached also when there is no profile row at all, so the recovery code works on a file whose
    // profile is missing.
    return AppSettings::matchesRecoveryCode(entry);
}

void DatabaseService::updateAppPassword(const QString& password)
{
    // Hashing comes before any database work, so if it throws, the stored password is unchanged.
    // Only the password column is written, and a newly inserted row takes the table's defaults for
    // the others.
    const QString hashed = PasswordHasher::hash(password);
    const auto profile = getProfile();
    if (!profile || !profile->id)
        database().execute(QStringLiteral("INSERT INTO school_profile (app_password) VALUES (?)"), {hashed});
    else
        database().execute(QStringLiteral("UPDATE school_profile SET app_password = ? WHERE id = ?"),
                           {hashed, *profile->id});
}

void DatabaseService::saveLoginTimestamp()
{
    const QString now = TimeText::isoNow();
    SqliteConnection& db = database();
    // The UPDATE changes nothing in an empty table, so the row count decides whether one must be
    // inserted. Its subquery limits the stamp to a single row should the table hold more.
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM school_profile")).toLongLong() == 0)
        db.execute(QStringLiteral("INSERT INTO school_profile (last_login_at) VALUES (?)"), {now});
    else
        db.execute(QStringLiteral("UPDATE school_profile SET last_login_at = ? "
                                  "WHERE id = (SELECT id FROM school_profile LIMIT 1)"),
                   {now});
}

void DatabaseService::clearLoginTimestamp()
{
    // An empty stamp makes daysRemaining return 0, so isLoginExpired is true at once. With no
    // profile row the subquery yields NULL, no id matches and nothing is written.
    database().execute(QStringLiteral(
        "UPDATE school_profile SET last_login_at = '' WHERE id = (SELECT id FROM school_profile LIMIT 1)"));
}

int DatabaseService::daysRemaining()
{
    const auto rows = database().query(QStringLiteral("SELECT last_login_at FROM school_profile LIMIT 1"));
    if (rows.empty())
        return 0;
    const QVariant value = rows.front().value(QStringLiteral("last_login_at"));
    // A NULL or a number in the column is not a string and counts as no login, as does text that
    // TimeText cannot parse. Each of these leads to an expired login, not to an error.
    if (value.typeId() != QMetaType::QString || value.toString().isEmpty())
        return 0;
    const auto stamp = TimeText::parse(value.toString());
    if (!stamp)
        return 0;
    const qint64 elapsedMs = Clock::now().toMSecsSinceEpoch() - stamp->toMSecsSinceEpoch();
    // A stamp 12.5 days old gives 12 and so 30 - 12 = 18 days left. After exactly 30 days the
    // result is 0 and the login has expired. A stamp 2.5 days ahead gives -2, hence 32.
    const qint64 days = elapsedMs / (qint64(86400) * 1000);  // truncated toward zero
    const qint64 remaining = 30 - days;
    return remaining >= 0 ? int(remaining) : 0;
}

bool DatabaseService::isLoginExpired() { return daysRemaining() <= 0; }

// ---- Students -----------------------------------------------------------------

std::vector<StudentRecord> DatabaseService::getAll()
{
    // Only the record's columns: the 21 unused fixed-subject columns and the two time
    // stamps would triple the work of reading a large school for nothing.
    return readAll<StudentRecord>(database().query(
        QStringLiteral("SELECT id, no, name, middle_name, surname, sex, class_name, stream, total, average, "
                       "overall_grade, overall_position FROM students ORDER BY no ASC")));
}

qint64 DatabaseService::insert(const StudentRecord& student)
{
    return insertRow(QStringLiteral("students"), student.toMap());
}

void DatabaseService::update(const StudentRecord& student)
{
    // Unlike updateClass, updateStream and updateSubject, which silently do nothing for a record
    // without an id, a pupil without one is an error, so an edit cannot be lost unnoticed.
    if (!student.id)
        throw DatabaseError("a pupil without an id cannot be updated");
    RowValues values = student.toMap();
    values.append({QStringLiteral("updated_at"), TimeText::isoNow()});
    updateRow(QStringLiteral("students"), *student.id, values);
}

void DatabaseService::deleteStudent(qint64 studentId)
{
    SqliteConnection& db = database();
    // If either DELETE throws, commit is not reached and both are undone, so a pupil never remains
    // with the marks already gone.
    Transaction transaction(db);
    db.execute(QStringLiteral("DELETE FROM student_marks WHERE student_id = ?"), {studentId});
    db.execute(QStringLiteral("DELETE FROM students WHERE id = ?"), {studentId});
    transaction.commit();
}

void DatabaseService::deleteAll()
{
    SqliteConnection& db = database();
    Transaction transaction(db);
    db.execute(QStringLiteral("DELETE FROM student_marks"));
    db.execute(QStringLiteral("DELETE FROM students"));
    transaction.commit();
}

int DatabaseService::count()
{
    return int(database().scalar(QStringLiteral("SELECT COUNT(*) FROM students")).toLongLong());
}

int DatabaseService::countWithMarks()
{
    // Looks at the stored total, not at student_marks: a pupil whose marks were saved but whose
    // total was not yet updated, or whose marks add up to 0, is not counted.
    return int(database().scalar(QStringLiteral("SELECT COUNT(*) FROM students WHERE total > 0")).toLongLong());
}

QList<QPair<QString, int>> DatabaseService::gradeDistribution()
{
    QList<QPair<QString, int>> result;
    // Seeding the list first fixes the order and keeps grades that no pupil has. With three pupils
    // at B and one at X, B becomes 3 in its place, the other seeded grades stay 0, and X is added
    // at the end with 1.
    for (const char* grade : {"A", "B", "C", "D", "E", "INC.", ""})
        result.append({QString::fromLatin1(grade), 0});
    const auto rows = database().query(
        QStringLiteral("SELECT overall_grade, COUNT(*) as cnt FROM students GROUP BY overall_grade"));
    for (const Row& row : rows) {
        const QString grade = row.value(QStringLiteral("overall_grade")).toString();
        const int count = row.value(QStringLiteral("cnt")).toInt();
        auto it = std::find_if(result.begin(), result.end(), [&](const auto& pair) { return pair.first == grade; });
        if (it != result.end())
            it->second = count;
        else
            result.append({grade, count});
    }
    return result;
}

// ---- Classes, streams and subjects ------------------------------------------

std::optional<QString> DatabaseService::className(qint64 classId)
{
    const QVariant name = database().scalar(QStringLiteral("SELECT name FROM classes WHERE id = ?"), {classId});
    // A missing row and a row whose name is NULL both give no value, while an empty name is
    // returned as an empty string.
    if (!name.isValid() || name.isNull())
        return std::nullopt;
    return name.toString();
}

std::vector<SchoolClass> DatabaseService::getClasses()
{
    return readAll<SchoolClass>(database().query(QStringLiteral("SELECT * FROM classes ORDER BY order_index ASC")));
}

qint64 DatabaseService::insertClass(const SchoolClass& schoolClass)
{
    return insertRow(QStringLiteral("classes"), schoolClass.toMap());
}

// Writes the class row only. Pupils belong to a class by the text in class_name, so after a rename
// getAllMarksForClass and computePositions find them only once their class_name has been changed
// too.
void DatabaseService::updateClass(const SchoolClass& schoolClass)
{
    if (schoolClass.id)
        updateRow(QStringLiteral("classes"), *schoolClass.id, schoolClass.toMap());
}

// Once the subjects are gone, mark rows that referred to them stay in student_marks, but the joins
// in getMarks and getAllMarksForClass no longer return them.
void DatabaseService::deleteClass(qint64 classId)
{
    SqliteConnection& db = database();
    Transaction transaction(db);
    db.execute(QStringLiteral("DELETE FROM streams WHERE class_id = ?"), {classId});
    db.execute(QStringLiteral("DELETE FROM subjects WHERE class_id = ?"), {classId});
    db.execute(QStringLiteral("DELETE FROM classes WHERE id = ?"), {classId});
    transaction.commit();
}

std::vector<SchoolStream> DatabaseService::getStreams(qint64 classId)
{
    // There is no ORDER BY, unlike for classes and subjects, so callers must not depend on the
    // order of the streams.
    return readAll<SchoolStream>(database().query(QStringLiteral("SELECT * FROM streams WHERE class_id = ?"), {classId}));
}

qint64 DatabaseService::insertStream(const SchoolStream& stream)
{
    return insertRow(QStringLiteral("streams"), stream.toMap());
}

void DatabaseService::updateStream(const SchoolStream& stream)
{
    if (stream.id)
        updateRow(QStringLiteral("streams"), *stream.id, stream.toMap());
}

void DatabaseService::deleteStream(qint64 streamId)
{
    database().execute(QStringLiteral("DELETE FROM streams WHERE id = ?"), {streamId});
}

std::vector<SchoolSubject> DatabaseService::getSubjects(qint64 classId)
{
    return readAll<SchoolSubject>(database().query(
        QStringLiteral("SELECT * FROM subjects WHERE class_id = ? ORDER BY order_index ASC"), {classId}));
}

qint64 DatabaseService::insertSubject(const SchoolSubject& subject)
{
    return insertRow(QStringLiteral("subjects"), subject.toMap());
}

void DatabaseService::updateSubject(const SchoolSubject& subject)
{
    if (subject.id)
        updateRow(QStringLiteral("subjects"), *subject.id, subject.toMap());
}

void DatabaseService::deleteSubject(qint64 subjectId)
{
    database().execute(QStringLiteral("DELETE FROM subjects WHERE id = ?"), {subjectId});
}

// ---- Marks ----------------------------------------------------------------------

std::vector<StudentMark> DatabaseService::getMarks(qint64 studentId)
{
    return readAll<StudentMark>(database().query(
        QStringLiteral("SELECT sm.*, s.name AS subject_name, s.max_marks AS max_marks "
                       "FROM student_marks sm JOIN subjects s ON s.id = sm.subject_id "
                       "WHERE sm.student_id = ? ORDER BY s.order_index ASC"),
        {studentId}));
}

std::vector<StudentMark> DatabaseService::getAllMarksForClass(qint64 classId)
{
    // Read straight from the statement, with no map per row: the documents of a whole
    // school read a hundred thousand marks, and the maps were most of that time.
    // The values are checked as StudentMark::fromMap checks them.
    Statement select(database().handle(),
                     QStringLiteral("SELECT sm.id, sm.student_id, sm.subject_id, sm.marks, sm.grade, sm.position "
                                    "FROM student_marks sm JOIN subjects s ON s.id = sm.subject_id "
                                    "JOIN students st ON st.id = sm.student_id "
                                    "WHERE st.class_name = (SELECT name FROM classes WHERE id = ?) "
                                    "ORDER BY st.no ASC, s.order_index ASC"));
    // Parameters count from 1 in SQLite, while result columns count from 0.
    select.bind(1, classId);
    std::vector<StudentMark> marks;
    while (select.step()) {
        StudentMark mark;
        mark.id = RowRead::id(select.value(0), "id");
        mark.student_id = RowRead::integer(select.value(1), "student_id", 0);
        mark.subject_id = RowRead::integer(select.value(2), "subject_id", 0);
        mark.marks = RowRead::real(select.value(3), "marks", 0);
        mark.grade = RowRead::text(select.value(4), "grade");
        mark.position = RowRead::integer(select.value(5), "position", 0);
        marks.push_back(std::move(mark));
    }
    return marks;
}

// Passing an empty list removes the pupil's marks. The old rows are deleted by studentId but each
// new row takes the student_id of its mark, so the two must agree. Mark rows get new ids on each
// save, so an id read earlier must not be reused.
void DatabaseService::saveMarks(qint64 studentId, const std::vector<StudentMark>& marks)
{
    SqliteConnection& db = database();
    Transaction transaction(db);
    db.execute(QStringLiteral("DELETE FROM student_marks WHERE student_id = ?"), {studentId});
    // Through the connection's kept statements: a class-wide save runs this for every pupil.
    for (const StudentMark& mark : marks)
        db.execute(QStringLiteral("INSERT INTO student_marks (student_id, subject_id, marks, grade, position) "
                                  "VALUES (?, ?, ?, ?, ?)"),
                   {mark.student_id, mark.subject_id, mark.marks, mark.grade, mark.position});
    transaction.commit();
}

void DatabaseService::updateStudentTotals(qint64 studentId, const QString& overallGrade, double total, double average)
{
    database().execute(
        QStringLiteral("UPDATE students SET total = ?, average = ?, overall_grade = ?, updated_at = ? WHERE id = ?"),
        {total, average, overallGrade, TimeText::isoNow(), studentId});
}

// Works from stored marks and totals, so it must run after both have been written. For marks 80,
// 75, 75 and one ABS in a subject the positions become 1, 2, 2 and 0. The name is needed because
// subjects are tied to the class by id but pupils by name.
void DatabaseService::computePositions(qint64 classId)
{
    SqliteConnection& db = database();
    const std::optional<QString> name = className(classId);
    if (!name)
        return;  // no such class
    const QString& className = *name;
    Transaction transaction(db);
    // Two statements rank the whole class: RANK() is standard competition ranking
    // (1, 2, 2, 4). Values are compared in tenths, as every document prints them, so
    // a total stored before totals were exact (286.99999999999994) ties with 287.
    // A pupil who missed a paper (grade ABS) takes no position in it: those rows are
    // a partition of their own and get 0. Only rows whose position changes are
    // looked up and written: a save that moves one pupil rewrites a handful of rows,
    // not the class.
    db.execute(QStringLiteral(
                   "UPDATE student_marks SET position = ranked.pos FROM (SELECT id, pos FROM ("
                   " SELECT sm.id AS id, sm.position AS old, CASE WHEN sm.grade = 'ABS' THEN 0 ELSE"
                   "  RANK() OVER (PARTITION BY sm.subject_id, sm.grade = 'ABS' ORDER BY ROUND(sm.marks * 10) DESC) END AS pos"
                   " FROM student_marks sm JOIN students st ON st.id = sm.student_id"
                   " JOIN subjects sub ON sub.id = sm.subject_id"
                   " WHERE sub.class_id = ?1 AND st.class_name = ?2) WHERE pos IS NOT old) AS ranked"
                   " WHERE student_marks.id = ranked.id"),
               {classId, className});
    // All pupils of the class are ranked here, including those with a total of 0; there is no
    // counterpart to the ABS rule. IS NOT is used for the comparison because it also treats a NULL
    // old position as different, where <> would yield NULL and skip the row.
    db.execute(QStringLiteral(
                   "UPDATE students SET overall_position = ranked.pos FROM (SELECT id, pos FROM ("
                   " SELECT id, overall_position AS old, RANK() OVER (ORDER BY ROUND(total * 10) DESC) AS pos"
                   " FROM students WHERE class_name = ?1) WHERE pos IS NOT old) AS ranked WHERE students.id = ranked.id"),
               {className});
    transaction.commit();
}
