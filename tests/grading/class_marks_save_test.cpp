/*
 * Saves the marks of a whole class in one call and checks what lands in the records database,
 * which lists are refused and what remains after a failure. The fixture builds two classes, and
 * the tests drive MarksService on one of them while the other, already ranked, shows whether a
 * save strays. Some tests read single pupils back; others take a snapshot with results() and
 * compare it before and after, or between two ways of saving. Saving and reading back meet in the
 * shared records connection, so each test gets a fresh fixture.
 */
#include "marks/marks_service.h"
#include "models/database_error.h"
#include "store/records_file.h"
#include "temp_database.h"
#include "test_school.h"

#include "qstring_printer.h"
#include <gtest/gtest.h>

namespace {

// Everything a save writes, without ids of mark rows and time stamps, so two ways of
// saving the same marks can be compared.
std::vector<Row> results()
{
    // The left join gives a pupil without mark rows one line with null mark columns, so a mark row
    // that appears or vanishes changes the result. Pupils of both classes are included, and the
    // fixed order lets two snapshots be compared with ==.
    return RecordsFile::connection().query(
        QStringLiteral("SELECT s.id, s.total, s.average, s.overall_grade, s.overall_position,"
                       " m.subject_id, m.marks, m.grade, m.position FROM students s"
                       " LEFT JOIN student_marks m ON m.student_id = s.id ORDER BY s.id, m.subject_id"));
}

// Members are built in the order declared and destroyed in reverse, so m_db has to stay above
// m_school, which adds its classes and pupils to that database.
class ClassMarksSaveTest : public ::testing::Test {
protected:
    TempDatabase m_db;
    TestSchool m_school;
    qint64 m_classId = 0;
    qint64 m_otherClassId = 0;
    std::vector<StudentRecord> m_pupils;  // three of "Std 6"
    StudentRecord m_outsider;             // of "Std 5", already ranked

    void SetUp() override
    {
        // Two subjects out of 50 each. Pupils 0 and 2 go to A and pupil 1 to B, so a place counted
        // within A or B would differ from one counted over the whole class.
        m_classId = m_school.addClass(QStringLiteral("Std 6"), {QStringLiteral("A"), QStringLiteral("B")}, {50, 50});
        m_otherClassId = m_school.addClass(QStringLiteral("Std 5"), {}, {50, 50});
        for (int i = 0; i < 3; ++i)
            m_pupils.push_back(m_school.addPupil(i + 1, QStringLiteral("P%1").arg(i), QStringLiteral("S"),
                                                 QStringLiteral("Std 6"),
                                                 i % 2 ? QStringLiteral("B") : QStringLiteral("A")));
        m_outsider = m_school.addPupil(9, QStringLiteral("O"), QStringLiteral("S"), QStringLiteral("Std 5"));
        // Saved alone, this pupil has a total of 20 and place 1 in its class before any class save
        // runs.
        MarksService::saveStudentMarks(m_outsider, m_school.subjects(m_otherClassId), typedMarks({"10", "10"}));
    }

