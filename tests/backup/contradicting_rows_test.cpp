// A backup whose rows each hold a value KALVO writes, but which contradict each other:
// a closed exam's documents, a pupil's history and the undo of a promotion would print
// wrong figures or put back the wrong pupils. Each is refused, naming the table and
// the row, before the live file is touched; the school as the program wrote it comes
// back whole.
#include "backup_test_support.h"
#include "temp_database.h"
#include "test_school.h"

#include "backup/backup_service.h"
#include "exams/exam_service.h"
#include "marks/marks_service.h"
#include "platform/clock.h"
#include "school/promotion_service.h"
#include "store/pupil_store.h"
#include "store/records_file.h"
#include "store/sqlite_connection.h"
#include "store/structure_store.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace BackupTestSupport;

namespace {

// Two classes, each with two subjects, whose exams were closed together (exam 1 of
// Standard VI: results 1 and 2, marks 1 to 4; exam 2 of Standard VII: results 3 to
// 5, marks 5 to 10), then a promotion (moves 1 and 2 into Standard VII, pupils 3 to 5
// leave school: moves 3 to 5) and the next exam's first marks for pupil 1. All of it
// through the program's own saves, close and promotion.
class ContradictingRows : public ::testing::Test {
protected:
    void SetUp() override
    {
        Clock::set(QDateTime(QDate(2026, 12, 1), QTime(9, 0, 0)));
        TestSchool school;
        const qint64 six = school.addClass("Standard VI", {"A"}, {50, 50});
        const qint64 seven = school.addClass("Standard VII", {"A"}, {50, 50});
        const auto save = [&](qint64 classId, const StudentRecord& pupil, const QStringList& marks) {
            MarksService::saveStudentMarks(pupil, StructureStore::subjects(classId), marks);
        };
        save(six, school.addPupil(1, "Asha", "Mollel", "Standard VI"), {"45", "38.5"});
        save(six, school.addPupil(2, "Baraka", "Juma", "Standard VI", "A", "M"), {"30", "ABS"});
        save(seven, school.addPupil(3, "Chausiku", "Temba", "Standard VII"), {"41", "40"});
        save(seven, school.addPupil(4, "Daudi", "Swai", "Standard VII", "A", "M"), {"12", "22"});
        save(seven, school.addPupil(5, "Elia", "Mrema", "Standard VII", "A", "M"), {"0", "50"});
        ASSERT_EQ(ExamService::closeAll().closed.size(), 2u);
        PromotionPlan plan = PromotionService::buildPlan();
        ASSERT_EQ(plan.incompleteReason(), QString());
        const PromotionService::Result promoted = PromotionService::promote(plan);
        ASSERT_EQ(promoted.moved, 2);
        ASSERT_EQ(promoted.left, 3);
        save(seven, TestSchool::pupil(1), {"44", "39"});

        // The ids the cases below name.
        SqliteConnection& db = RecordsFile::connection();
        ASSERT_EQ(idsOf("SELECT id FROM exams WHERE class_id = ?", six), QList<qint64>{1});
        ASSERT_EQ(idsOf("SELECT id FROM exam_results WHERE exam_id = 1 AND student_id = ?", 2), QList<qint64>{2});
        ASSERT_EQ(idsOf("SELECT id FROM exam_marks WHERE exam_id = 1 AND student_id = ?", 2), (QList<qint64>{3, 4}));
        ASSERT_EQ(idsOf("SELECT id FROM exam_subjects WHERE exam_id = ?", 2), (QList<qint64>{3, 4}));
        ASSERT_EQ(idsOf("SELECT id FROM former_students WHERE promotion_id = ?", 1), (QList<qint64>{3, 4, 5}));
        ASSERT_EQ(idsOf("SELECT id FROM promotion_moves WHERE left_school = 0 AND promotion_id = ?", 1),
                  (QList<qint64>{1, 2}));
        m_firstLiveMark = db.scalar("SELECT MIN(id) FROM student_marks").toLongLong();
        m_firstLiveSubject =
            db.scalar("SELECT subject_id FROM student_marks WHERE id = ?", {m_firstLiveMark}).toLongLong();

        m_good = BackupService::createBackupFile();
    }

    static QList<qint64> idsOf(const char* sql, qint64 value)
    {
        QList<qint64> ids;
        for (const Row& row : RecordsFile::connection().query(QLatin1String(sql) + " ORDER BY id", {value}))
            ids << row.value("id").toLongLong();
        return ids;
    }

