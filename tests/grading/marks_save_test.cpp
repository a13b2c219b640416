/*
 * Checks that saving one pupil's marks through MarksService leaves mark rows, totals, average,
 * grade and positions right for the whole class, reading the results back from the database. A
 * save validates first and then, as the failing triggers show, replaces the mark rows, writes the
 * totals and ranks, all in one transaction. Each save test gets a fresh fixture with its own
 * temporary database, adds a class with its subjects and then pupils, and reads pupils again
 * because a later save can move them. The last test checks instead that opening a file restores
 * its lookup indexes.
 */
#include "marks/marks_service.h"
#include "models/database_error.h"
#include "store/database_schema.h"
#include "store/pupil_store.h"
#include "store/records_file.h"
#include "store/structure_store.h"
#include "temp_database.h"
#include "test_school.h"

#include "qstring_printer.h"
#include <gtest/gtest.h>

namespace {

class MarksSaveTest : public ::testing::Test {
protected:
    TempDatabase m_db;
    TestSchool m_school;

    // A pupil's stored total and overall position, by id.
    static std::pair<double, qint64> overall(const StudentRecord& pupil)
    {
        // Read again by id: the record in hand dates from before the save, or from before other
        // pupils were ranked.
        const StudentRecord stored = TestSchool::pupil(*pupil.id);
        return {stored.total, stored.overall_position};
    }
};

TEST_F(MarksSaveTest, SaveWritesGradedRowsTotalsAndAverage)
{
    const qint64 classId = m_school.addClass(QStringLiteral("Std 4"), {QStringLiteral("A")}, {50, 50, 100});
    const auto subjects = m_school.subjects(classId);
    const StudentRecord pupil =
        m_school.addPupil(1, QStringLiteral("Asha"), QStringLiteral("Juma"), QStringLiteral("Std 4"));

    const MarksSummary summary = MarksService::saveStudentMarks(pupil, subjects, typedMarks({"41", "", "80"}));
    EXPECT_DOUBLE_EQ(summary.total, 121);

    const auto rows = TestSchool::markRows(*pupil.id);
    ASSERT_EQ(rows.size(), 3u);
    // Each tuple is subject id, mark, grade and position. The empty field becomes a row like the
    // others, with mark 0 and grade E, and still counts in the average: 41 + 0 + 80 = 121, and 121
    // / 3 = 40.33 is kept as 40.3.
    EXPECT_EQ(rows[0], std::make_tuple(*subjects[0].id, 41.0, QStringLiteral("A"), qint64(1)));
    EXPECT_EQ(rows[1], std::make_tuple(*subjects[1].id, 0.0, QStringLiteral("E"), qint64(1)));
    EXPECT_EQ(rows[2], std::make_tuple(*subjects[2].id, 80.0, QStringLiteral("A"), qint64(1)));
    const StudentRecord stored = TestSchool::pupil(*pupil.id);
    EXPECT_DOUBLE_EQ(stored.total, 121);
    EXPECT_DOUBLE_EQ(stored.average, 40.3) << "121 / 3 kept as printed";
    EXPECT_EQ(stored.overall_grade, QStringLiteral("B"));
    EXPECT_EQ(stored.overall_position, 1);
}

// "ABS" (any case, spaces around it) is a paper the pupil missed: stored as 0 with
// the grade "ABS", ranked in no position of that subject, the overall grade "INC.",
// the total and overall position formed as for everyone.
TEST_F(MarksSaveTest, AbsentPaperIsStoredAsABSWithoutASubjectPosition)
{
    const qint64 classId = m_school.addClass(QStringLiteral("Std 4"), {QStringLiteral("A")}, {50, 50});
    const auto subjects = m_school.subjects(classId);
    const StudentRecord sat =
        m_school.addPupil(1, QStringLiteral("Asha"), QStringLiteral("Juma"), QStringLiteral("Std 4"));
    MarksService::saveStudentMarks(sat, subjects, typedMarks({"5", "20"}));
    // Each round registers the second pupil anew and removes it at the end, so all three spellings
    // meet the same class with one other pupil in it.
    for (const char* absent : {"ABS", "abs", " Abs "}) {
        SCOPED_TRACE(absent);
        const StudentRecord missed =
            m_school.addPupil(2, QStringLiteral("Bahati"), QStringLiteral("Ali"), QStringLiteral("Std 4"));
        EXPECT_EQ(MarksService::validate(subjects, {QString::fromLatin1(absent), "45"}), (QStringList{"", ""}));
        const MarksSummary summary =
            MarksService::saveStudentMarks(missed, subjects, {QString::fromLatin1(absent), QStringLiteral("45")});
        EXPECT_EQ(summary.grade, QStringLiteral("INC."));
        EXPECT_DOUBLE_EQ(summary.total, 45);

        // The absent row: mark 0, grade ABS, no position; the pupil who sat the paper
        // with 5 is first in it, not tied with or above a 0.
        const auto rows = TestSchool::markRows(*missed.id);
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0], std::make_tuple(*subjects[0].id, 0.0, QStringLiteral("ABS"), qint64(0)));
        EXPECT_EQ(rows[1], std::make_tuple(*subjects[1].id, 45.0, QStringLiteral("A"), qint64(1)));
        EXPECT_EQ(std::get<3>(TestSchool::markRows(*sat.id)[0]), 1);
        const StudentRecord stored = TestSchool::pupil(*missed.id);
        EXPECT_DOUBLE_EQ(stored.total, 45);
        // The missed paper stays in the divisor: 45 / 2 = 22.5.
        EXPECT_DOUBLE_EQ(stored.average, 22.5);
        EXPECT_EQ(stored.overall_grade, QStringLiteral("INC."));
        EXPECT_EQ(stored.overall_position, 1);  // 45 beats 25 overall
        EXPECT_EQ(TestSchool::pupil(*sat.id).overall_position, 2);
        PupilStore::remove(*missed.id);
    }
    // A mark given later takes the subject's position again.
    const StudentRecord back =
        m_school.addPupil(3, QStringLiteral("Chausiku"), QStringLiteral("Ali"), QStringLiteral("Std 4"));
    // The first save makes the pupil incomplete and the second must clear that: 30 beats the other
    // pupil's 5 for position 1, and (30 + 10) / 2 = 20 gives D in place of "INC.".
    MarksService::saveStudentMarks(back, subjects, typedMarks({"ABS", "10"}));
    MarksService::saveStudentMarks(back, subjects, typedMarks({"30", "10"}));
    EXPECT_EQ(TestSchool::markRows(*back.id)[0],
              std::make_tuple(*subjects[0].id, 30.0, QStringLiteral("C"), qint64(1)));
    EXPECT_EQ(TestSchool::pupil(*back.id).overall_grade, QStringLiteral("D"));
}

