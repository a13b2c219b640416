#include "store/database_schema.h"

#include "models/database_error.h"
#include "models/school_profile.h"
#include "platform/time_text.h"
#include "store/sqlite_connection.h"
#include "store/statement.h"
#include "store/transaction.h"

#include <QDir>
#include <QStringList>
#include <optional>
#include <set>

using DatabaseSchema::kCurrentVersion;

namespace {

// The columns of "students" that every version of this system has had and reads, the
// same ones the restore's check asks of a backup; another program's pupils table
// does not have them all. (The 21 fixed-subject columns are not asked for: nothing
// reads them, and copies made by hand have been seen without them.)
QStringList ownStudentColumns()
{
    QStringList names;
    for (const DatabaseSchema::Table& table : DatabaseSchema::tables()) {
        if (table.name != QLatin1String("students"))
            continue;
        for (const DatabaseSchema::Column& column : table.columns) {
            if (column.since == 1 && column.read && column.name != QLatin1String("id"))
                names << column.name;
        }
    }
    return names;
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

// What `version` brought: the tables it created, with the columns they had then,
// and the columns it added to older tables (each only when missing).
void createStep(SqliteConnection& db, int version)
{
    for (const DatabaseSchema::Table& table : DatabaseSchema::tables()) {
        if (table.since > version)
            continue;
        if (table.since == version) {
            QStringList items;
            for (const DatabaseSchema::Column& column : table.columns) {
                if (column.since == version)
                    items << QStringLiteral("  %1 %2").arg(column.name, column.definition);
            }
            for (const QString& constraint : table.constraints)
                items << QStringLiteral("  ") + constraint;
            db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (\n%2\n)").arg(table.name, items.join(",\n")));
            continue;
        }
        const QStringList present = columnsOf(db, table.name);
        for (const DatabaseSchema::Column& column : table.columns) {
            if (column.since == version && !present.contains(column.name))
                db.exec(
                    QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(table.name, column.name, column.definition));
        }
    }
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
        const QStringList subjects{QStringLiteral("Maths"),   QStringLiteral("English"), QStringLiteral("Kiswahili"),
                                   QStringLiteral("Sc/Tech"), QStringLiteral("CME"),     QStringLiteral("SST"),
                                   QStringLiteral("V/Skills")};
        for (int i = 0; i < subjects.size(); ++i) {
            db.execute(
                QStringLiteral("INSERT INTO subjects (class_id, name, max_marks, order_index) VALUES (?, ?, ?, ?)"),
                {classId, subjects[i], 50.0, qint64(i + 1)});
        }
    }
}

// The school's default remarks, one row per overall grade, when it has none: plain
// sentences the school changes in Setup. Part of step 7; a file that already has
// rows (an upgrade run again after an older KALVO stamped the file back) keeps them.
void seedDefaultRemarks(SqliteConnection& db)
{
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM default_remarks")).toLongLong() != 0)
        return;
    struct Defaults {
        const char* grade;
        const char* classTeacher;
        const char* headTeacher;
    };
    static const Defaults defaults[] = {
        {"A", "Excellent work. Keep it up.", "Excellent results. Well done."},
        {"B", "Very good work. Aim even higher.", "Very good results. Keep working hard."},
        {"C", "Good effort. More practice will raise your marks.", "Fair results. More effort is needed."},
        {"D", "Below average. Needs more effort and regular practice.", "Work harder and ask your teachers for help."},
        {"E", "Weak results. Needs close support at school and at home.", "Much more effort is needed next term."},
        {"INC.", "Some papers were missed, so the results are incomplete.",
         "Results incomplete: every paper must be sat."},
    };
    for (const Defaults& row : defaults) {
        db.execute(QStringLiteral("INSERT INTO default_remarks (grade, class_teacher, head_teacher) VALUES (?, ?, ?)"),
                   {QString::fromLatin1(row.grade), QString::fromLatin1(row.classTeacher),
                    QString::fromLatin1(row.headTeacher)});
    }
}

// A pupil's exams, an exam's results, subjects and marks, and a class's exams:
// without them a pupil's history and a closed exam's documents read every frozen row
// of the school's years (1.5 million marks after five years of a large school); and
// the highest pupil number kept in closed exams, read each time a number is handed
// out. A pupil's exams are kept in exam order, so a card's last few exams are read
// from the newest back without the years before them; that index took the place of
// one on the pupil alone, which it serves as well. Part of step 6 and made again on
// every open, like the lookups below.
void ensureHistoryIndexes(SqliteConnection& db)
{
    try {
        db.exec(QStringLiteral("DROP INDEX IF EXISTS idx_exam_results_student;"
                               "CREATE INDEX IF NOT EXISTS idx_exam_results_student_exam"
                               " ON exam_results(student_id, exam_id);"
                               "CREATE INDEX IF NOT EXISTS idx_exam_results_exam ON exam_results(exam_id);"
                               "CREATE INDEX IF NOT EXISTS idx_exam_subjects_exam ON exam_subjects(exam_id);"
                               "CREATE INDEX IF NOT EXISTS idx_exam_results_no ON exam_results(no);"
                               "CREATE INDEX IF NOT EXISTS idx_exam_marks_exam ON exam_marks(exam_id);"
                               "CREATE INDEX IF NOT EXISTS idx_exams_class ON exams(class_id);"));
    } catch (const DatabaseError&) {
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
    ensureHistoryIndexes(db);
}

// Exams closed in one close of the school (closeAll) were written by one write
// transaction: consecutive ids, each class once, the class's title, year and term,
// and closing times a few milliseconds apart (each exam stamped as it was frozen).
// Nothing else ties them together in a file from before sittings were kept, so an
// exam without a sitting joins the one of the exam just before it (by id) when that
// exam had no sitting either, they share title, year and term, its class is not in
// that sitting yet and it was closed at most kSameCloseGapMs after it; otherwise it is a
// sitting of its own. Two closes through the window are seconds apart (a dialog
// each); a whole school of 50 classes closes in well under a second.
constexpr qint64 kSameCloseGapMs = 5000;

void fillSittings(SqliteConnection& db)
{
    struct Open {
        qint64 sitting = 0;
        QString title;
        QString year;
        qint64 term = 0;
        std::set<qint64> classes;
        std::optional<QDateTime> last;
    };
    std::optional<Open> open;
    Statement update(db.handle(), QStringLiteral("UPDATE exams SET sitting = ? WHERE id = ?"));
    const std::vector<Row> rows = db.query(QStringLiteral(
        "SELECT id, class_id, title, year, term, closed_at, COALESCE(sitting, 0) AS sitting FROM exams ORDER BY id"));
    for (const Row& row : rows) {
        const qint64 id = row.value(QStringLiteral("id")).toLongLong();
        if (row.value(QStringLiteral("sitting")).toLongLong() != 0) {
            open.reset();
            continue;
        }
        const qint64 classId = row.value(QStringLiteral("class_id")).toLongLong();
        const QString title = row.value(QStringLiteral("title")).toString();
        const QString year = row.value(QStringLiteral("year")).toString();
        const qint64 term = row.value(QStringLiteral("term")).toLongLong();
        const std::optional<QDateTime> closed = TimeText::parse(row.value(QStringLiteral("closed_at")).toString());
        const bool joins = open && open->title == title && open->year == year && open->term == term &&
                           !open->classes.count(classId) && closed && open->last && *open->last <= *closed &&
                           open->last->msecsTo(*closed) <= kSameCloseGapMs;
        if (!joins)
            open = Open{id, title, year, term, {}, std::nullopt};
        open->classes.insert(classId);
        open->last = closed;
        update.reset();
        update.bind(1, open->sitting);
        update.bind(2, id);
        update.step();
    }
}

// Every step from nothing, as a new file gets them.
void createAllTables(SqliteConnection& db)
{
    for (int version = 1; version <= kCurrentVersion; ++version)
        createStep(db, version);
}

}  // namespace

namespace DatabaseSchema {

const std::vector<Table>& tables()
{
    static const std::vector<Table> list = [] {
        const QString id = QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
        const QString text = QStringLiteral("TEXT NOT NULL DEFAULT ''");
        const QString real = QStringLiteral("REAL NOT NULL DEFAULT 0");
        const QString whole = QStringLiteral("INTEGER NOT NULL DEFAULT 0");
        const QString required = QStringLiteral("INTEGER NOT NULL");
        const QString name = QStringLiteral("TEXT NOT NULL");
        const QString now = QStringLiteral("TEXT NOT NULL DEFAULT (datetime('now'))");

        Table students{QStringLiteral("students"), 1, {}, {}};
        students.columns = {{"id", 1, id},        {"no", 1, required}, {"name", 1, text},  {"middle_name", 1, text},
                            {"surname", 1, text}, {"sex", 1, text},    {"stream", 1, text}};
        // The first version's fixed subjects, kept in every file and read by nothing.
        for (const char* prefix : {"maths", "english", "kiswahili", "science_tech", "cme", "sst", "v_skills"}) {
            const QString subject = QLatin1String(prefix);
            students.columns.push_back({subject + QStringLiteral("_marks"), 1, real, false});
            students.columns.push_back({subject + QStringLiteral("_grade"), 1, text, false});
            students.columns.push_back({subject + QStringLiteral("_position"), 1, whole, false});
        }
        students.columns.insert(students.columns.end(), {{"total", 1, real},
                                                         {"average", 1, real},
                                                         {"overall_grade", 1, text},
                                                         {"overall_position", 1, whole},
                                                         {"created_at", 1, now, false},
                                                         {"updated_at", 1, now, false},
                                                         {"class_name", 2, text}});

        const Table profile{
            QStringLiteral("school_profile"),
            2,
            {{"id", 2, id},
             {"school_name", 2, text},
             {"address", 2, text},
             {"phone", 2, text},
             {"exam_title", 2, text},
             {"exam_year", 2, text},
             {"backup_email", 3, text},
             {"smtp_server", 3, QStringLiteral("TEXT NOT NULL DEFAULT '%1'").arg(SchoolProfile::kDefaultSmtpServer)},
             {"smtp_port", 3, QStringLiteral("INTEGER NOT NULL DEFAULT %1").arg(SchoolProfile::kDefaultSmtpPort)},
             {"smtp_user", 3, text},
             {"smtp_password", 3, text},
             {"last_backup_date", 3, text},
             {"last_login_at", 4, text},
             {"app_password", 4, text}},
            {}};
        const Table classes{QStringLiteral("classes"),
                            2,
                            {{"id", 2, id},
                             {"name", 2, name},
                             {"order_index", 2, whole},
                             {"exam_title", 5, text},
                             {"exam_year", 5, text},
                             {"exam_term", 6, whole},
                             {"closing_date", 7, text},
                             {"opening_date", 7, text}},
                            {}};
        const QString ofClass = QStringLiteral("FOREIGN KEY (class_id) REFERENCES classes(id) ON DELETE CASCADE");
        const Table streams{
            QStringLiteral("streams"), 2, {{"id", 2, id}, {"class_id", 2, required}, {"name", 2, name}}, {ofClass}};
        const Table subjects{QStringLiteral("subjects"),
                             2,
                             {{"id", 2, id},
                              {"class_id", 2, required},
                              {"name", 2, name},
                              {"max_marks", 2, QStringLiteral("REAL NOT NULL DEFAULT 50")},
                              {"order_index", 2, whole}},
                             {ofClass}};
        const Table marks{QStringLiteral("student_marks"),
                          2,
                          {{"id", 2, id},
                           {"student_id", 2, required},
                           {"subject_id", 2, required},
                           {"marks", 2, real},
                           {"grade", 2, text},
                           {"position", 2, whole}},
                          {QStringLiteral("FOREIGN KEY (student_id) REFERENCES students(id) ON DELETE CASCADE"),
                           QStringLiteral("FOREIGN KEY (subject_id) REFERENCES subjects(id) ON DELETE CASCADE")}};

        // Version 6: the school's history. A closed exam is a frozen copy of what its
        // documents printed, holding texts and numbers rather than references to live
        // rows, so no later rename, move or deletion reaches it. class_id and
        // student_id are the live ids at closing (to list a class's exams and to link a
        // pupil's exams); they may dangle later. Ids only grow (AUTOINCREMENT), so an
        // exam's id orders it in time. `title` and `year` are the exam's as its file
        // names and lists carry them (the school's, where the class had none of its
        // own); `heading` is the examination heading exactly as the documents printed
        // it, since a class with a title and no year printed the title alone while its
        // file names carried the school's year ('' in a row written without it: the
        // heading is then made from title, term and year).
        const QString real6 = QStringLiteral("REAL NOT NULL");
        const Table exams{QStringLiteral("exams"),
                          6,
                          {{"id", 6, id},
                           {"class_id", 6, required},
                           {"class_name", 6, name},
                           {"title", 6, name},
                           {"year", 6, name},
                           {"term", 6, whole},
                           {"heading", 6, text},
                           {"school_name", 6, name},
                           {"school_address", 6, name},
                           {"school_phone", 6, name},
                           {"class_size", 6, required},
                           {"closed_at", 6, name},
                           {"closing_date", 7, text},
                           {"opening_date", 7, text},
                           // Version 8: the exams closed together in one close (every
                           // class's at once) are one sitting of the school, named by the
                           // id of the sitting's first exam; a class closed on its own is
                           // a sitting of its own (its own id). 0 only until step 8 gives
                           // an older row its sitting.
                           {"sitting", 8, whole},
                           // Also version 8: what reopening a closed exam puts back on its
                           // class besides the frozen rows: the class's own exam title
                           // and year as the class row held them ('' where the class
                           // followed the school's), and 1 in `reopenable` when the close
                           // kept them and which remarks were typed (0 for an exam closed
                           // before version 8, which cannot be reopened exactly). A
                           // reopened exam is removed, and leaves its sitting with it.
                           {"class_exam_title", 8, text},
                           {"class_exam_year", 8, text},
                           {"reopenable", 8, whole}},
                          {}};
        const Table examSubjects{QStringLiteral("exam_subjects"),
                                 6,
                                 {{"id", 6, id},
                                  {"exam_id", 6, required},
                                  {"name", 6, name},
                                  {"max_marks", 6, real6},
                                  {"order_index", 6, required}},
                                 {}};
        const Table examResults{QStringLiteral("exam_results"),
                                6,
                                {{"id", 6, id},
                                 {"exam_id", 6, required},
                                 {"student_id", 6, required},
                                 {"no", 6, required},
                                 {"name", 6, name},
                                 {"middle_name", 6, name},
                                 {"surname", 6, name},
                                 {"sex", 6, name},
                                 {"stream", 6, name},
                                 {"total", 6, real6},
                                 {"average", 6, real6},
                                 {"overall_grade", 6, name},
                                 {"overall_position", 6, required},
                                 {"class_teacher_remark", 7, text},
                                 {"head_teacher_remark", 7, text},
                                 // Version 8: 1 where the remark beside it was typed for the
                                 // pupil, 0 where it was the default of the pupil's grade (so
                                 // a reopened exam's default follows the grade again).
                                 {"class_teacher_typed", 8, whole},
                                 {"head_teacher_typed", 8, whole}},
                                {}};
        const Table examMarks{QStringLiteral("exam_marks"),
                              6,
                              {{"id", 6, id},
                               {"exam_id", 6, required},
                               {"student_id", 6, required},
                               {"exam_subject_id", 6, required},
                               {"marks", 6, real6},
                               {"grade", 6, name},
                               {"position", 6, required}},
                              {}};
        // Pupils who left school at a promotion, with the id they had in students (the
        // link to their closed exams) and the class and stream they left from. The
        // results columns and the two time stamps are kept as the pupil row had them, so
        // undoing the promotion puts the row back exactly as it was.
        const Table formerStudents{QStringLiteral("former_students"),
                                   6,
                                   {{"id", 6, QStringLiteral("INTEGER PRIMARY KEY")},
                                    {"no", 6, required},
                                    {"name", 6, text},
                                    {"middle_name", 6, text},
                                    {"surname", 6, text},
                                    {"sex", 6, text},
                                    {"class_name", 6, text},
                                    {"stream", 6, text},
                                    {"left_at", 6, text},
                                    {"promotion_id", 6, whole},
                                    {"total", 6, real},
                                    {"average", 6, real},
                                    {"overall_grade", 6, text},
                                    {"overall_position", 6, whole},
                                    {"created_at", 6, text},
                                    {"updated_at", 6, text}},
                                   {}};
        // A promotion may be undone while the fingerprint of students and
        // student_marks still matches the one taken right after it.
        const Table promotions{QStringLiteral("promotions"),
                               6,
                               {{"id", 6, id}, {"made_at", 6, text}, {"fingerprint", 6, text}, {"undone", 6, whole}},
                               {}};
        // Version 8: a move also keeps the ids of the class and stream the pupil came
        // from (0: not known, as in a move recorded before, or a stream the class did not
        // have), so an undo follows a class or stream renamed since; and the remarks typed
        // for the pupil that the promotion cleared (NULL: none typed), so the undo brings
        // them back.
        const Table promotionMoves{QStringLiteral("promotion_moves"),
                                   6,
                                   {{"id", 6, id},
                                    {"promotion_id", 6, required},
                                    {"student_id", 6, required},
                                    {"from_class", 6, text},
                                    {"from_stream", 6, text},
                                    {"to_class", 6, text},
                                    {"to_stream", 6, text},
                                    {"left_school", 6, whole},
                                    {"from_class_id", 8, whole},
                                    {"from_stream_id", 8, whole},
                                    {"class_teacher_remark", 8, QStringLiteral("TEXT")},
                                    {"head_teacher_remark", 8, QStringLiteral("TEXT")}},
                                   {}};

        // Version 7: the teachers' remarks. The school's default remark of each overall
        // grade, and the remarks typed for a pupil in the current exam: NULL in a
        // remark means "the default of the pupil's grade", so the remark follows the
        // grade until someone types one. A closed exam keeps the remarks as its cards
        // printed them (exam_results), and the dates on the class (the current exam's
        // closing date and the next term's opening date, "YYYY-MM-DD" or '' for none)
        // go with it into exams.
        const Table defaultRemarks{
            QStringLiteral("default_remarks"),
            7,
            {{"id", 7, id}, {"grade", 7, name}, {"class_teacher", 7, text}, {"head_teacher", 7, text}},
            {QStringLiteral("UNIQUE (grade)")}};
        const QString remark = QStringLiteral("TEXT");
        const Table studentRemarks{
            QStringLiteral("student_remarks"),
            7,
            {{"id", 7, id}, {"student_id", 7, required}, {"class_teacher", 7, remark}, {"head_teacher", 7, remark}},
            {QStringLiteral("UNIQUE (student_id)")}};
        // Version 9: the school's calendar and the exams the whole school sits. A term
        // is named by its number in the year (1 to 3, as a class's term is); its exams
        // stand in `order_index` order (1..n). A weight is NULL while not set. At most
        // one planned exam has `year_result` 1: its result alone is the year's (none:
        // the year's result comes from the terms' weights).
        const QString weight = QStringLiteral("REAL");
        const Table calendarTerms{QStringLiteral("calendar_terms"),
                                  9,
                                  {{"id", 9, id},
                                   {"term", 9, required},
                                   {"name", 9, text},
                                   {"closing_date", 9, text},
                                   {"opening_date", 9, text},
                                   {"weight", 9, weight}},
                                  {QStringLiteral("UNIQUE (term)")}};
        const Table calendarExams{QStringLiteral("calendar_exams"),
                                  9,
                                  {{"id", 9, id},
                                   {"term", 9, required},
                                   {"order_index", 9, required},
                                   {"title", 9, name},
                                   {"short_title", 9, text},
                                   {"weight", 9, weight},
                                   {"year_result", 9, whole}},
                                  {}};
        // One sitting of the whole school: its title, year, term and dates as headings
        // print them; while open (`sitting` 0) it is the exam the classes without one of
        // their own are marking; once closed, `sitting` names the sitting its classes'
        // closed exams carry (exams.sitting), so a closed exam's own rows stay the only
        // copy of what it printed.
        const Table schoolExams{QStringLiteral("school_exams"),
                                9,
                                {{"id", 9, id},
                                 {"title", 9, name},
                                 {"year", 9, name},
                                 {"term", 9, whole},
                                 {"closing_date", 9, text},
                                 {"opening_date", 9, text},
                                 {"sitting", 9, whole},
                                 {"opened_at", 9, text},
                                 {"closed_at", 9, text}},
                                {}};
        return std::vector<Table>{students,       profile,       classes,        streams,        subjects,
                                  marks,          exams,         examSubjects,   examResults,    examMarks,
                                  formerStudents, promotions,    promotionMoves, defaultRemarks, studentRemarks,
                                  calendarTerms,  calendarExams, schoolExams};
    }();
    return list;
}

void createEmpty(SqliteConnection& db)
{
    Transaction transaction(db, Transaction::Kind::Exclusive);
    createAllTables(db);
    ensureIndexes(db);
    db.setUserVersion(kCurrentVersion);
    transaction.commit();
}

void seedMissingDefaults(SqliteConnection& db) { seedDefaults(db); }

void seedMissingRemarks(SqliteConnection& db) { seedDefaultRemarks(db); }

void fillMissingSittings(SqliteConnection& db) { fillSittings(db); }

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
        seedDefaultRemarks(db);
        fillMissingCalendar(db);
        fillMissingSchoolExams(db);
    } else if (version < kCurrentVersion) {
        for (int step = version + 1; step <= kCurrentVersion; ++step) {
            createStep(db, step);
            if (step == 2)
                seedDefaults(db);
            if (step == 7)
                seedDefaultRemarks(db);
            if (step == 8)
                fillSittings(db);
            if (step == 9) {
                fillMissingCalendar(db);
                fillMissingSchoolExams(db);
            }
        }
    }
    if (version < kCurrentVersion)
        ensureIndexes(db);
    db.setUserVersion(kCurrentVersion);
    transaction.commit();
}

}  // namespace DatabaseSchema
