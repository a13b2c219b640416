// Editing the school's structure keeps its pupils and their results right: a
// renamed class or stream keeps its pupils, names are not doubled, and a deleted
// subject's marks leave the totals with it. Every case runs on a real database file.

#include "marks/marks_service.h"
#include "marks/subject_removal.h"
#include "models/database_error.h"
#include "school/school_structure.h"
#include "school/structure_refusal.h"
#include "store/marks_store.h"
#include "store/records_file.h"
#include "store/structure_store.h"
#include "temp_database.h"
#include "test_school.h"

#include "qstring_printer.h"
#include <functional>
#include <gtest/gtest.h>

namespace {

// The table name becomes part of the SQL text, since a bound parameter cannot name a table.
int countOf(const char* table)
{
    return RecordsFile::connection()
        .scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table)))
        .toInt();
}

// Everything the structure edits may touch, to show that a refused or failed edit
// changed nothing.
std::vector<Row> everything()
{
    std::vector<Row> rows;
    for (const char* table : {"classes", "streams", "subjects", "students", "student_marks"}) {
        // ORDER BY id gives two calls the same row order, so the lists can be compared with ==.
        // The rows are moved out of the query's temporary result, which the loop keeps alive until
        // it ends.
        for (Row& row :
             RecordsFile::connection().query(QStringLiteral("SELECT * FROM %1 ORDER BY id").arg(QLatin1String(table))))
            rows.push_back(std::move(row));
    }
    return rows;
}

// Two classes with four pupils. Three subjects and two saved pupils in the first class let totals
// and positions change when a subject goes; the second class shows that edits stay within their
// own class.
class StructureEdits : public ::testing::Test {
protected:
    // Declared before m_school so that the database is there when TestSchool is built and is
    // destroyed after it.
    TempDatabase m_db;
    TestSchool m_school;
    qint64 m_sevenId = 0;
    qint64 m_sixId = 0;
    // m_never is registered but gets no marks, to show how edits treat a pupil whose results were
    // never saved.
    StudentRecord m_first, m_second, m_never, m_six;

    void SetUp() override
    {
        // The pupils below refer to the class by this exact text, odd spelling included; the
        // rename test corrects it.
        m_sevenId = m_school.addClass(QStringLiteral("Standrad VII"), {QStringLiteral("A"), QStringLiteral("B")},
                                      {50, 50, 50}, 1);
        m_sixId = m_school.addClass(QStringLiteral("Std 6"), {QStringLiteral("A")}, {50}, 2);
        m_first = m_school.addPupil(1, QStringLiteral("Asha"), QStringLiteral("Juma"), QStringLiteral("Standrad VII"));
        m_second = m_school.addPupil(2, QStringLiteral("Ali"), QStringLiteral("Said"), QStringLiteral("Standrad VII"),
                                     QStringLiteral("B"));
        m_never = m_school.addPupil(3, QStringLiteral("Neema"), QStringLiteral("Swai"), QStringLiteral("Standrad VII"));
        m_six = m_school.addPupil(4, QStringLiteral("Omari"), QStringLiteral("Mushi"), QStringLiteral("Std 6"));
        // With 80 against 70 the second pupil leads at first. Without the first subject the totals
        // are 40 and 60 and the order turns round, which the subject removal test depends on.
        const auto subjects = m_school.subjects(m_sevenId);
        MarksService::saveStudentMarks(m_first, subjects, typedMarks({"10", "30", "30"}));   // 70
        MarksService::saveStudentMarks(m_second, subjects, typedMarks({"40", "20", "20"}));  // 80
        MarksService::saveStudentMarks(m_six, m_school.subjects(m_sixId), typedMarks({"25"}));
    }

    // Reads the class from the store on each call, so it shows the state after an edit. An unknown
    // id throws and ends the test instead of handing back an empty class.
    static SchoolClass classWithId(qint64 id)
    {
        for (const SchoolClass& c : StructureStore::classes()) {
            if (c.id == id)
                return c;
        }
        throw std::runtime_error("no such class");
    }
    static SchoolStream streamNamed(qint64 classId, const QString& name)
    {
        // Stream names are unique only within a class, so the search is limited to `classId`.
        for (const SchoolStream& s : StructureStore::streams(classId)) {
            if (s.name == name)
                return s;
        }
        throw std::runtime_error("no such stream");
    }
};