TEST_F(MarksSaveTest, ClassWithoutSubjectsStoresZeroTotalsAndGradeE)
{
    m_school.addClass(QStringLiteral("Baby"), {}, {});
    const StudentRecord pupil =
        m_school.addPupil(1, QStringLiteral("Ali"), QStringLiteral("Said"), QStringLiteral("Baby"));
    // With no subjects the average would come to 0 / 0; it has to be stored as 0 and not as NaN.
    MarksService::saveStudentMarks(pupil, {}, {});
    EXPECT_TRUE(TestSchool::markRows(*pupil.id).empty());
    const StudentRecord stored = TestSchool::pupil(*pupil.id);
    EXPECT_EQ(stored.total, 0);
    EXPECT_EQ(stored.average, 0);
    EXPECT_EQ(stored.overall_grade, QStringLiteral("E"));
}

TEST_F(MarksSaveTest, InvalidFieldWritesNothing)
{
    const qint64 classId = m_school.addClass(QStringLiteral("Std 4"), {}, {50, 50});
    const StudentRecord pupil =
        m_school.addPupil(1, QStringLiteral("Asha"), QStringLiteral("Juma"), QStringLiteral("Std 4"));
    // Three ways to fail: 51 is above the maximum of 50, "nan" is a word that number parsers can
    // accept, and one field is too few for two subjects. The 45 in front is valid each time, so
    // checking and writing field by field would leave a row behind.
    for (const QStringList& fields : {typedMarks({"45", "51"}), typedMarks({"45", "nan"}), typedMarks({"45"})})
        EXPECT_THROW(MarksService::saveStudentMarks(pupil, m_school.subjects(classId), fields), InvalidMarksError);
    EXPECT_TRUE(TestSchool::markRows(*pupil.id).empty());
    EXPECT_EQ(TestSchool::pupil(*pupil.id).overall_grade, QString());
}

