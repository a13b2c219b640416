#pragma once

#include "models/school_class.h"
#include "models/school_profile.h"
#include "models/school_stream.h"
#include "models/school_subject.h"
#include "models/student_mark.h"
#include "models/student_record.h"
#include "store/sqlite_connection.h"

#include <QList>
#include <QPair>
#include <QString>
#include <memory>
#include <vector>

// The single access path to the database file "kalvo_records.db". It owns one
// shared connection, opened on first use and kept until close(); the next use after
// close() opens the file again (and migrates it, so a restored older copy works).
//
// Everything runs synchronously on the calling thread; the connection belongs to
// the user-interface thread. Every failure (open, statement, unreadable row) throws
// DatabaseError carrying SQLite's message. Values are always bound parameters.
// Operations made of several statements run in one transaction, nested as a
// savepoint when the caller already holds one, so a failure leaves nothing half done.
class DatabaseService {
public:
    static constexpr int kSchemaVersion = 5;
    static inline const QString kFileName = QStringLiteral("kalvo_records.db");

    // The folder that holds the database file. Until set, "databases" under the
    // current working directory at the moment of the first open.
    static void setDatabasesDirectory(const QString& directory);
    static QString databasesDirectory();
    // Full path of the database file (whether open or not).
    static QString databasePath();

    // How the next open treats the file. ReadWrite, the program's way: the folder and
    // file are created when missing, and the file is migrated and seeded (a file of
    // another program is refused untouched). ReadOnly, for tools that only read: the
    // file is opened read-only and nothing is ever written; a missing file, another
    // program's file or one that would need migrating is refused with a DatabaseError
    // that says so (DatabaseSchema::requireCurrent). Closes the held connection.
    enum class Access { ReadWrite, ReadOnly };
    static void setAccess(Access access);

    // The open connection; opens, creates, migrates and seeds the file when none is held.
    // Throws DatabaseError when the file cannot be opened or is refused (see setAccess).
    static SqliteConnection& database();
    // Closes the held connection, if any. The next operation re-opens the file.
    static void close();
    static bool isOpen();

    // ---- School profile -------------------------------------------------------
    // The first row of school_profile, or no value when the table is empty.
    static std::optional<SchoolProfile> getProfile();
    // Inserts (no id) or updates (with id) every column. app_password: '' keeps the
    // stored value, a hash is written back as it is, any other text is hashed.
    static void saveProfile(const SchoolProfile& profile);
    // Writes only last_backup_date of the profile row with this id.
    static void saveLastBackupDate(qint64 profileId, const QString& when);

    // ---- Login ----------------------------------------------------------------
    // True when the entry matches the app password (hash or earlier plain text), the
    // SMTP password exactly, or the installation's recovery code. '' never matches.
    static bool checkPassword(const QString& entry);
    // Stores the hash of the new password, inserting a profile row when there is none.
    static void updateAppPassword(const QString& password);
    // Stamps last_login_at with Clock::now() (inserting a row when there is none).
    static void saveLoginTimestamp();
    static void clearLoginTimestamp();
    // 30 minus the whole days (truncated) since last_login_at; never below 0, not
    // capped above 30 for a stamp in the future. 0 when empty, NULL or unreadable.
    static int daysRemaining();
    static bool isLoginExpired();

    // ---- Students ---------------------------------------------------------------
    static std::vector<StudentRecord> getAll();  // ORDER BY no
    static qint64 insert(const StudentRecord& student);
    // Writes every column of the record and stamps updated_at with the local time.
    static void update(const StudentRecord& student);
    // Removes the pupil's marks and the pupil, in one transaction.
    static void deleteStudent(qint64 studentId);
    // Removes every pupil and every mark; profile, classes, streams and subjects stay.
    static void deleteAll();
    static int count();
    static int countWithMarks();  // pupils whose total is above 0
    // Pupils per overall grade, always holding "A", "B", "C", "D", "E", "INC." and ''
    // (in that order, 0 when absent), then any other grade text found.
    static QList<QPair<QString, int>> gradeDistribution();

    // ---- Classes, streams and subjects -----------------------------------------
    static std::vector<SchoolClass> getClasses();  // ORDER BY order_index
    // The name of the class with this id; no value when there is none.
    static std::optional<QString> className(qint64 classId);
    static qint64 insertClass(const SchoolClass& schoolClass);
    static void updateClass(const SchoolClass& schoolClass);
    // Removes the class's streams and subjects and the class; pupils and marks stay.
    static void deleteClass(qint64 classId);
    static std::vector<SchoolStream> getStreams(qint64 classId);
    static qint64 insertStream(const SchoolStream& stream);
    static void updateStream(const SchoolStream& stream);
    static void deleteStream(qint64 streamId);
    static std::vector<SchoolSubject> getSubjects(qint64 classId);  // ORDER BY order_index
    static qint64 insertSubject(const SchoolSubject& subject);
    static void updateSubject(const SchoolSubject& subject);
    static void deleteSubject(qint64 subjectId);

    // ---- Marks --------------------------------------------------------------------
    // The pupil's marks of subjects that still exist, in subject order.
    static std::vector<StudentMark> getMarks(qint64 studentId);
    // The marks of every pupil whose class_name is the class's current name,
    // ordered by pupil number, then subject order.
    static std::vector<StudentMark> getAllMarksForClass(qint64 classId);
    // Replaces all of the pupil's mark rows with the list, in one transaction.
    static void saveMarks(qint64 studentId, const std::vector<StudentMark>& marks);
    // Sets total, average, overall_grade and updated_at; overall_position stays.
    static void updateStudentTotals(qint64 studentId, const QString& overallGrade, double total, double average);
    // Ranks every subject and the totals of the class (all streams together) by
    // standard competition ranking (1, 2, 2, 4), one statement each; values compare
    // in tenths (as printed), so equal marks and equal totals always tie. Mark rows
    // of subjects of other classes are left alone. An id that names no class
    // changes nothing. Runs in one transaction.
    static void computePositions(qint64 classId);

private:
    static std::unique_ptr<SqliteConnection> initDatabase();
    static qint64 insertRow(const QString& table, const RowValues& values);
    static void updateRow(const QString& table, qint64 id, const RowValues& values);
};
