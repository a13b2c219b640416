/*
 * Checks the rules for classes, streams and subjects without any screen. The reorder itself is
 * tried on a list in memory, while the Structure tests write through SchoolStructure or
 * SubjectOrder and read back through StructureStore, so they judge what was stored. Those tests
 * count on the content a database starts with here: one class with stream A first and seven
 * subjects numbered 1 to 7. The last tests need no database, but one sets the program clock and
 * has to put it back.
 */
#include "models/database_error.h"
#include "platform/clock.h"
#include "school/school_structure.h"
#include "school/subject_order.h"
#include "store/records_file.h"
#include "store/structure_store.h"
#include "temp_database.h"

#include <QDateTime>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Sets only the id and the name, which is enough for a reorder in memory. The name is read byte by
// byte as Latin-1, so keep it to plain letters.
SchoolSubject subject(qint64 id, const char* name)
{
    SchoolSubject s;
    s.id = id;
    s.name = QLatin1String(name);
    return s;
}

// Keeps the order of the list, so one comparison covers both which subjects are there and where
// they stand.
QStringList names(const std::vector<SchoolSubject>& subjects)
{
    QStringList list;
    for (const SchoolSubject& s : subjects)
        list << s.name;
    return list;
}

// Both places count from 0, and `to` is the index the subject has afterwards: 0 to 3 in a list of
// four puts Maths last.
struct MoveCase {
    int from;
    int to;
    const char* expected;
};

class Move : public ::testing::TestWithParam<MoveCase> {};

TEST_P(Move, PutsTheSubjectAtItsFinalPlace)
{
    const std::vector<SchoolSubject> items{subject(1, "Maths"), subject(2, "English"), subject(3, "Kiswahili"),
                                           subject(4, "CME")};
    const MoveCase c = GetParam();
    EXPECT_EQ(names(SubjectOrder::moved(items, c.from, c.to)).join(QLatin1Char(',')), QLatin1String(c.expected));
}

// The last two rows use places just outside 0 to 3 and expect an unchanged list. Pulling 4 back to
// 3 would instead give the result of the first row.
INSTANTIATE_TEST_SUITE_P(Table, Move,
                         ::testing::Values(MoveCase{0, 3, "English,Kiswahili,CME,Maths"},  // first to last
                                           MoveCase{3, 0, "CME,Maths,English,Kiswahili"},  // last to first
                                           MoveCase{1, 2, "Maths,Kiswahili,English,CME"},  // one down
                                           MoveCase{2, 1, "Maths,Kiswahili,English,CME"},  // one up
                                           MoveCase{2, 2, "Maths,English,Kiswahili,CME"},  // own place
                                           MoveCase{-1, 2, "Maths,English,Kiswahili,CME"},
                                           MoveCase{0, 4, "Maths,English,Kiswahili,CME"}));

class Structure : public ::testing::Test {
protected:
    // Needs at least one stored class, because neither the list nor the id is checked before it is
    // used.
    static qint64 firstClassId() { return *StructureStore::classes().front().id; }
    // Reads the numbers in the order the store returns the subjects, so a comparison with 1 to 7
    // covers the sorting, gaps and duplicates at once.
    static std::vector<qint64> orderNumbers(qint64 classId)
    {
        std::vector<qint64> numbers;
        for (const SchoolSubject& s : StructureStore::subjects(classId))
            numbers.push_back(s.order_index);
        return numbers;
    }
    // A table name cannot be bound as an SQL parameter, so it is put into the text; pass fixed
    // names only.
    static int countOf(const char* table)
    {
        return RecordsFile::connection()
            .scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table)))
            .toInt();
    }
    // GoogleTest makes a new fixture object for each test, so this is built before the test body
    // runs and destroyed after it.
    TempDatabase m_temp;
};

TEST_F(Structure, StoringAReorderRenumbersFromOne)
{
    const qint64 classId = firstClassId();
    const auto items = StructureStore::subjects(classId);
    // Moving index 0 to index 6 touches all seven numbers: Maths goes from 1 to 7 and the others
    // each go down by one.
    const auto stored = SubjectOrder::store(SubjectOrder::moved(items, 0, 6));
    const auto reread = StructureStore::subjects(classId);
    // What store() returns has to agree with a fresh read, since a caller may show the returned
    // list without reading again.
    EXPECT_EQ(names(reread), names(stored));
    EXPECT_EQ(names(reread).join(QLatin1Char(',')), QStringLiteral("English,Kiswahili,Sc/Tech,CME,SST,V/Skills,Maths"));
    EXPECT_EQ(orderNumbers(classId), (std::vector<qint64>{1, 2, 3, 4, 5, 6, 7}));
}