TEST_F(MarksSaveTest, EqualTotalsShareAPositionAndTheNextSkips)
{
    // Totals 300, 280, 280, 250 over six subjects of 50, two streams ranked together.
    const qint64 classId = m_school.addClass(QStringLiteral("Std 7"), {QStringLiteral("A"), QStringLiteral("B")},
                                             {50, 50, 50, 50, 50, 50});
    const auto subjects = m_school.subjects(classId);
    const QStringList fields[] = {
        typedMarks({"50", "50", "50", "50", "50", "50"}), typedMarks({"50", "50", "50", "50", "40", "40"}),
        typedMarks({"40", "40", "50", "50", "50", "50"}), typedMarks({"45", "45", "40", "40", "40", "40"})};
    const char* streams[] = {"A", "B", "A", "B"};
    std::vector<StudentRecord> pupils;
    for (int i = 0; i < 4; ++i) {
        pupils.push_back(m_school.addPupil(i + 1, QStringLiteral("P%1").arg(i), QStringLiteral("S"),
                                           QStringLiteral("Std 7"), QString::fromLatin1(streams[i])));
        MarksService::saveStudentMarks(pupils.back(), subjects, fields[i]);
    }
    // A position is one more than the number of pupils with a higher total: two share 2, and the
    // last has three above it, so 4.
    const qint64 expected[] = {1, 2, 2, 4};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(overall(pupils[size_t(i)]).second, expected[i]) << i;
    // First subject: 50, 50, 40, 45 gives 1, 1, 4, 3.
    const qint64 firstSubject[] = {1, 1, 4, 3};
    // Subject positions are worked out again for pupils saved earlier. After three saves the marks
    // 50, 50, 40 rank 1, 1, 3; the fourth pupil's 45 then takes 3 and pushes the 40 down to 4.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(std::get<3>(TestSchool::markRows(*pupils[size_t(i)].id).front()), firstSubject[i]) << i;
}

TEST_F(MarksSaveTest, PupilNeverGivenMarksRanksOverallOnlyAndLast)
{
    const qint64 classId = m_school.addClass(QStringLiteral("Std 5"), {}, {50, 50});
    const auto subjects = m_school.subjects(classId);
    const StudentRecord a = m_school.addPupil(1, QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("Std 5"));
    const StudentRecord b = m_school.addPupil(2, QStringLiteral("B"), QStringLiteral("B"), QStringLiteral("Std 5"));
    const StudentRecord never = m_school.addPupil(3, QStringLiteral("C"), QStringLiteral("C"), QStringLiteral("Std 5"));
    MarksService::saveStudentMarks(a, subjects, typedMarks({"10", ""}));
    MarksService::saveStudentMarks(b, subjects, typedMarks({"20", "5"}));
    EXPECT_EQ(overall(b).second, 1);
    EXPECT_EQ(overall(a).second, 2);
    EXPECT_EQ(overall(never), std::make_pair(0.0, qint64(3)));
    EXPECT_TRUE(TestSchool::markRows(*never.id).empty());
    EXPECT_EQ(std::get<3>(TestSchool::markRows(*a.id)[1]), 2) << "an empty field is ranked as 0";
}