    QString m_good;
    qint64 m_firstLiveMark = 0;
    qint64 m_firstLiveSubject = 0;
    QTemporaryDir m_files;
    TempDatabase m_db;
};

TEST_F(ContradictingRows, theSchoolAsTheProgramWroteItComesBack)
{
    const QStringList written = recordsIn(m_good);
    ASSERT_EQ(written.filter("exam_marks: ").size(), 10);
    ASSERT_EQ(written.filter("promotion_moves: ").size(), 5);
    PupilStore::removeAll();

    QString failure;
    ASSERT_TRUE(BackupService::restoreFromBackup(m_good, &failure)) << failure.toStdString();
    EXPECT_EQ(recordsIn(m_db.filePath()), written);
}

// One exam's frozen marks need not lie together in the file (another program may have
// renumbered them): such a file is checked all the same and restores whole.
TEST_F(ContradictingRows, marksOfOneExamAmongAnothersComeBack)
{
    const QString mixed = m_files.filePath("mixed.db");
    ASSERT_TRUE(QFile::copy(m_good, mixed));
    SqliteConnection(mixed).exec(
        "UPDATE exam_marks SET id = 100 WHERE id = 4; UPDATE exam_marks SET id = 4 WHERE id = 5;"
        " UPDATE exam_marks SET id = 5 WHERE id = 100");
    const QStringList written = recordsIn(mixed);
    ASSERT_EQ(written.filter("exam_marks: ").size(), 10);

    QString failure;
    ASSERT_TRUE(BackupService::restoreFromBackup(mixed, &failure)) << failure.toStdString();
    EXPECT_EQ(recordsIn(m_db.filePath()), written);
}

// A file whose count of pupil ids stands below the ids its history names: a new pupil
// registered after the restore must not take a former pupil's id, and with it that
// pupil's closed exams (and the undo's row).
TEST_F(ContradictingRows, aNewPupilAfterTheRestoreTakesNoIdTheHistoryHolds)
{
    const QString lowered = m_files.filePath("lowered.db");
    ASSERT_TRUE(QFile::copy(m_good, lowered));
    SqliteConnection(lowered).exec("UPDATE sqlite_sequence SET seq = 2 WHERE name = 'students'");

    QString failure;
    ASSERT_TRUE(BackupService::restoreFromBackup(lowered, &failure)) << failure.toStdString();
    const qint64 id = PupilStore::insert(pupil(6, "Registered After The Restore"));

    EXPECT_GT(id, 5);
    SqliteConnection& db = RecordsFile::connection();
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM exam_results WHERE student_id = ?", {id}).toInt(), 0);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM former_students WHERE id = ?", {id}).toInt(), 0);
}

struct Contradiction {
    const char* name;
    // Changes a copy of the good backup; %1 is the first current mark's id, %2 its subject's.
    const char* sql;
    // What the refusal says after "contradict each other: " (%1 and %2 as above).
    const char* says;
};
void PrintTo(const Contradiction& contradiction, std::ostream* out) { *out << contradiction.name; }

class RestoreRefusesContradiction : public ContradictingRows, public ::testing::WithParamInterface<Contradiction> {};

TEST_P(RestoreRefusesContradiction, namingTheTableAndRowWithTheLiveFileUntouched)
{
    const QString bad = m_files.filePath("contradicting.db");
    ASSERT_TRUE(QFile::copy(m_good, bad));
    const auto filled = [this](const char* text) {
        return QString::fromUtf8(text)
            .replace("%1", QString::number(m_firstLiveMark))
            .replace("%2", QString::number(m_firstLiveSubject));
    };
    SqliteConnection(bad).exec(filled(GetParam().sql));
    const QString says = filled(GetParam().says);
    PupilStore::insert(pupil(9, "Added After The Backup"));
    const QByteArray liveBefore = readAll(m_db.filePath());

    const BackupService::FileCheck check = BackupService::checkBackupFile(bad);
    EXPECT_FALSE(check.ok);
    EXPECT_TRUE(check.reason.contains("This backup file holds records that contradict each other: " + says))
        << check.reason.toStdString();
    QString failure;
    EXPECT_FALSE(BackupService::restoreFromBackup(bad, &failure));
    EXPECT_TRUE(failure.contains(says)) << failure.toStdString();

    EXPECT_EQ(readAll(m_db.filePath()), liveBefore);
    EXPECT_TRUE(pupilNames().contains("Added After The Backup"));
    EXPECT_EQ(QDir(m_db.directory()).entryList(QDir::Files | QDir::Hidden), QStringList{"kalvo_records.db"});
}

