#pragma once

#include <QString>
#include <QStringList>
#include <vector>

class SqliteConnection;

// Brings a database file to schema version 9 and seeds the default school and the
// default remarks of each grade.
// A file that holds tables but not this system's is refused before anything is
// written (see inspect): the foreign file stays byte for byte as it was.
// An empty file (no schema object at all, whatever its version header says) and
// version 0 (a new file) run every creation step and the seed; versions 1 to 8
// run the steps they lack; a version above 9 runs nothing and is stamped 9. Every
// step checks for what it adds (CREATE TABLE IF NOT EXISTS, ADD COLUMN only when
// the table lacks it), so it leaves a file that already has it unchanged: a file of
// this version that an older KALVO stamped back to 5, 6, 7 or 8 gets steps 6 to 9
// again and keeps its history, remarks and calendar exactly (step 7 seeds the default
// remarks only into an empty table, step 8 gives sittings only to exams without one,
// step 9 builds a calendar and the school's exams only where there are none). All of it
// runs in one exclusive transaction with the version
// stamp: a failure rolls back to the file's old version and layout and rethrows.
// A version-5 file's current marks become each class's current exam (they are the
// current exam; nothing is copied); a version-6 file's classes get no remarks typed
// and no dates (every remark follows its grade's default); a version-7 file's
// promotion moves get no class or stream ids and no remarks (an undo then finds the
// classes by name and brings back no remark), and its closed exams get their
// sittings (fillMissingSittings) and are marked as not reopenable (reopenable 0:
// their closes did not keep what a reopening puts back); a version-8 file gets a
// calendar and the school's exams built from its records (fillMissingCalendar,
// fillMissingSchoolExams), its closed exams untouched. Every open also
// makes sure the lookup indexes on student_marks(student_id), student_marks(subject_id),
// students(class_name), students(no), exam_results(student_id, exam_id),
// exam_results(exam_id), exam_results(no), exam_subjects(exam_id), exam_marks(exam_id)
// and exams(class_id) exist; they hold no data and change no version.
namespace DatabaseSchema {
constexpr int kCurrentVersion = 9;

// One column: the version that brought it and its definition as CREATE TABLE and
// ALTER TABLE ADD COLUMN write it ("TEXT NOT NULL DEFAULT ''").
struct Column {
    QString name;
    int since = 1;
    QString definition;
    // False for the columns nothing reads any more (the 21 fixed-subject columns and
    // the two time stamps of students): a copy without them is still this system's,
    // and gets their defaults.
    bool read = true;
};
// One table: the version that brought it, its columns in table order (a column
// brought later stands after the older ones, where ALTER TABLE puts it) and the
// table constraints written after the columns.
struct Table {
    QString name;
    int since = 1;
    std::vector<Column> columns;
    QStringList constraints;
};
// Every table of the current version, in the order the versions brought them. The
// creation and upgrade steps below are written from this list, and a restore checks
// a backup's tables and columns against it.
const std::vector<Table>& tables();

// What a file holds, read without changing it. Empty: no table, view, index or
// trigger. Kalvo: a real table "students" with the pupil columns every version of
// this system has had (no, name, middle_name, surname, sex, stream, total, average,
// overall_grade, overall_position), so a file of any version, older or later. Foreign: anything else, for example
// another program's file that merely has a table called "students".
enum class Contents { Empty, Kalvo, Foreign };
Contents inspect(SqliteConnection& db);

// Throws DatabaseError (code 0, a message naming the file) for a Foreign file,
// before any write. Otherwise migrates as described above.
void migrate(SqliteConnection& db);
// Every table, column and index of the current version in a new, empty file, with
// no row seeded, stamped with the current version (a restore fills the tables).
void createEmpty(SqliteConnection& db);
// The default profile when the profile table is empty, and the default class with
// its streams and subjects when the classes table is empty (what a file from
// version 1, which had neither table, gets on its upgrade).
void seedMissingDefaults(SqliteConnection& db);
// The default remark of each grade when the table has none (what a file from before
// version 7 gets on its upgrade, and a restore of such a backup).
void seedMissingRemarks(SqliteConnection& db);

// Gives every closed exam without a sitting (0) the sitting it was closed in, as far
// as the file shows it: the exams one close of every class wrote are consecutive by
// id, of distinct classes, share title, year and term and were closed within seconds
// of each other; any other exam is a sitting of its own. Exams that have a sitting
// keep it. What step 8 of the upgrade does, and a restore of an older backup.
void fillMissingSittings(SqliteConnection& db);

// The school's calendar when the file keeps none, built from what it holds: a school
// whose titles are those of the sequence KALVO offered before (OPENER, MID-TERM, END
// OF TERM), or whose exams tell no term, gets that sequence's three terms in its own
// spelling of the titles; any other school gets the terms its exams were set in, each
// with the titles it sat in that term in the order it first sat them. No weights are
// set. Step 9 of the upgrade, and a restore of an older backup.
void fillMissingCalendar(SqliteConnection& db);
// The exams of the whole school when the file keeps none: each sitting of more than
// one class becomes a closed exam of the school, and the school's exam title and year
// its open one. Step 9 of the upgrade, and a restore of an older backup.
void fillMissingSchoolExams(SqliteConnection& db);

// For a connection that only reads: throws DatabaseError (code 0, a message naming
// the file) when the file is Foreign or Empty, or when its version is below 9, so
// that it would need the steps above (the message says to start KALVO once to bring
// it up to date). A later version is accepted, as migrate accepts it. Writes nothing.
void requireCurrent(SqliteConnection& db);
}  // namespace DatabaseSchema