    // Pairs the i-th list of texts with the i-th pupil. Pass at most three lists, as m_pupils is
    // indexed without a check; with fewer, the remaining pupils are left out of the save. The keep
    // flags stay empty, which means that the texts are read.
    std::vector<PupilMarks> rows(const std::vector<QStringList>& marks) const
    {
        std::vector<PupilMarks> list;
        for (size_t i = 0; i < marks.size(); ++i)
            list.push_back({*m_pupils[i].id, marks[i]});
        return list;
    }
};

TEST_F(ClassMarksSaveTest, SavesEveryPupilAndRanksTheClassOnce)
{
    const auto summaries = MarksService::saveClassMarks(
        m_classId, rows({typedMarks({"40", "30"}), typedMarks({"45", "25"}), typedMarks({"", "12.5"})}));
    // Has to stop the test on a mismatch, because the next line indexes the third summary.
    ASSERT_EQ(summaries.size(), 3u);
    EXPECT_DOUBLE_EQ(summaries[2].total, 12.5);

    // 40+30 and 45+25 both make 70, so they share place 1 and the next pupil is third, not second.
    // The average 35 is a B; 12.5 over two subjects is 6.25, an E. In the first subject 45 beats
    // 40 and the blank comes third; in the second the order is 30, 25, 12.5.
    const struct {
        double total;
        QString grade;
        qint64 overall;
        qint64 firstSubject;
        qint64 secondSubject;
    } expected[] = {
        {70, QStringLiteral("B"), 1, 2, 1}, {70, QStringLiteral("B"), 1, 1, 2}, {12.5, QStringLiteral("E"), 3, 3, 3}};
    for (size_t i = 0; i < 3; ++i) {
        const StudentRecord stored = TestSchool::pupil(*m_pupils[i].id);
        EXPECT_DOUBLE_EQ(stored.total, expected[i].total) << i;
        EXPECT_EQ(stored.overall_grade, expected[i].grade) << i;
        EXPECT_EQ(stored.overall_position, expected[i].overall) << i;
        const auto marks = TestSchool::markRows(*m_pupils[i].id);
        // The third pupil's blank field also gets a row, with a place, so two rows are expected
        // here too.
        ASSERT_EQ(marks.size(), 2u) << i;
        EXPECT_EQ(std::get<3>(marks[0]), expected[i].firstSubject) << i;
        EXPECT_EQ(std::get<3>(marks[1]), expected[i].secondSubject) << i;
    }
    // Ranked together with this class, its total of 20 would come third, behind the two 70s.
    EXPECT_EQ(TestSchool::pupil(*m_outsider.id).overall_position, 1) << "another class is left alone";
}

// The marks saved in between differ in every field; without them the second half could pass merely
// because the batch's rows were still there. Only the state after the last form is compared, since
// places shift while the forms are saved one by one.
TEST_F(ClassMarksSaveTest, WritesWhatSavingEachFormInTurnWrites)
{
    const std::vector<QStringList> marks{typedMarks({"33", "41"}), typedMarks({"", ""}), typedMarks({"50", "0"})};
    MarksService::saveClassMarks(m_classId, rows(marks));
    const auto batch = results();
    // Other marks in between, then the same marks form by form.
    MarksService::saveClassMarks(m_classId,
                                 rows({typedMarks({"1", "2"}), typedMarks({"3", "4"}), typedMarks({"5", "6"})}));
    for (size_t i = 0; i < marks.size(); ++i)
        MarksService::saveStudentMarks(TestSchool::pupil(*m_pupils[i].id), m_school.subjects(m_classId), marks[i]);
    EXPECT_EQ(results(), batch);
}

TEST_F(ClassMarksSaveTest, RefusedListWritesNothing)
{
    // So far only the outsider has marks. Where a list below holds two entries, the first is
    // acceptable by itself, so a save that wrote it before checking the second would show up as a
    // difference.
    const auto before = results();
    const struct {
        const char* what;
        qint64 classId;
        std::vector<PupilMarks> list;
    } cases[] = {
        {"unknown class", 999, rows({typedMarks({"40", "30"})})},
        {"pupil of another class",
         m_classId,
         {{*m_pupils[0].id, typedMarks({"40", "30"})}, {*m_outsider.id, typedMarks({"1", "1"})}}},
        {"no such pupil", m_classId, {{*m_pupils[0].id, typedMarks({"40", "30"})}, {4242, typedMarks({"1", "1"})}}},
        {"a text missing", m_classId, rows({typedMarks({"40", "30"}), typedMarks({"40"})})},
        {"a mark above the maximum", m_classId, rows({typedMarks({"40", "30"}), typedMarks({"40", "51"})})},
        {"not a number", m_classId, rows({typedMarks({"40", "30"}), typedMarks({"forty", "1"})})},
        {"a keep flag missing", m_classId, {PupilMarks{*m_pupils[0].id, typedMarks({"40", "30"}), {true}}}},
    };
    // The cases share one database and one snapshot, which works because a refused save leaves
    // nothing behind for the next case.
    for (const auto& c : cases) {
        EXPECT_THROW(MarksService::saveClassMarks(c.classId, c.list), InvalidMarksError) << c.what;
        EXPECT_EQ(results(), before) << c.what;
    }
}

// A field flagged keepStored is not read: the pupil's stored mark there stays as it
// is at the save (read inside its transaction), and no mark stays no mark. Totals
// count every subject, as the form shows them; a row storing what is stored already
// is not written at all.
TEST_F(ClassMarksSaveTest, AKeptFieldKeepsWhatIsStoredAtTheSave)
{
    // Pupil 1 is left without mark rows on purpose, to cover a kept field with nothing stored.
    MarksService::saveStudentMarks(m_pupils[0], m_school.subjects(m_classId), typedMarks({"40", "30"}));
    MarksService::saveStudentMarks(m_pupils[2], m_school.subjects(m_classId), typedMarks({"20", "20"}));
    // Goes in after the saves above, so it is the last thing written to that row before the save
    // under test.
    const QString stamp = QStringLiteral("before");
    RecordsFile::connection().execute(QStringLiteral("UPDATE students SET updated_at = ? WHERE id = ?"),
                                      {stamp, *m_pupils[2].id});
    // One flag per subject, true meaning keep. "not read" would be refused as a number if it were
    // looked at. Pupil 0 keeps 40 and adds 25, making 65; pupil 2 types the 20 already stored and
    // keeps the other.
    MarksService::saveClassMarks(m_classId, {PupilMarks{*m_pupils[0].id, typedMarks({"not read", "25"}), {true, false}},
                                             PupilMarks{*m_pupils[1].id, typedMarks({"", "45"}), {true, false}},
                                             PupilMarks{*m_pupils[2].id, typedMarks({"20", ""}), {false, true}}});
    const auto first = TestSchool::markRows(*m_pupils[0].id);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(std::get<1>(first[0]), 40);
    EXPECT_EQ(std::get<1>(first[1]), 25);
    EXPECT_EQ(TestSchool::pupil(*m_pupils[0].id).total, 65);
    const auto second = TestSchool::markRows(*m_pupils[1].id);
    ASSERT_EQ(second.size(), 1u) << "no mark stays no mark";
    EXPECT_EQ(std::get<1>(second[0]), 45);
    // The subject without a mark still counts in the division: 45 / 2 is 22.5, a C. Dividing by
    // the one stored mark would give 45, an A.
    const StudentRecord stored = TestSchool::pupil(*m_pupils[1].id);
    EXPECT_EQ(stored.total, 45);
    EXPECT_EQ(stored.average, 22.5);
    EXPECT_EQ(stored.overall_grade, QStringLiteral("C"));
    // The stamp must survive although pupil 1's new total of 45 now passes this pupil's 40 in the
    // ranking.
    EXPECT_EQ(RecordsFile::connection()
                  .scalar(QStringLiteral("SELECT updated_at FROM students WHERE id = ?"), {*m_pupils[2].id})
                  .toString(),
              stamp)
        << "the unchanged row is not written";
}

TEST_F(ClassMarksSaveTest, RefusalNamesThePupilAndTheSubject)
{
    // Caught by hand because the wording matters: it must point to the second entry, the pupil
    // added in SetUp with number 2 and the names P1 and S, not to the good first one.
    try {
        MarksService::saveClassMarks(m_classId, rows({typedMarks({"40", "30"}), typedMarks({"40", "51"})}));
        FAIL() << "a mark of 51 out of 50 was accepted";
    } catch (const InvalidMarksError& error) {
        EXPECT_EQ(QString::fromStdString(error.what()), QStringLiteral("No. 2 P1 S, Subject 2: Marks must be 0-50"));
    }
}

TEST_F(ClassMarksSaveTest, FailureWhileWritingRollsBackEveryPupil)
{
    // Gives all three pupils stored marks, so the rollback has earlier values to bring back.
    MarksService::saveClassMarks(m_classId,
                                 rows({typedMarks({"40", "30"}), typedMarks({"45", "25"}), typedMarks({"20", "20"})}));
    const auto before = results();
    // The third pupil's rows fail after the first two pupils were written.
    RecordsFile::connection().exec(QStringLiteral("CREATE TEMP TRIGGER fail_save BEFORE INSERT ON student_marks WHEN"
                                                  " NEW.student_id = %1 BEGIN SELECT RAISE(ABORT, 'disk full'); END")
                                       .arg(*m_pupils[2].id));
    // The list is valid, so it gets past the checks and fails only in the database. The third
    // pupil's marks must differ from the stored 20 and 20: an unchanged row is not written, and
    // the trigger would never fire. RAISE(ABORT) undoes just the failing statement, so the first
    // two pupils are restored only if the save rolls back its whole transaction.
    EXPECT_THROW(MarksService::saveClassMarks(
                     m_classId, rows({typedMarks({"1", "1"}), typedMarks({"2", "2"}), typedMarks({"50", "50"})})),
                 DatabaseError);
    RecordsFile::connection().exec(QStringLiteral("DROP TRIGGER fail_save"));
    EXPECT_EQ(results(), before);
}

}  // namespace