INSTANTIATE_TEST_SUITE_P(
    Rows, RestoreRefusesContradiction,
    ::testing::Values(
        // The card printed one of the two ("Maths 0 E") beside a total counting the other.
        Contradiction{"SecondFrozenMarkOfAPupilInASubject",
                      "INSERT INTO exam_marks (id, exam_id, student_id, exam_subject_id, marks, grade, position)"
                      " SELECT 9001, exam_id, student_id, exam_subject_id, 0, 'E', 0 FROM exam_marks WHERE id = 1",
                      "the \"exam_marks\" row with id 9001 is a second mark of the pupil with id 1 in the subject "
                      "with id 1 of the exam with id 1"},
        Contradiction{"FrozenMarkInASubjectOfAnotherExam", "UPDATE exam_marks SET exam_subject_id = 3 WHERE id = 2",
                      "the \"exam_marks\" row with id 2 is a mark in the subject with id 3, which is not a subject "
                      "of the exam with id 1"},
        Contradiction{"FrozenMarkInASubjectThatIsNotThere", "UPDATE exam_marks SET exam_subject_id = 99 WHERE id = 2",
                      "the \"exam_marks\" row with id 2 is a mark in the subject with id 99"},
        Contradiction{"FrozenMarkOfNoExam", "UPDATE exam_marks SET exam_id = 99 WHERE id = 3",
                      "the \"exam_marks\" row with id 3 belongs to the exam with id 99, which the file does not hold"},
        // The same where the two marks lie among the exam's others.
        Contradiction{"TwoFrozenMarksOfAPupilInOneSubjectInPlace",
                      "UPDATE exam_marks SET exam_subject_id = (SELECT exam_subject_id FROM exam_marks WHERE id = 3)"
                      " WHERE id = 4",
                      "the \"exam_marks\" row with id 4 is a second mark of the pupil with id 2 in the subject "
                      "with id 1 of the exam with id 1"},
        // And among another exam's marks.
        Contradiction{"TwoFrozenMarksOfAPupilInOneSubjectApart",
                      "UPDATE exam_marks SET exam_subject_id = (SELECT exam_subject_id FROM exam_marks WHERE id = 3)"
                      " WHERE id = 4; UPDATE exam_marks SET id = 100 WHERE id = 4; UPDATE exam_marks SET id = 4"
                      " WHERE id = 5; UPDATE exam_marks SET id = 5 WHERE id = 100",
                      "the \"exam_marks\" row with id 5 is a second mark of the pupil with id 2 in the subject "
                      "with id 1 of the exam with id 1"},
        Contradiction{"FrozenMarkOfAPupilTheExamDidNotFreeze",
                      "INSERT INTO exam_marks (id, exam_id, student_id, exam_subject_id, marks, grade, position)"
                      " VALUES (9001, 1, 3, 1, 20, 'C', 0)",
                      "the \"exam_marks\" row with id 9001 is a mark of the pupil with id 3, who has no result in "
                      "the exam with id 1"},
        // The class became "out of" one more than it had.
        Contradiction{"CopiedPupilResult",
                      "INSERT INTO exam_results (id, exam_id, student_id, no, name, middle_name, surname, sex, stream,"
                      " total, average, overall_grade, overall_position) SELECT 9001, exam_id, student_id, no, name,"
                      " middle_name, surname, sex, stream, total, average, overall_grade, overall_position"
                      " FROM exam_results WHERE id = 1",
                      "the \"exam_results\" row with id 9001 is a second result of the pupil with id 1 in the exam "
                      "with id 1"},
        Contradiction{"ResultOfAPupilTheClassDidNotHave",
                      "INSERT INTO exam_results (id, exam_id, student_id, no, name, middle_name, surname, sex, stream,"
                      " total, average, overall_grade, overall_position) VALUES (9001, 2, 777, 4, 'Fake', '', 'Pupil',"
                      " 'F', 'A', 60, 30, 'C', 2)",
                      "the \"exams\" row with id 2 has the class size 3, but 4 of its pupils have a total above 0"},
        Contradiction{
            "ResultOfNoExam", "UPDATE exam_results SET exam_id = 99 WHERE id = 1",
            "the \"exam_results\" row with id 1 belongs to the exam with id 99, which the file does not hold"},
        Contradiction{"ResultInTheExamOfAnotherClass", "UPDATE exam_results SET exam_id = 2 WHERE id = 2",
                      "the \"exam_marks\" row with id 3 is a mark of the pupil with id 2, who has no result in the "
                      "exam with id 1"},
        Contradiction{"FrozenSubjectTwiceInOneExam",
                      "INSERT INTO exam_subjects (id, exam_id, name, max_marks, order_index)"
                      " SELECT 9001, exam_id, name, max_marks, order_index FROM exam_subjects WHERE id = 1",
                      "the \"exam_subjects\" row with id 9001 is a second subject in place 1 of the exam with id 1"},
        Contradiction{"FrozenSubjectOfNoExam", "UPDATE exam_subjects SET exam_id = 99 WHERE id = 4",
                      "the \"exam_subjects\" row with id 4 belongs to the exam with id 99, which the file does not "
                      "hold"},
        Contradiction{"ClassSizeThatIsNotItsResults", "UPDATE exams SET class_size = 41 WHERE id = 2",
                      "the \"exams\" row with id 2 has the class size 41, but 3 of its pupils have a total above 0"},
        // Undo said "5 put back" and left the two pupils where the promotion put them.
        Contradiction{"MovesOfNoPromotion", "UPDATE promotion_moves SET promotion_id = 7 WHERE id IN (1, 2)",
                      "the \"promotion_moves\" row with id 1 belongs to the promotion with id 7, which the file does "
                      "not hold"},
        Contradiction{"SecondMoveOfAPupil",
                      "INSERT INTO promotion_moves (id, promotion_id, student_id, from_class, from_stream, to_class,"
                      " to_stream, left_school) SELECT 9001, promotion_id, student_id, from_class, from_stream,"
                      " to_class, to_stream, left_school FROM promotion_moves WHERE id = 1",
                      "the \"promotion_moves\" row with id 9001 is a second move of the pupil with id 1 in the "
                      "promotion with id 1"},
        Contradiction{"FormerPupilOfNoPromotion", "UPDATE former_students SET promotion_id = 7 WHERE id = 4",
                      "the \"former_students\" row with id 4 belongs to the promotion with id 7, which the file does "
                      "not hold"},
        Contradiction{
            "FormerPupilStillAtSchool",
            "INSERT INTO students (id, no, name, class_name, stream) VALUES (5, 5, 'Elia', 'Standard VII', 'A')",
            "the \"former_students\" row with id 5 is a former pupil whose id a pupil at school has too"},
        Contradiction{"SecondCurrentMarkOfAPupilInASubject",
                      "INSERT INTO student_marks (id, student_id, subject_id, marks, grade, position)"
                      " SELECT 9001, student_id, subject_id, 0, 'E', 0 FROM student_marks WHERE id = %1",
                      "the \"student_marks\" row with id 9001 is a second mark of the pupil with id 1 in the subject "
                      "with id %2"}),
    [](const auto& info) { return std::string(info.param.name); });