// RAISE(ABORT) undoes only the statement that failed; earlier updates stay unless the transaction
// around them is rolled back. Unchanged numbers therefore show that a reorder is stored as a whole
// or not at all.
TEST_F(Structure, ReorderFailingPartWayChangesNoNumber)
{
    const qint64 classId = firstClassId();
    const auto items = StructureStore::subjects(classId);
    // The fourth write fails, after three others have gone through.
    RecordsFile::connection().execute(
        QStringLiteral("CREATE TRIGGER refuse_cme BEFORE UPDATE ON subjects WHEN NEW.name = 'CME' "
                       "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    EXPECT_THROW(SubjectOrder::store(SubjectOrder::moved(items, 6, 0)), DatabaseError);
    EXPECT_EQ(names(StructureStore::subjects(classId)), names(items));
    EXPECT_EQ(orderNumbers(classId), (std::vector<qint64>{1, 2, 3, 4, 5, 6, 7}));
}

// A tab holds the records it read when it was shown; an edit writes only what it
// changes, so a change stored since (by another window or process) stays.
TEST_F(Structure, EditsWriteOnlyWhatTheyChange)
{
    const qint64 classId = firstClassId();
    // This copy is left out of date on purpose: it keeps the old maximum, name and numbers while
    // the database moves on.
    const std::vector<SchoolSubject> asRead = StructureStore::subjects(classId);
    SchoolSubject maths = asRead.front();
    maths.max_marks = 100;
    StructureStore::updateSubject(maths);  // changed meanwhile
    // Moving 0 to 1 swaps Maths and English, which is why Maths is looked up at index 1 from here
    // on.
    SubjectOrder::store(SubjectOrder::moved(asRead, 0, 1));
    EXPECT_EQ(StructureStore::subjects(classId)[1].max_marks, 100) << "the reorder keeps the new maximum";
    // The stale record still says number 1 and the old maximum, so writing the whole record back
    // would undo both earlier changes.
    ASSERT_TRUE(SchoolStructure::renameSubject(asRead.front(), QStringLiteral("Mathematics")));
    const std::vector<SchoolSubject> now = StructureStore::subjects(classId);
    EXPECT_EQ(names(now).mid(0, 2), (QStringList{"English", "Mathematics"})) << "the rename keeps the new order";
    EXPECT_EQ(now[1].max_marks, 100);

    SchoolClass staleClass = StructureStore::classes().front();
    // Changes the number behind the back of staleClass, which still holds 1; the edit below must
    // not write that 1 again.
    RecordsFile::connection().execute(QStringLiteral("UPDATE classes SET order_index = 5 WHERE id = ?"), {classId});
    SchoolStructure::editClass(staleClass, {QStringLiteral("Standard 7"), QString(), QString()});
    EXPECT_EQ(StructureStore::classes().front().order_index, 5);
    EXPECT_EQ(StructureStore::classes().front().name, QStringLiteral("Standard 7"));
}

TEST_F(Structure, ClassesGetTheNextNumberAndTrimmedValues)
{
    // The second argument is the number of classes already there, and the new class gets the next
    // number: 1 gives 2.
    const qint64 id = SchoolStructure::addClass(
        {QStringLiteral(" Standard VI "), QStringLiteral(" ANNUAL "), QStringLiteral(" 2027 ")}, 1);
    // Stays empty if the id is not found, and then the expectations below fail.
    SchoolClass added;
    for (const SchoolClass& c : StructureStore::classes()) {
        if (c.id == id)
            added = c;
    }
    EXPECT_EQ(added.name, QStringLiteral("Standard VI"));
    EXPECT_EQ(added.exam_title, QStringLiteral("ANNUAL"));
    EXPECT_EQ(added.exam_year, QStringLiteral("2027"));
    EXPECT_EQ(added.order_index, 2);

    // Nothing is required: an empty class is stored as it is.
    SchoolStructure::addClass({}, 2);
    EXPECT_EQ(countOf("classes"), 3);
    // The nameless class has the highest number, 3, so it comes last.
    EXPECT_EQ(StructureStore::classes().back().name, QString());

    // An empty title is stored as well: it clears "ANNUAL" and does not mean "leave as it is".
    SchoolStructure::editClass(added, {QStringLiteral("Std 6"), QString(), QString()});
    const auto classes = StructureStore::classes();
    const auto edited = std::find_if(classes.begin(), classes.end(), [&](const SchoolClass& c) { return c.id == id; });
    // Stops the test here if the class is missing, as the lines below would otherwise read past
    // the end of the list.
    ASSERT_NE(edited, classes.end());
    EXPECT_EQ(edited->name, QStringLiteral("Std 6"));
    EXPECT_EQ(edited->order_index, 2);
    EXPECT_EQ(edited->exam_title, QString());
}

TEST_F(Structure, BlankStreamAndSubjectNamesAreStoredNowhere)
{
    const qint64 classId = firstClassId();
    const int streams = countOf("streams");
    const int subjects = countOf("subjects");
    // Covers a null string, spaces, and other white space; the last two only become empty once
    // they are trimmed.
    for (const QString& blank : {QString(), QStringLiteral("   "), QStringLiteral("\t\n")}) {
        EXPECT_FALSE(SchoolStructure::addStream(classId, blank));
        EXPECT_FALSE(SchoolStructure::addSubject(classId, blank, 7));
        SchoolStream stream = StructureStore::streams(classId).front();
        EXPECT_FALSE(SchoolStructure::renameStream(stream, blank));
        EXPECT_FALSE(SchoolStructure::renameSubject(StructureStore::subjects(classId).front(), blank));
    }
    EXPECT_FALSE(SchoolStructure::addStream(std::nullopt, QStringLiteral("C")));  // no class selected
    EXPECT_EQ(countOf("streams"), streams);
    EXPECT_EQ(countOf("subjects"), subjects);
    // Counts cannot reveal a rename to a blank name, so the first names are read as well.
    EXPECT_EQ(StructureStore::streams(classId).front().name, QStringLiteral("A"));
    EXPECT_EQ(StructureStore::subjects(classId).front().name, QStringLiteral("Maths"));
}

TEST_F(Structure, SubjectsAreAddedWithFiftyMarksAtTheEnd)
{
    const qint64 classId = firstClassId();
    EXPECT_TRUE(SchoolStructure::addSubject(classId, QStringLiteral(" French "), 7));
    const SchoolSubject added = StructureStore::subjects(classId).back();
    EXPECT_EQ(added.name, QStringLiteral("French"));
    EXPECT_EQ(added.max_marks, 50);
    // Seven subjects were there, so the new one gets 8.
    EXPECT_EQ(added.order_index, 8);
    EXPECT_EQ(added.class_id, classId);

    SchoolSubject renamed = added;
    renamed.max_marks = 100;  // as stored elsewhere; the rename keeps whatever the record carries
    EXPECT_TRUE(SchoolStructure::renameSubject(renamed, QStringLiteral(" Kifaransa ")));
    const SchoolSubject stored = StructureStore::subjects(classId).back();
    EXPECT_EQ(stored.name, QStringLiteral("Kifaransa"));
    EXPECT_EQ(stored.order_index, 8);
}

TEST_F(Structure, SelectedClassFallsBackToTheFirst)
{
    // A second class is needed to tell a kept choice from the fallback to the first.
    SchoolStructure::addClass({QStringLiteral("Standard VI"), {}, {}}, 1);
    const auto classes = StructureStore::classes();
    const qint64 first = *classes[0].id;
    const qint64 second = *classes[1].id;
    EXPECT_EQ(SchoolStructure::selectedOrFirst(classes, std::nullopt), first);
    EXPECT_EQ(SchoolStructure::selectedOrFirst(classes, second), second);
    EXPECT_EQ(SchoolStructure::selectedOrFirst(classes, 9999), first);  // deleted meanwhile
    // Without any class there is nothing to fall back to, so even a chosen id gives no selection.
    EXPECT_EQ(SchoolStructure::selectedOrFirst({}, second), std::nullopt);
}

TEST(StructureText, CurrentYearComesFromTheProgramClock)
{
    // The two times lie just after and just before a new year, where a shift of a few hours or
    // seconds would give the wrong year.
    Clock::set(QDateTime(QDate(2031, 1, 1), QTime(0, 0, 5)));
    EXPECT_EQ(SchoolStructure::currentYear(), QStringLiteral("2031"));
    Clock::set(QDateTime(QDate(2030, 12, 31), QTime(23, 59, 59)));
    EXPECT_EQ(SchoolStructure::currentYear(), QStringLiteral("2030"));
    // Without this, tests that run later in the same process would still get the year 2030.
    Clock::reset();
}

TEST(StructureText, ExamLineNeedsATitle)
{
    // Title and year are trimmed and joined by one space. Without a year no space is left over,
    // and without a title the line is empty even if there is a year.
    const struct {
        const char* title;
        const char* year;
        const char* line;
    } cases[] = {{"TERMINAL", "2026", "TERMINAL 2026"},
                 {"TERMINAL", "", "TERMINAL"},
                 {"", "2026", ""},
                 {" ANNUAL", "2026 ", "ANNUAL 2026"}};
    for (const auto& c : cases) {
        SchoolClass schoolClass;
        schoolClass.exam_title = QLatin1String(c.title);
        schoolClass.exam_year = QLatin1String(c.year);
        EXPECT_EQ(SchoolStructure::examLine(schoolClass), QLatin1String(c.line)) << c.title << "|" << c.year;
    }
}

}  // namespace