TEST_F(MarksSaveTest, PupilOfUnknownClassIsSavedWithoutRanking)
{
    const qint64 classId = m_school.addClass(QStringLiteral("Std 5"), {}, {50});
    const StudentRecord other = m_school.addPupil(1, QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("Std 5"));
    MarksService::saveStudentMarks(other, m_school.subjects(classId), typedMarks({"30"}));
    // No class of this name was added, so there is nothing to rank within; the totals are still
    // stored, with position 0.
    const StudentRecord lost =
        m_school.addPupil(2, QStringLiteral("B"), QStringLiteral("B"), QStringLiteral("Old Class"));
    MarksService::saveStudentMarks(lost, m_school.subjects(classId), typedMarks({"40"}));
    EXPECT_EQ(overall(lost), std::make_pair(40.0, qint64(0)));
    EXPECT_EQ(std::get<3>(TestSchool::markRows(*lost.id).front()), 0);
    // The 40 of the pupil outside the class does not push the 30 down.
    EXPECT_EQ(overall(other).second, 1);
}

TEST_F(MarksSaveTest, SavingAgainReplacesEveryRowOfThePupil)
{
    const qint64 classId = m_school.addClass(QStringLiteral("Std 6"), {}, {50, 50, 50});
    auto subjects = m_school.subjects(classId);
    const StudentRecord pupil = m_school.addPupil(1, QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("Std 6"));
    MarksService::saveStudentMarks(pupil, subjects, typedMarks({"10", "20", "30"}));
    StructureStore::deleteSubject(*subjects[1].id);
    // Read again after the deletion: there must be one field for each subject, so two texts
    // against the old list of three would be refused.
    subjects = m_school.subjects(classId);
    MarksService::saveStudentMarks(pupil, subjects, typedMarks({"11", "33"}));
    // Counted in the table itself, without naming subjects, so a row left over for the deleted
    // subject would make it 3.
    EXPECT_EQ(RecordsFile::connection()
                  .scalar(QStringLiteral("SELECT COUNT(*) FROM student_marks WHERE student_id = ?"), {*pupil.id})
                  .toInt(),
              2);
    const auto rows = TestSchool::markRows(*pupil.id);
    EXPECT_EQ(std::get<1>(rows[0]), 11);
    EXPECT_EQ(std::get<1>(rows[1]), 33);
    EXPECT_DOUBLE_EQ(TestSchool::pupil(*pupil.id).total, 44);
}

// Each trigger makes one step of the save fail for real, after the earlier steps
// have already written inside the transaction.
class InterruptedSaveTest : public MarksSaveTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(InterruptedSaveTest, LeavesMarksTotalsAndPositionsAsTheyWere)
{
    const qint64 classId = m_school.addClass(QStringLiteral("Std 7"), {}, {50, 50});
    const auto subjects = m_school.subjects(classId);
    const StudentRecord first = m_school.addPupil(1, QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("Std 7"));
    const StudentRecord second =
        m_school.addPupil(2, QStringLiteral("B"), QStringLiteral("B"), QStringLiteral("Std 7"));
    MarksService::saveStudentMarks(first, subjects, typedMarks({"40", "40"}));
    // The totals are now 80 and 42.3. The failing save would bring the second pupil to 100, which
    // changes its marks, its totals and both positions; a step with nothing to write would not set
    // off its trigger.
    MarksService::saveStudentMarks(second, subjects, typedMarks({"30", "12.3"}));

    // Collects what a save can touch, in a fixed order so that two dumps compare row by row. The
    // LEFT JOIN keeps a pupil in the dump even if its mark rows are gone, and updated_at gives
    // away a write that put the same values back.
    const auto dump = [] {
        return RecordsFile::connection().query(
            QStringLiteral("SELECT s.id, s.total, s.average, s.overall_grade, s.overall_position, s.updated_at,"
                           " m.subject_id, m.marks, m.grade, m.position FROM students s"
                           " LEFT JOIN student_marks m ON m.student_id = s.id ORDER BY s.id, m.subject_id"));
    };
    const auto before = dump();
    // A temporary trigger exists only on the connection that made it, so the save has to run on
    // this same connection to meet it.
    RecordsFile::connection().exec(QString::fromLatin1(GetParam()));