TEST_F(StructureEdits, RenamedClassKeepsItsPupilsMarksAndPositions)
{
    // Two pupils with marks in three subjects each give 6; the pupil without marks adds none.
    ASSERT_EQ(MarksStore::classMarks(m_sevenId).size(), 6u);
    // The blanks around the new name are typed on purpose and must not be stored.
    SchoolStructure::editClass(classWithId(m_sevenId),
                               {QStringLiteral(" Standard VII "), QStringLiteral("ANNUAL"), {}});

    EXPECT_EQ(classWithId(m_sevenId).name, QStringLiteral("Standard VII"));
    // Pupils hold the class name as text, so the rename has to reach every one of them, also the
    // one without marks.
    for (const StudentRecord& pupil : {m_first, m_second, m_never})
        EXPECT_EQ(TestSchool::pupil(*pupil.id).class_name, QStringLiteral("Standard VII")) << pupil.name.toStdString();
    EXPECT_EQ(TestSchool::pupil(*m_six.id).class_name, QStringLiteral("Std 6"));
    // Marks and reports find the pupils under the new name.
    EXPECT_EQ(MarksStore::classMarks(m_sevenId).size(), 6u);
    // Positions follow the totals 80 and 70, with the pupil without marks last.
    EXPECT_EQ(TestSchool::pupil(*m_second.id).overall_position, 1);
    EXPECT_EQ(TestSchool::pupil(*m_first.id).overall_position, 2);
    EXPECT_EQ(TestSchool::pupil(*m_never.id).overall_position, 3);
}

