// Every file KALVO writes comes back from its backup: the check of a chosen file is
// never stricter than what the live records may hold, whichever way they were
// written (an older version, a maximum lowered under the marks given, a close that
// froze them), and its limits are the program's own.
#include "backup_test_support.h"
#include "temp_database.h"

#include "backup/backup_service.h"
#include "calendar/exam_dates.h"
#include "exams/exam_service.h"
#include "marks/marks_service.h"
#include "platform/clock.h"
#include "remarks/remark_service.h"
#include "store/database_schema.h"
#include "store/pupil_store.h"
#include "store/records_file.h"
#include "store/sqlite_connection.h"
#include "store/structure_store.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace BackupTestSupport;

namespace {

// Makes the file at `path` the one `version` wrote: every table and column a later
// version brought is dropped.
void stripAfter(const QString& path, int version)
{
    SqliteConnection db(path);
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

QString frozenMarks()
{
    QStringList marks;
    for (const Row& row : RecordsFile::connection().query(
             "SELECT es.name AS subject, es.max_marks AS maximum, em.marks AS mark FROM exam_marks em"
             " JOIN exam_subjects es ON es.id = em.exam_subject_id WHERE em.marks > es.max_marks ORDER BY em.id"))
        marks << QStringLiteral("%1 %2/%3")
                     .arg(row.value("subject").toString(), row.value("mark").toString(),
                          row.value("maximum").toString());
    return marks.join(QStringLiteral(", "));
}

class RestoreWhatKalvoWrote : public ::testing::Test {
protected:
    void SetUp() override { Clock::set(QDateTime(QDate(2026, 4, 3), QTime(16, 0, 0))); }

    TempDatabase m_db;
};

// The school of the report: a version-5 file whose current marks hold one above its
// subject's maximum (an older KALVO wrote it) and one above a maximum lowered since.
// KALVO opens it and works; its backups restore before the exam is closed, and after
// the close has frozen those marks, which nobody can edit any more.
TEST_F(RestoreWhatKalvoWrote, aVersionFiveSchoolWithMarksAboveTheirMaximaClosesBacksUpAndRestores)
{
    const qint64 classId = StructureStore::classes().front().id.value();
    const std::vector<SchoolSubject> subjects = StructureStore::subjects(classId);
    ASSERT_EQ(subjects.size(), 7u);
    StudentRecord asha = pupil(1, "Asha");
    asha.id = PupilStore::insert(asha);
    StudentRecord baraka = pupil(2, "Baraka");
    baraka.id = PupilStore::insert(baraka);
    MarksService::saveStudentMarks(asha, subjects, {"50", "45", "40", "38", "36", "30", "28"});
    MarksService::saveStudentMarks(baraka, subjects, {"20", "25", "30", "35", "ABS", "12.5", "9"});
    RecordsFile::close();
    stripAfter(m_db.filePath(), 5);
    {
        SqliteConnection db(m_db.filePath());
        db.execute("UPDATE student_marks SET marks = 50.5 WHERE student_id = ? AND subject_id = ?",
                   {*asha.id, *subjects[0].id});
        db.execute("UPDATE subjects SET max_marks = 40 WHERE id = ?", {*subjects[1].id});
    }

    ASSERT_EQ(RecordsFile::connection().userVersion(), DatabaseSchema::kCurrentVersion);
    QString failure;
    const QString open = BackupService::createBackupFile();
    EXPECT_TRUE(BackupService::restoreFromBackup(open, &failure)) << failure.toStdString();

    ExamService::closeExam(classId);
    ASSERT_EQ(frozenMarks(), QStringLiteral("Maths 50.5/50, English 45/40"));
    Clock::set(QDateTime(QDate(2026, 4, 4), QTime(8, 0, 0)));
    const QString closed = BackupService::createBackupFile();
    const QStringList written = recordsIn(closed);
    PupilStore::insert(pupil(3, "Added After The Backup"));

    ASSERT_TRUE(BackupService::restoreFromBackup(closed, &failure)) << failure.toStdString();
    EXPECT_EQ(recordsIn(m_db.filePath()), written);
    EXPECT_EQ(frozenMarks(), QStringLiteral("Maths 50.5/50, English 45/40"));
}

// A good backup with a closed exam, ready to be changed by a test.
class RestoreLimits : public RestoreWhatKalvoWrote {
protected:
    void SetUp() override
    {
        RestoreWhatKalvoWrote::SetUp();
        const qint64 classId = StructureStore::classes().front().id.value();
        const std::vector<SchoolSubject> subjects = StructureStore::subjects(classId);
        StudentRecord asha = pupil(1, "Asha");
        asha.id = PupilStore::insert(asha);
        MarksService::saveStudentMarks(asha, subjects, {"50", "45", "40", "38", "36", "30", "28"});
        RecordsFile::connection().execute("INSERT INTO student_remarks (student_id, class_teacher) VALUES (?, 'Kind.')",
                                          {*asha.id});
        ExamService::closeExam(classId);
        RecordsFile::connection().execute("INSERT INTO student_remarks (student_id, class_teacher) VALUES (?, 'New.')",
                                          {*asha.id});
        m_good = BackupService::createBackupFile();
    }

    // A copy of the good backup changed by `sql`, with `value` bound to every "?".
    QString changedCopy(const QString& sql, const QString& value)
    {
        const QString path = m_files.filePath(QStringLiteral("changed_%1.db").arg(++m_copies));
        EXPECT_TRUE(QFile::copy(m_good, path));
        SqliteConnection db(path);
        for (const QString& statement : sql.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            db.execute(statement, QVariantList(statement.count(QLatin1Char('?')), value));
        return path;
    }

    // Whether a restore of `path` goes through, and the reason when it does not; the
    // live file is untouched by a refusal.
    bool restores(const QString& path, QString* failure)
    {
        const QByteArray liveBefore = readAll(m_db.filePath());
        const bool restored = BackupService::restoreFromBackup(path, failure);
        if (!restored) {
            EXPECT_EQ(readAll(m_db.filePath()), liveBefore);
        }
        return restored;
    }

    QString m_good;
    QTemporaryDir m_files;
    int m_copies = 0;
};

struct RemarkCase {
    const char* name;
    std::function<QString()> text;
    bool restores;
};
void PrintTo(const RemarkCase& remark, std::ostream* out) { *out << remark.name; }

QString repeated(const QString& piece, int times) { return piece.repeated(times); }

class RemarkLengths : public RestoreLimits, public ::testing::WithParamInterface<RemarkCase> {};

// The longest remark is the remarks' own limit, in the characters a person counts,
// wherever a remark is kept: the default of a grade, the one typed for a pupil now, and
// the one a closed exam's card printed.
TEST_P(RemarkLengths, areRefusedOnlyBeyondTheLimitTheProgramSavesTo)
{
    const QString text = GetParam().text();
    // Whatever the program lets a teacher save, a restore takes back.
    if (RemarkService::tooLong(text).isEmpty()) {
        ASSERT_TRUE(GetParam().restores);
    }
    struct Place {
        const char* table;
        const char* sql;
        const char* column;
    };
    const Place places[] = {
        {"default_remarks", "UPDATE default_remarks SET head_teacher = ? WHERE id = 2", "head_teacher"},
        {"student_remarks", "UPDATE student_remarks SET class_teacher = ? WHERE id = 2", "class_teacher"},
        {"exam_results", "UPDATE exam_results SET class_teacher_remark = ? WHERE id = 1", "class_teacher_remark"},
    };
    for (const Place& place : places) {
        SCOPED_TRACE(place.table);
        QString failure;
        const bool restored = restores(changedCopy(QLatin1String(place.sql), text), &failure);
        EXPECT_EQ(restored, GetParam().restores) << failure.toStdString();
        if (restored) {
            const QString id = QLatin1String(place.table) == QLatin1String("exam_results") ? "1" : "2";
            EXPECT_EQ(RecordsFile::connection()
                          .scalar(QStringLiteral("SELECT %1 FROM %2 WHERE id = %3")
                                      .arg(QLatin1String(place.column), QLatin1String(place.table), id))
                          .toString(),
                      text);
        } else {
            const QString row = QStringLiteral("the \"%1\" row with id %2 has the remark")
                                    .arg(QLatin1String(place.table),
                                         QLatin1String(place.table) == QLatin1String("exam_results") ? "1" : "2");
            EXPECT_TRUE(failure.contains(row)) << failure.toStdString();
            EXPECT_TRUE(failure.contains(QStringLiteral("at most %1").arg(RemarkService::kMaxLength)))
                << failure.toStdString();
        }
    }
}

const QString kFamily = QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466");

INSTANTIATE_TEST_SUITE_P(
    Texts, RemarkLengths,
    ::testing::Values(
        RemarkCase{"TheLongestAllowed", [] { return repeated("W", RemarkService::kMaxLength); }, true},
        RemarkCase{"OneLetterTooMany", [] { return repeated("a", RemarkService::kMaxLength + 1); }, false},
        RemarkCase{"AHundredThousandLetters", [] { return repeated("x", 100000); }, false},
        // Each one character, however many code points or UTF-16 units it takes.
        RemarkCase{"EmojiToTheLimit", [] { return repeated("\U0001F600", RemarkService::kMaxLength); }, true},
        RemarkCase{"FamiliesToTheLimit", [] { return repeated(kFamily, RemarkService::kMaxLength); }, true},
        RemarkCase{"AccentsThatCombine", [] { return repeated("e\u0301", RemarkService::kMaxLength); }, true},
        RemarkCase{"OneFamilyTooMany", [] { return repeated(kFamily, RemarkService::kMaxLength + 1); }, false},
        RemarkCase{"SkinTonesTooMany", [] { return repeated("\U0001F44D\U0001F3FD", RemarkService::kMaxLength + 1); },
                   false}),
    [](const auto& info) { return std::string(info.param.name); });

struct DateCase {
    const char* text;
    bool restores;
};

// A date restores when some version of KALVO could have written it: whatever the date
// fields read now, and every calendar day of the years 0001 to 9999, which earlier
// versions' fields took; never a year 0 or a day the calendar does not have.
TEST_F(RestoreLimits, datesAreTheOnesTheDateFieldsRead)
{
    const DateCase cases[] = {{"0001-01-01", true},  {"9999-12-31", true},  {"2024-02-29", true},
                              {"0000-06-15", false}, {"0000-01-01", false}, {"2026-02-29", false}};
    for (const DateCase& date : cases) {
        SCOPED_TRACE(date.text);
        const QString text = QLatin1String(date.text);
        if (ExamDates::read(text, QStringLiteral("closing date")).problem.isEmpty()) {
            ASSERT_TRUE(date.restores);
        }
        for (const char* table : {"classes", "exams"}) {
            SCOPED_TRACE(table);
            QString failure;
            const QString sql = QStringLiteral("UPDATE %1 SET opening_date = ? WHERE id = 1").arg(QLatin1String(table));
            const bool restored = restores(changedCopy(sql, text), &failure);
            EXPECT_EQ(restored, date.restores) << failure.toStdString();
            if (!restored) {
                EXPECT_TRUE(failure.contains(QStringLiteral("the \"%1\" row with id 1 has the opening date \"%2\"")
                                                 .arg(QLatin1String(table), text)))
                    << failure.toStdString();
            }
        }
    }
}

}  // namespace