// The remark and the date of a closed exam that no save of KALVO writes are refused
// as values, naming the row too.
TEST_F(ContradictingRows, aRemarkOfAHundredThousandCharactersAndTheYearZeroAreRefused)
{
    const struct {
        const char* sql;
        const char* says;
    } cases[] = {
        {"UPDATE exam_results SET class_teacher_remark = replace(hex(zeroblob(50000)), '0', 'x') WHERE id = 3",
         "the \"exam_results\" row with id 3 has the remark \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx…\" of 100000 "
         "characters"},
        {"UPDATE exams SET closing_date = '0000-03-01' WHERE id = 1",
         "the \"exams\" row with id 1 has the closing date \"0000-03-01\", which is not a date KALVO writes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        const QString bad = m_files.filePath("value.db");
        QFile::remove(bad);
        ASSERT_TRUE(QFile::copy(m_good, bad));
        SqliteConnection(bad).exec(QLatin1String(c.sql));
        const QByteArray liveBefore = readAll(m_db.filePath());
        QString failure;
        EXPECT_FALSE(BackupService::restoreFromBackup(bad, &failure));
        EXPECT_TRUE(failure.contains(QString::fromUtf8(c.says))) << failure.toStdString();
        EXPECT_EQ(readAll(m_db.filePath()), liveBefore);
    }
}

}  // namespace