TEST_F(StructureEdits, RenameThatFailsHalfWayChangesNothing)
{
    const auto before = everything();
    // ABORT undoes only the statement that fires the trigger and keeps earlier changes of an open
    // transaction. The class and pupils can therefore be unchanged below only if the edit rolls
    // back as a whole. A TEMP trigger exists on this connection alone, so the edit must run on the
    // same one.
    RecordsFile::connection().exec(QStringLiteral("CREATE TEMP TRIGGER fail_rename BEFORE UPDATE OF class_name ON "
                                                  "students BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    EXPECT_THROW(SchoolStructure::editClass(classWithId(m_sevenId), {QStringLiteral("Standard VII"), {}, {}}),
                 DatabaseError);
    RecordsFile::connection().exec(QStringLiteral("DROP TRIGGER fail_rename"));
    EXPECT_EQ(everything(), before);
}

TEST_F(StructureEdits, RenamedStreamKeepsItsPupilsInThatClassOnly)
{
    // No stream is passed for this pupil; the last check shows that A is the one given.
    const qint64 sixInA =
        *m_school.addPupil(5, QStringLiteral("Rehema"), QStringLiteral("Lyimo"), QStringLiteral("Std 6")).id;
    EXPECT_TRUE(SchoolStructure::renameStream(streamNamed(m_sevenId, QStringLiteral("A")), QStringLiteral(" Red ")));
    EXPECT_EQ(TestSchool::pupil(*m_first.id).stream, QStringLiteral("Red"));
    EXPECT_EQ(TestSchool::pupil(*m_never.id).stream, QStringLiteral("Red"));
    EXPECT_EQ(TestSchool::pupil(*m_second.id).stream, QStringLiteral("B"));
    // Pupils hold the stream name as text too, so a rename that matched the name without the class
    // would change this pupil as well.
    EXPECT_EQ(TestSchool::pupil(sixInA).stream, QStringLiteral("A")) << "stream A of another class keeps its name";
}

TEST_F(StructureEdits, DoubledNamesAreRefusedWithAMessageAndStoreNothing)
{
    // One snapshot serves all the cases, as none of them may change anything.
    const auto before = everything();
    const struct {
        const char* what;
        // Kept as a function so that the edit runs inside the try block below and not while the
        // table is being built.
        std::function<void()> edit;
        // The message quotes the name as it is stored, not as typed: " std 6 " is answered with
        // "Std 6".
        const char* message;
    } cases[] = {
        {"a new class of an existing name",
         [] {
             // Differs from the stored name in case and outer blanks only, which still counts as
             // the same name.
             SchoolStructure::addClass({QStringLiteral(" std 6 "), {}, {}}, 2);
         },
         "A class named \"Std 6\" already exists."},
        {"a class renamed to another's name",
         [this] {
             SchoolStructure::editClass(classWithId(m_sevenId), {QStringLiteral("STD 6"), {}, {}});
         },
         "A class named \"Std 6\" already exists."},
        {"a second stream of one name", [this] { SchoolStructure::addStream(m_sevenId, QStringLiteral(" b")); },
         "Standrad VII already has a stream named \"B\"."},
        {"a stream renamed to its neighbour's name",
         [this] { SchoolStructure::renameStream(streamNamed(m_sevenId, QStringLiteral("A")), QStringLiteral("B")); },
         "Standrad VII already has a stream named \"B\"."},
        {"a second subject of one name",
         [this] { SchoolStructure::addSubject(m_sevenId, QStringLiteral("subject 2"), 3); },
         "Standrad VII already has a subject named \"Subject 2\"."},
        {"a subject renamed to its neighbour's name",
         [this] { SchoolStructure::renameSubject(m_school.subjects(m_sevenId)[0], QStringLiteral("Subject 3 ")); },
         "Standrad VII already has a subject named \"Subject 3\"."},
    };
    for (const auto& c : cases) {
        try {
            c.edit();
            // Reached only if the edit did not throw. An exception of another type is not caught
            // here and fails the test.
            ADD_FAILURE() << c.what << " was stored";
        } catch (const StructureRefusal& refusal) {
            EXPECT_EQ(refusal.message(), QString::fromLatin1(c.message)) << c.what;
        }
        // Compared after each case, so a failure names the edit that stored something.
        EXPECT_EQ(everything(), before) << c.what;
    }
}

TEST_F(StructureEdits, OwnNameOtherSpellingAndOtherClassesNamesAreAllowed)
{
    // The class itself is left out of the comparison, or its name could not be respelled from "Std
    // 6" to "STD 6".
    SchoolStructure::editClass(classWithId(m_sixId), {QStringLiteral("STD 6"), {}, {}});
    EXPECT_EQ(classWithId(m_sixId).name, QStringLiteral("STD 6"));
    EXPECT_EQ(TestSchool::pupil(*m_six.id).class_name, QStringLiteral("STD 6"));
    // Stream "B" and "Subject 2" exist in Standrad VII, not in STD 6.
    EXPECT_TRUE(SchoolStructure::addStream(m_sixId, QStringLiteral("B")));
    EXPECT_TRUE(SchoolStructure::addSubject(m_sixId, QStringLiteral("Subject 2"), 1));
    // The same holds for a stream: "A" and "a" count as equal, but the only match is the stream
    // being renamed.
    EXPECT_TRUE(SchoolStructure::renameStream(streamNamed(m_sevenId, QStringLiteral("A")), QStringLiteral("a")));
    EXPECT_EQ(TestSchool::pupil(*m_first.id).stream, QStringLiteral("a"));
    // The second argument is the class to leave out. With the class's own id there is no clash and
    // the text is empty; with the other class's id the name is refused, in the spelling stored
    // above.
    EXPECT_EQ(SchoolStructure::classNameRefusal(QStringLiteral("std 6"), m_sixId), QString());
    EXPECT_EQ(SchoolStructure::classNameRefusal(QStringLiteral("std 6"), m_sevenId),
              QStringLiteral("A class named \"STD 6\" already exists."));
}

// A file made before names were checked may hold two classes of one name; renaming
// one of them leaves the pupils with the class that keeps the name.
TEST_F(StructureEdits, RenamingOneOfTwoSameNamedClassesLeavesThePupilsWithTheOther)
{
    // Inserted through the store, because SchoolStructure::addClass refuses a name that is already
    // in use.
    SchoolClass twin;
    twin.name = QStringLiteral("Std 6");
    twin.order_index = 3;
    // The edit needs the new row's id to tell the two classes of one name apart.
    twin.id = StructureStore::insertClass(twin);
    SchoolStructure::editClass(twin, {QStringLiteral("Std 6 West"), {}, {}});
    // The pupil's row has only the class name, which fits both classes. Carrying it along to the
    // new name would take the pupil out of the class that still has the old one.
    EXPECT_EQ(TestSchool::pupil(*m_six.id).class_name, QStringLiteral("Std 6"));
}

TEST_F(StructureEdits, DeletedSubjectLeavesTheTotalsAndPositionsWithItsMarks)
{
    // Read before the removal, since the id of the deleted subject is needed again afterwards.
    const auto subjects = m_school.subjects(m_sevenId);
    ASSERT_EQ(TestSchool::pupil(*m_second.id).overall_position, 1);
    // Two of the three pupils in the class have a mark in this subject.
    EXPECT_EQ(SubjectRemoval::marksHeld(*subjects[0].id), 2);
    const qint64 sixMarks = MarksStore::classMarks(m_sixId).size();

    SubjectRemoval::remove(*subjects[0].id);

    EXPECT_EQ(m_school.subjects(m_sevenId).size(), 2u);
    EXPECT_EQ(SubjectRemoval::marksHeld(*subjects[0].id), 0) << "its marks go with it";
    // Without the first subject the marks 10, 30, 30 leave a total of 60 and an average of 60 / 2
    // = 30, and 40, 20, 20 leave 40 and 20. The first pupil thus moves from position 2 to 1. The
    // pupil without marks keeps total 0, an empty grade and the last place.
    const struct {
        StudentRecord pupil;
        double total;
        double average;
        const char* grade;
        qint64 position;
    } expected[] = {{m_first, 60, 30, "C", 1}, {m_second, 40, 20, "D", 2}, {m_never, 0, 0, "", 3}};
    for (const auto& e : expected) {
        const StudentRecord stored = TestSchool::pupil(*e.pupil.id);
        EXPECT_EQ(stored.total, e.total) << e.pupil.name.toStdString();
        EXPECT_EQ(stored.average, e.average) << e.pupil.name.toStdString();
        EXPECT_EQ(stored.overall_grade, QString::fromLatin1(e.grade)) << e.pupil.name.toStdString();
        EXPECT_EQ(stored.overall_position, e.position) << e.pupil.name.toStdString();
    }
    // The remaining subjects' positions, and the other class, are as they were.
    EXPECT_EQ(std::get<3>(TestSchool::markRows(*m_first.id)[0]), 1);
    // In both remaining subjects the marks are 30 against 20, so the places are 1 and 2 whichever
    // row comes first.
    EXPECT_EQ(std::get<3>(TestSchool::markRows(*m_second.id)[0]), 2);
    EXPECT_EQ(qint64(MarksStore::classMarks(m_sixId).size()), sixMarks);
    EXPECT_EQ(TestSchool::pupil(*m_six.id).total, 25);

    // The last subject gone, the saved pupils have total 0 and grade "E", as a save
    // of a class without subjects gives.
    for (const SchoolSubject& subject : m_school.subjects(m_sevenId))
        SubjectRemoval::remove(*subject.id);
    EXPECT_EQ(TestSchool::pupil(*m_first.id).total, 0);
    EXPECT_EQ(TestSchool::pupil(*m_first.id).overall_grade, QStringLiteral("E"));
    // No results were ever saved for this pupil, so the grade stays empty and does not become "E".
    EXPECT_EQ(TestSchool::pupil(*m_never.id).overall_grade, QString());
}

TEST_F(StructureEdits, SubjectDeleteThatFailsHalfWayChangesNothing)
{
    const auto before = everything();
    // Fires when the recalculated totals are written to the pupils. The subject and its marks must
    // still be there afterwards, so the deletion and the recalculation have to succeed or fail
    // together.
    RecordsFile::connection().exec(QStringLiteral("CREATE TEMP TRIGGER fail_delete BEFORE UPDATE OF total ON students "
                                                  "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    EXPECT_THROW(SubjectRemoval::remove(*m_school.subjects(m_sevenId)[0].id), DatabaseError);
    RecordsFile::connection().exec(QStringLiteral("DROP TRIGGER fail_delete"));
    EXPECT_EQ(everything(), before);
    // Three subjects in the first class and one in the second.
    EXPECT_EQ(countOf("subjects"), 4);
}

// A plain TEST without the fixture: the text depends only on the name and the count passed in, so
// no database is needed.
TEST(SubjectRemovalText, SaysHowManyMarksGo)
{
    // With no marks there is nothing to recalculate, so the text leaves out the part about totals
    // and positions.
    EXPECT_EQ(SubjectRemoval::confirmationText(QStringLiteral("Maths"), 0),
              QStringLiteral("Delete \"Maths\"? No marks have been entered for it."));
    EXPECT_EQ(
        SubjectRemoval::confirmationText(QStringLiteral("Maths"), 1),
        QStringLiteral("Delete \"Maths\"? It holds 1 mark, which will be removed; the class's totals, averages and "
                       "positions are then worked out again without this subject."));
    // The counts 1 and 37 cover the singular "mark" and the plural "marks"; the rest of the
    // sentence is the same.
    EXPECT_EQ(
        SubjectRemoval::confirmationText(QStringLiteral("Maths"), 37),
        QStringLiteral("Delete \"Maths\"? It holds 37 marks, which will be removed; the class's totals, averages and "
                       "positions are then worked out again without this subject."));
}

}  // namespace
