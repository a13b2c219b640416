/*
 * Checks the pupil side of the records: registering, editing, moving and deleting through
 * StudentService, the list filter PupilFilter, and the list reader StudentDirectory. A move or a
 * deletion also changes the positions of classmates, so the tests read pupils back from the
 * database and do not rely on records they already hold. Marks come in through MarksService, which
 * needs the class, its subjects and the pupil to be there first. The PupilFilterTest cases build
 * their records in memory and need no database.
 */
#include "marks/marks_service.h"
#include "models/database_error.h"
#include "pupils/pupil_filter.h"
#include "pupils/student_directory.h"
#include "pupils/student_service.h"
#include "store/pupil_store.h"
#include "store/records_file.h"
#include "temp_database.h"
#include "test_school.h"

#include "qstring_printer.h"
#include <gtest/gtest.h>

namespace {

class StudentServiceTest : public ::testing::Test {
protected:
    TempDatabase m_db;
    TestSchool m_school;

    // Registers a pupil, saves its marks and reads it back, so the returned record carries the
    // totals and the position as of that moment. Pupils added later can make that position stale,
    // which is why position() reads anew. marks needs one text for each subject of classId, or the
    // save throws.
    StudentRecord pupilWithMarks(qint64 no, const QString& className, qint64 classId, const QStringList& marks)
    {
        const StudentRecord pupil =
            m_school.addPupil(no, QStringLiteral("P%1").arg(no), QStringLiteral("S"), className);
        MarksService::saveStudentMarks(pupil, m_school.subjects(classId), marks);
        return TestSchool::pupil(*pupil.id);
    }
    static qint64 position(const StudentRecord& pupil) { return TestSchool::pupil(*pupil.id).overall_position; }
    static qint64 subjectPosition(const StudentRecord& pupil)
    {
        // front() needs at least one mark row, so this is only for pupils whose marks have been
        // saved.
        return std::get<3>(TestSchool::markRows(*pupil.id).front());
    }
};

TEST_F(StudentServiceTest, NumbersFollowTheLargestNumberInTheSchool)
{
    EXPECT_EQ(StudentService::nextNumber(), 1);
    StudentRecord first;
    first.name = QStringLiteral("A");
    EXPECT_EQ(StudentService::registerStudent(first).no, 1);
    // Numbers 2 and 7 leave a gap from 3 to 6 that is not filled: the next number is the largest
    // plus one, 8.
    m_school.addPupil(2, QStringLiteral("B"), QStringLiteral("B"), QString());
    m_school.addPupil(7, QStringLiteral("C"), QStringLiteral("C"), QString());
    const StudentRecord next = StudentService::registerStudent(first);
    EXPECT_EQ(next.no, 8);
    ASSERT_TRUE(next.id.has_value());
    EXPECT_EQ(TestSchool::pupil(*next.id).no, 8);
    // Deleting the highest number hands it out again; lower gaps stay.
    StudentService::deleteStudent(*next.id);
    EXPECT_EQ(StudentService::nextNumber(), 8);
}

TEST_F(StudentServiceTest, DetailsAreTrimmedAndBothNamesRequired)
{
    const struct {
        const char* first;
        const char* surname;
        bool accepted;
    } cases[] = {{"  Amina ", " Hassan  ", true}, {"   ", "Hassan", false}, {"Amina", "", false}, {"", "", false}};
    for (const auto& c : cases) {
        StudentRecord record;
        // A marker value, so that a refusal which had already written part of the details would
        // show.
        record.name = QStringLiteral("unchanged");
        StudentDetails details;
        details.firstName = QString::fromLatin1(c.first);
        // A middle name of spaces alone is trimmed to nothing and is not an error.
        details.middleName = QStringLiteral("  ");
        details.surname = QString::fromLatin1(c.surname);
        details.className = QStringLiteral("Std 1");
        const QString message = StudentService::applyDetails(record, details);
        if (c.accepted) {
            EXPECT_EQ(message, QString());
            EXPECT_EQ(record.name, QStringLiteral("Amina"));
            EXPECT_EQ(record.middle_name, QString());
            EXPECT_EQ(record.surname, QStringLiteral("Hassan"));
            // The empty middle name leaves both its separators, hence the double space.
            EXPECT_EQ(record.fullName(), QStringLiteral("Amina  Hassan"));
            EXPECT_EQ(record.class_name, QStringLiteral("Std 1"));
        } else {
            EXPECT_EQ(message, QStringLiteral("First Name and Surname are required"));
            EXPECT_EQ(record.name, QStringLiteral("unchanged"));
        }
    }
}

TEST_F(StudentServiceTest, StreamChoiceAfterAClassChange)
{
    const QStringList ab{QStringLiteral("A"), QStringLiteral("B")};
    // The stream chosen before is kept if the new class has it; otherwise the first stream of the
    // class is taken. A class without streams offers nothing to choose from, so the old text
    // stays.
    EXPECT_EQ(StudentService::pickStream(QStringLiteral("B"), ab), QStringLiteral("B"));
    EXPECT_EQ(StudentService::pickStream(QStringLiteral("C"), ab), QStringLiteral("A"));
    EXPECT_EQ(StudentService::pickStream(QStringLiteral("C"), {}), QStringLiteral("C"));
}

TEST_F(StudentServiceTest, DeletingTheTopPupilReRanksTheClass)
{
    const qint64 classId = m_school.addClass(QStringLiteral("Std 7"), {}, {50});
    const qint64 otherId = m_school.addClass(QStringLiteral("Std 6"), {}, {50});
    const StudentRecord top = pupilWithMarks(1, QStringLiteral("Std 7"), classId, {QStringLiteral("50")});
    const StudentRecord second = pupilWithMarks(2, QStringLiteral("Std 7"), classId, {QStringLiteral("40")});
    const StudentRecord third = pupilWithMarks(3, QStringLiteral("Std 7"), classId, {QStringLiteral("30")});
    const StudentRecord elsewhere = pupilWithMarks(4, QStringLiteral("Std 6"), otherId, {QStringLiteral("10")});
    // Fixes the state before the deletion: a pupil that was already first would pass the checks
    // below for the wrong reason.
    ASSERT_EQ(position(second), 2);

    StudentService::deleteStudent(*top.id);
    // The marks must go with the pupil. If the row with 50 stayed behind, it could still hold
    // first place in the subject and keep the next pupil from rising to 1 there.
    EXPECT_TRUE(TestSchool::markRows(*top.id).empty());
    EXPECT_EQ(PupilStore::count(), 3);
    EXPECT_EQ(position(second), 1);
    EXPECT_EQ(position(third), 2);
    EXPECT_EQ(subjectPosition(second), 1);
    EXPECT_EQ(subjectPosition(third), 2);
    EXPECT_EQ(position(elsewhere), 1);
}

TEST_F(StudentServiceTest, MovingAPupilRemovesTheOldClassMarksAndReRanksBothClasses)
{
    const qint64 sevenId = m_school.addClass(QStringLiteral("Std 7"), {}, {50});
    const qint64 sixId = m_school.addClass(QStringLiteral("Std 6"), {}, {50, 50});
    const StudentRecord mover = pupilWithMarks(1, QStringLiteral("Std 7"), sevenId, {QStringLiteral("50")});
    const StudentRecord stays = pupilWithMarks(2, QStringLiteral("Std 7"), sevenId, {QStringLiteral("40")});
    const StudentRecord sixTop =
        pupilWithMarks(3, QStringLiteral("Std 6"), sixId, {QStringLiteral("45"), QStringLiteral("")});
    const StudentRecord sixLow =
        pupilWithMarks(4, QStringLiteral("Std 6"), sixId, {QStringLiteral("10"), QStringLiteral("5")});

    // The record as the form holds it still carries the old class's results.
    StudentRecord moved = mover;
    moved.class_name = QStringLiteral("Std 6");
    moved.stream = QStringLiteral("B");
    // The record still carries total 50 from the old class. Written as it stands, it would rank
    // above the new class's totals of 45 and 15 and take first place, so the results have to be
    // cleared when the class changes.
    StudentService::updateStudent(moved);

    // With the mover gone, the 40 rises from second to first, both overall and in the subject.
    EXPECT_EQ(position(stays), 1);
    EXPECT_EQ(subjectPosition(stays), 1);
    const StudentRecord stored = TestSchool::pupil(*mover.id);
    EXPECT_EQ(stored.class_name, QStringLiteral("Std 6"));
    EXPECT_EQ(stored.stream, QStringLiteral("B"));
    EXPECT_TRUE(TestSchool::markRows(*mover.id).empty()) << "the old class's marks are removed";
    EXPECT_EQ(stored.total, 0);
    EXPECT_EQ(stored.average, 0);
    EXPECT_EQ(stored.overall_grade, QString()) << "as a pupil whose marks were never saved";
    EXPECT_EQ(stored.overall_position, 3) << "last, below every pupil of the new class with marks";
    EXPECT_EQ(position(sixTop), 1);
    EXPECT_EQ(position(sixLow), 2) << "nobody in the new class is pushed down";
}

TEST_F(StudentServiceTest, FailedMoveLeavesThePupilItsClassAndMarks)
{
    const qint64 sevenId = m_school.addClass(QStringLiteral("Std 7"), {}, {50});
    m_school.addClass(QStringLiteral("Std 6"), {}, {50});
    const StudentRecord mover = pupilWithMarks(1, QStringLiteral("Std 7"), sevenId, {QStringLiteral("50")});
    // The move fails after the pupil's row was rewritten and its marks removed.
    RecordsFile::connection().exec(
        QStringLiteral("CREATE TEMP TRIGGER fail_move BEFORE UPDATE OF overall_position ON students WHEN NEW.class_name"
                       " = 'Std 6' BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    StudentRecord moved = mover;
    moved.class_name = QStringLiteral("Std 6");
    // The WHEN clause of the trigger lets ranking in Std 7 pass and stops it only for rows that
    // are now in Std 6.
    EXPECT_THROW(StudentService::updateStudent(moved), DatabaseError);
    RecordsFile::connection().exec(QStringLiteral("DROP TRIGGER fail_move"));
    const StudentRecord stored = TestSchool::pupil(*mover.id);
    EXPECT_EQ(stored.class_name, QStringLiteral("Std 7"));
    // The removed marks and the rewritten row come back together, which needs the whole move to be
    // one transaction.
    EXPECT_EQ(stored.total, 50);
    EXPECT_EQ(stored.overall_position, 1);
    EXPECT_EQ(TestSchool::markRows(*mover.id).size(), 1u);
}

TEST_F(StudentServiceTest, FormWarnsOfAMoveOnlyWhenMarksWouldBeLost)
{
    StudentRecord withMarks;
    withMarks.id = 7;
    withMarks.class_name = QStringLiteral("Std 7");
    withMarks.total = 12;
    withMarks.overall_grade = QStringLiteral("E");
    StudentRecord savedAsZero = withMarks;  // saved with every field empty
    savedAsZero.total = 0;
    // Total 0 alone does not tell this pupil from one saved with empty fields; the grade does,
    // being "E" after such a save and empty before the first one.
    StudentRecord never = withMarks;
    never.total = 0;
    never.overall_grade.clear();
    // Moving to no class counts as leaving too. Only staying in the same class, or having no saved
    // marks, goes without a warning.
    const struct {
        const char* what;
        StudentRecord stored;
        const char* newClass;
        bool warns;
    } cases[] = {{"a move with marks", withMarks, "Std 6", true},
                 {"marks saved as zeros", savedAsZero, "Std 6", true},
                 {"marks never saved", never, "Std 6", false},
                 {"the same class", withMarks, "Std 7", false},
                 {"to no class", withMarks, "", true}};
    for (const auto& c : cases)
        EXPECT_EQ(StudentService::moveRemovesMarks(c.stored, QString::fromLatin1(c.newClass)), c.warns) << c.what;
    EXPECT_EQ(StudentService::moveNotice(QStringLiteral("Std 7"), QStringLiteral("Std 6")),
              QStringLiteral("The marks entered in Std 7 will be removed when this pupil moves to Std 6."));
}

TEST_F(StudentServiceTest, SameFullNameInTheSameClassIsFound)
{
    m_school.addClass(QStringLiteral("Std 7"), {}, {50});
    const StudentRecord asha =
        m_school.addPupil(4, QStringLiteral("Asha"), QStringLiteral("Juma"), QStringLiteral("Std 7"),
                          QStringLiteral("A"), QStringLiteral("F"), QStringLiteral("Rose"));
    // Std 6 is not added as a class here, yet its pupil is found below: the match goes by the
    // class name on the pupil's record.
    m_school.addPupil(5, QStringLiteral("Baraka"), QStringLiteral("Mollel"), QStringLiteral("Std 6"));
    // All three names and the class must agree, ignoring case. A missing middle name is a
    // difference: Asha Juma is not taken for Asha Rose Juma.
    const struct {
        const char* first;
        const char* middle;
        const char* surname;
        const char* className;
        bool found;
    } cases[] = {{"Asha", "Rose", "Juma", "Std 7", true},  {"asha", "ROSE", "juma", "Std 7", true},
                 {"Asha", "", "Juma", "Std 7", false},     {"Asha", "Rose", "Juma", "Std 6", false},
                 {"Baraka", "", "Mollel", "Std 7", false}, {"Baraka", "", "Mollel", "Std 6", true}};
    for (const auto& c : cases) {
        StudentRecord record;
        record.name = QString::fromLatin1(c.first);
        record.middle_name = QString::fromLatin1(c.middle);
        record.surname = QString::fromLatin1(c.surname);
        record.class_name = QString::fromLatin1(c.className);
        EXPECT_EQ(StudentService::sameNameInClass(record).has_value(), c.found) << c.first << " " << c.className;
    }
    // The pupil itself, edited, is not its own namesake.
    EXPECT_FALSE(StudentService::sameNameInClass(TestSchool::pupil(*asha.id)).has_value());
    // The argument is the pupil already registered, whose class and number the question quotes.
    EXPECT_EQ(
        StudentService::sameNameQuestion(TestSchool::pupil(*asha.id)),
        QStringLiteral(
            "\"Asha Rose Juma\" is already registered in Std 7 as No. 4. Is this another pupil with the same name?"));
}

// The form asks when registering a namesake and when an edit makes one; an edit that
// keeps the name and the class does not ask again about twins already confirmed.
TEST_F(StudentServiceTest, OnlyANewNamesakeIsAskedAbout)
{
    m_school.addClass(QStringLiteral("Std 7"), {}, {50});
    m_school.addClass(QStringLiteral("Std 6"), {}, {50});
    const StudentRecord asha =
        m_school.addPupil(4, QStringLiteral("Asha"), QStringLiteral("Juma"), QStringLiteral("Std 7"));
    // Two pupils now share a name and a class. Both match a third of that name, and the one asked
    // about is number 4, the lower number.
    const StudentRecord twin =
        m_school.addPupil(5, QStringLiteral("Asha"), QStringLiteral("Juma"), QStringLiteral("Std 7"));
    const StudentRecord baraka =
        m_school.addPupil(6, QStringLiteral("Baraka"), QStringLiteral("Juma"), QStringLiteral("Std 7"));
    const StudentRecord other =
        m_school.addPupil(7, QStringLiteral("Asha"), QStringLiteral("Juma"), QStringLiteral("Std 6"));
    // Takes the record by value, so the stored and the edited version can stand side by side in
    // one case.
    const auto edited = [](StudentRecord record, const char* first, const char* className) {
        record.name = QString::fromLatin1(first);
        record.class_name = QString::fromLatin1(className);
        return record;
    };
    StudentRecord fresh;
    fresh.name = QStringLiteral("asha");
    fresh.surname = QStringLiteral("JUMA");
    fresh.class_name = QStringLiteral("Std 7");
    // stored is the record before the edit, or nothing when registering. The question comes up
    // when the name or the class has changed and a namesake is there afterwards. " Asha " is no
    // renaming, as the outer spaces do not count; Baraka renamed to Asha is one, and meets number
    // 4.
    const struct {
        const char* what;
        std::optional<StudentRecord> stored;
        StudentRecord record;
        std::optional<qint64> askedAbout;  // the number of the namesake asked about
    } cases[] = {
        {"registering a namesake", std::nullopt, fresh, 4},
        {"an edit keeping name and class", twin, edited(twin, "Asha", "Std 7"), std::nullopt},
        {"an edit keeping name and class, spaced", twin, edited(twin, " Asha ", "Std 7"), std::nullopt},
        {"an edit renaming into a namesake", baraka, edited(baraka, "Asha", "Std 7"), 4},
        {"an edit moving into a namesake's class", other, edited(other, "Asha", "Std 7"), 4},
        {"an edit renaming away", asha, edited(asha, "Amina", "Std 7"), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<StudentRecord> asked = StudentService::sameNameToConfirm(c.stored, c.record);
        // Only the number is compared, and no namesake must match an empty expectation.
        EXPECT_EQ(asked ? std::optional<qint64>(asked->no) : std::nullopt, c.askedAbout);
    }
}

TEST_F(StudentServiceTest, EditingWithinTheClassKeepsPositionsAndMarks)
{
    const qint64 classId = m_school.addClass(QStringLiteral("Std 7"), {}, {50});
    const StudentRecord a = pupilWithMarks(1, QStringLiteral("Std 7"), classId, {QStringLiteral("50")});
    const StudentRecord b = pupilWithMarks(2, QStringLiteral("Std 7"), classId, {QStringLiteral("40")});
    StudentRecord renamed = b;
    renamed.name = QStringLiteral("Renamed");
    // The class is unchanged, so nothing is removed: the mark row must still be there and 40 still
    // second to 50.
    StudentService::updateStudent(renamed);
    const StudentRecord stored = TestSchool::pupil(*b.id);
    EXPECT_EQ(stored.name, QStringLiteral("Renamed"));
    EXPECT_EQ(stored.overall_position, 2);
    EXPECT_EQ(TestSchool::markRows(*b.id).size(), 1u);
    EXPECT_EQ(position(a), 1);
}

// The form holds the record it read when it opened; marks saved since (here, or by
// an import in another process) are not undone by saving the pupil's details.
TEST_F(StudentServiceTest, EditingKeepsResultsSavedSinceTheFormRead)
{
    const qint64 classId = m_school.addClass(QStringLiteral("Std 7"), {}, {50});
    const StudentRecord other = pupilWithMarks(1, QStringLiteral("Std 7"), classId, {QStringLiteral("30")});
    // Read before its marks were saved, so this copy holds total 0 and no grade.
    const StudentRecord asRead =
        m_school.addPupil(2, QStringLiteral("P2"), QStringLiteral("S"), QStringLiteral("Std 7"));
    MarksService::saveStudentMarks(asRead, m_school.subjects(classId), {QStringLiteral("45")});
    StudentRecord renamed = asRead;
    renamed.name = QStringLiteral("Renamed");
    // Writing the whole stale record would turn the 45 back into 0, so an edit within the class
    // may store the pupil's details but not the results the form happens to hold.
    StudentService::updateStudent(renamed);
    const StudentRecord stored = TestSchool::pupil(*asRead.id);
    EXPECT_EQ(stored.name, QStringLiteral("Renamed"));
    EXPECT_EQ(stored.total, 45);
    EXPECT_EQ(stored.average, 45);
    EXPECT_EQ(stored.overall_grade, QStringLiteral("A"));
    EXPECT_EQ(stored.overall_position, 1);
    EXPECT_EQ(position(other), 2);
}

TEST_F(StudentServiceTest, NamesAreStoredVerbatimAndSearchedCaseInsensitively)
{
    // Apostrophes would end a text literal if names were pasted into SQL, and the accented, Greek,
    // Cyrillic and Chinese names would be damaged by a narrow encoding. The search "AMÉLIE N'D"
    // runs across the space between middle name and surname, so the names are searched as one
    // joined text.
    const struct {
        const char* first;
        const char* middle;
        const char* surname;
        const char* search;
    } cases[] = {
        {"Joanna", "", "O'Neil", "ann"},
        {"Zoë", "Amélie", "N'Diaye", "AMÉLIE N'D"},
        {"Élodie", "", "Brontë", "élodie"},
        {"Ἀλέξανδρος", "", "Παπαδόπουλος", "ΠΑΠΑ"},
        {"Наталья", "Сергеевна", "Иванова", "наталья серг"},
        {"李", "", "小龍", "小龍"},
    };
    for (const auto& c : cases) {
        StudentRecord record;
        StudentDetails details;
        details.firstName = QString::fromUtf8(c.first);
        details.middleName = QString::fromUtf8(c.middle);
        details.surname = QString::fromUtf8(c.surname);
        ASSERT_EQ(StudentService::applyDetails(record, details), QString());
        const StudentRecord saved = StudentService::registerStudent(record);
        const StudentRecord stored = TestSchool::pupil(*saved.id);
        EXPECT_EQ(stored.name, QString::fromUtf8(c.first));
        EXPECT_EQ(stored.middle_name, QString::fromUtf8(c.middle));
        EXPECT_EQ(stored.surname, QString::fromUtf8(c.surname));

        PupilFilter filter;
        filter.setSearch(QString::fromUtf8(c.search));
        EXPECT_TRUE(filter.accepts(stored)) << c.search;
        // One letter more must miss; without this check a filter that accepts everybody would
        // pass.
        filter.setSearch(QString::fromUtf8(c.search) + QStringLiteral("x"));
        EXPECT_FALSE(filter.accepts(stored)) << c.search;
    }
}

TEST(PupilFilterTest, SearchIgnoresAccentsAsWellAsCase)
{
    // The accent can be on either side: "zoe" finds Zoë and "zoë" finds Zoe, so both texts have to
    // be reduced alike. In Unicode Å decomposes into A and a ring, so "hakon" matches; Ø has no
    // decomposition, so "oberg" does not.
    const struct {
        const char* first;
        const char* surname;
        const char* search;
        bool found;
    } cases[] = {
        {"Zoë", "Mushi", "zoe", true},
        {"Pedro", "Ñandú", "nandu", true},
        {"Pedro", "Ñandú", "ÑANDÚ", true},
        {"Zoe", "Mushi", "zoë", true},  // an accent typed where the name has none
        {"Élodie", "Brontë", "BRONTE", true},
        {"Ἀλέξανδρος", "Παπαδόπουλος", "αλεξανδρος", true},
        {"Håkon", "Øberg", "hakon", true},
        {"Håkon", "Øberg", "oberg", false},  // Ø is a letter of its own, not O with a mark
        {"Zoë", "Mushi", "zoa", false},
        {"Joanna", "Mushi", "ann", true},
    };
    for (const auto& c : cases) {
        StudentRecord pupil;
        pupil.name = QString::fromUtf8(c.first);
        pupil.surname = QString::fromUtf8(c.surname);
        PupilFilter filter;
        filter.setSearch(QString::fromUtf8(c.search));
        EXPECT_EQ(filter.accepts(pupil), c.found) << c.first << " " << c.surname << " / " << c.search;
        // The composed and the decomposed spelling of a name are one.
        StudentRecord decomposed = pupil;
        // Form D writes ë as e followed by a combining mark, which looks the same but is a
        // different string. Only the first name is converted, so one record can hold both forms.
        decomposed.name = pupil.name.normalized(QString::NormalizationForm_D);
        EXPECT_EQ(filter.accepts(decomposed), c.found) << c.first << " (decomposed) / " << c.search;
    }
}

TEST(PupilFilterTest, ClassMarksAndSearchCombine)
{
    StudentRecord withMarks;
    withMarks.name = QStringLiteral("Joanna");
    withMarks.middle_name = QStringLiteral("Rose");
    withMarks.surname = QStringLiteral("Mushi");
    withMarks.class_name = QStringLiteral("Std 1");
    // The total is what the marks filter goes by: the next record differs from this one only in
    // having total 0, and counts as without marks.
    withMarks.total = 12;
    StudentRecord zeroMarks = withMarks;
    zeroMarks.total = 0;
    StudentRecord otherClass = withMarks;
    otherClass.class_name = QStringLiteral("Std 2");

    // One filter is used to the end of the test, so each setter must change its own condition and
    // leave the others standing. A new filter accepts everybody.
    PupilFilter filter;
    EXPECT_TRUE(filter.accepts(otherClass));
    filter.setClassName(QStringLiteral("Std 1"));
    EXPECT_FALSE(filter.accepts(otherClass));
    filter.setMarks(PupilFilter::Marks::WithMarks);
    EXPECT_TRUE(filter.accepts(withMarks));
    EXPECT_FALSE(filter.accepts(zeroMarks));
    filter.setMarks(PupilFilter::Marks::NoMarks);
    EXPECT_FALSE(filter.accepts(withMarks));
    EXPECT_TRUE(filter.accepts(zeroMarks));
    // Matches inside "Joanna Rose", from the middle of the first name across the space, while the
    // class and marks conditions still hold.
    filter.setSearch(QStringLiteral("ANNA R"));
    EXPECT_TRUE(filter.accepts(zeroMarks));
    filter.setSearch(QStringLiteral("anna  r"));
    EXPECT_FALSE(filter.accepts(zeroMarks)) << "the search is not trimmed or collapsed";
    // nullopt lifts the class condition, so the Std 2 pupil is accepted again below.
    filter.setClassName(std::nullopt);
    filter.setMarks(PupilFilter::Marks::All);
    filter.setSearch(QStringLiteral("ann"));
    EXPECT_TRUE(filter.accepts(otherClass));
}

// A whole number finds the pupil of that number, where numbers are sought (the former
// pupils' list), beside the names; the other filters still apply.
TEST(PupilFilterTest, ANumberFindsThatPupilWhereNumbersAreSought)
{
    StudentRecord twelve;
    twelve.no = 12;
    twelve.name = QStringLiteral("Asha");
    twelve.surname = QStringLiteral("Juma");
    twelve.class_name = QStringLiteral("Std 1");
    // 120 begins with 12, so it shows that a number has to match whole and not by its first
    // digits.
    StudentRecord hundredTwenty = twelve;
    hundredTwenty.no = 120;
    // Holds the digits in the surname but has another number, so "12" can find it by name alone.
    StudentRecord named = twelve;
    named.no = 3;
    named.surname = QStringLiteral("Juma12");
    // With the class set to Std 2, all three records are refused although number or name would
    // match. "1 2" is neither a whole number nor part of a name.
    const struct {
        const char* search;
        bool findsNumbers;
        std::optional<QString> className;
        bool twelve, hundredTwenty, named;
    } cases[] = {
        {"12", true, std::nullopt, true, false, true},    // the number, and a name holding it
        {"+12", true, std::nullopt, true, false, false},  // read as a number, found by no name
        {"12", false, std::nullopt, false, false, true},  // numbers not sought: names only
        {"12", true, QStringLiteral("Std 2"), false, false, false},
        {"1 2", true, std::nullopt, false, false, false},
        {"asha", true, std::nullopt, true, true, true},
    };
    for (const auto& c : cases) {
        PupilFilter filter;
        filter.setFindsNumbers(c.findsNumbers);
        filter.setClassName(c.className);
        filter.setSearch(QLatin1String(c.search));
        EXPECT_EQ(filter.accepts(twelve), c.twelve) << c.search;
        EXPECT_EQ(filter.accepts(hundredTwenty), c.hundredTwenty) << c.search;
        EXPECT_EQ(filter.accepts(named), c.named) << c.search;
    }
}

}  // namespace

namespace {

TEST(StudentDirectoryTest, ReadsTheSamePupilsAsTheStore)
{
    TempDatabase db;
    TestSchool school;
    const qint64 classId = school.addClass(QStringLiteral("Std 7"), {QStringLiteral("A")}, {50, 50});
    // The numbers are added as 9, 2, 5, and the list is expected in number order, with 2 first and
    // this pupil last.
    const StudentRecord a =
        school.addPupil(9, QStringLiteral("Zoë"), QStringLiteral("N'Diaye"), QStringLiteral("Std 7"));
    school.addPupil(2, QStringLiteral("Наталья"), QStringLiteral("Иванова"), QStringLiteral("Std 7"),
                    QStringLiteral("B"), QStringLiteral("F"), QStringLiteral("Сергеевна"));
    school.addPupil(5, QStringLiteral("李"), QStringLiteral("小龍"), QString());
    MarksService::saveStudentMarks(a, school.subjects(classId), {QStringLiteral("45.5"), QStringLiteral("12.3")});

    const auto expected = PupilStore::all();
    const auto actual = StudentDirectory::loadAll();
    // An ASSERT, because the loop reads both lists at the same index. Comparing the maps then
    // catches a field that one reader takes differently.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
        EXPECT_EQ(actual[i].toMap(), expected[i].toMap()) << i;
    EXPECT_EQ(actual.front().no, 2);
    // (45.5 + 12.3) / 2 = 28.9 gives C.
    EXPECT_EQ(actual.back().overall_grade, QStringLiteral("C"));

    // A value of the wrong kind fails the read, as it does for the store.
    // (A REAL column keeps a text that does not read as a number as text.)
    RecordsFile::connection().execute(QStringLiteral("UPDATE students SET total = 'many' WHERE id = ?"), {*a.id});
    // One bad total fails the whole read instead of dropping the pupil or counting as 0, and both
    // readers must agree on that.
    EXPECT_THROW(PupilStore::all(), DatabaseError);
    EXPECT_THROW(StudentDirectory::loadAll(), DatabaseError);
}

}  // namespace