    // The second pupil would move to the top: every step has something to change.
    EXPECT_THROW(MarksService::saveStudentMarks(second, subjects, typedMarks({"50", "50"})), DatabaseError);
    // All the triggers share one name, so this drop serves each parameter. It must come before the
    // repeated save, which would otherwise fail again.
    RecordsFile::connection().exec(QStringLiteral("DROP TRIGGER fail_save"));
    EXPECT_EQ(dump(), before);

    // The connection is usable again and the same save now goes through.
    MarksService::saveStudentMarks(second, subjects, typedMarks({"50", "50"}));
    EXPECT_EQ(TestSchool::pupil(*second.id).overall_position, 1);
}

// RAISE(ABORT) undoes only the statement that fired it and leaves the transaction open, so the
// earlier writes vanish only if the save rolls back. The first trigger waits for the highest
// subject id so that, with subjects saved in id order, one row has already been written.
INSTANTIATE_TEST_SUITE_P(FailingSteps, InterruptedSaveTest,
                         ::testing::Values(
                             // While replacing the mark rows.
                             "CREATE TEMP TRIGGER fail_save BEFORE INSERT ON student_marks WHEN NEW.subject_id ="
                             " (SELECT MAX(id) FROM subjects) BEGIN SELECT RAISE(ABORT, 'disk full'); END",
                             // While writing the totals, after the marks were replaced.
                             "CREATE TEMP TRIGGER fail_save BEFORE UPDATE OF total ON students"
                             " BEGIN SELECT RAISE(ABORT, 'disk full'); END",
                             // While ranking, after marks and totals were written.
                             "CREATE TEMP TRIGGER fail_save BEFORE UPDATE OF overall_position ON students"
                             " BEGIN SELECT RAISE(ABORT, 'disk full'); END"));

}  // namespace

namespace {

QStringList indexNames()
{
    QStringList names;
    // The name filter leaves out the indexes SQLite makes for itself, whose names start with
    // sqlite_. Sorting lets the caller compare whole lists.
    for (const Row& row : RecordsFile::connection().query(
             QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND name LIKE 'idx_%' ORDER BY name")))
        names << row.value(QStringLiteral("name")).toString();
    return names;
}

// The save and the ranking look marks up by pupil and subject, and pupils by class
// name and number, and closed exams by pupil, by exam and by class, and the highest
// number a closed exam keeps; a file that lacks those indexes (made before they
// existed) gets them on open.
TEST(StoreIndexesTest, EveryOpenedFileHasTheLookupIndexes)
{
    TempDatabase db;
    const QStringList expected{
        QStringLiteral("idx_exam_marks_exam"),       QStringLiteral("idx_exam_results_exam"),
        QStringLiteral("idx_exam_results_no"),       QStringLiteral("idx_exam_results_student_exam"),
        QStringLiteral("idx_exam_subjects_exam"),    QStringLiteral("idx_exams_class"),
        QStringLiteral("idx_student_marks_student"), QStringLiteral("idx_student_marks_subject"),
        QStringLiteral("idx_students_class_name"),   QStringLiteral("idx_students_no")};
    EXPECT_EQ(indexNames(), expected);
    // Dropping the indexes makes the new file look like one from before they existed. Its version
    // number is not touched, so the indexes have to come back without a version change to prompt
    // it.
    for (const QString& name : expected)
        RecordsFile::connection().exec(QStringLiteral("DROP INDEX ") + name);
    // The index on the pupil alone, which the pupil-and-exam one replaced, goes.
    RecordsFile::connection().exec(QStringLiteral("CREATE INDEX idx_exam_results_student ON exam_results(student_id)"));
    // Confirms the starting point: only the retired index is left, so finding the expected list
    // later is the work of reopening.
    ASSERT_EQ(indexNames(), QStringList{QStringLiteral("idx_exam_results_student")});
    // After the close, the next connection() call, inside indexNames, opens the file again, and
    // that opening does the repair.
    RecordsFile::close();
    EXPECT_EQ(indexNames(), expected);
    EXPECT_EQ(RecordsFile::connection().userVersion(), DatabaseSchema::kCurrentVersion);
}

}  // namespace
