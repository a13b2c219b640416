#include "analysis/dashboard_figures.h"
#include "marks/class_ranking.h"
#include "models/database_error.h"
#include "school/class_order.h"
#include "school/promotion_refusal.h"
#include "school/promotion_service.h"
#include "school/school_structure.h"
#include "store/promotion_store.h"
#include "store/pupil_store.h"
#include "store/records_file.h"
#include "store/remark_store.h"
#include "store/structure_store.h"
#include "temp_database.h"
#include "test_school.h"

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

namespace {

using Fate = PromotionPlan::Fate;

// Every column of every row of a table, with the storage class of each value, by id.
std::vector<QVariantList> tableRows(const QString& table)
{
    std::vector<QVariantList> rows;
    for (const Row& row : RecordsFile::connection().query(QStringLiteral("SELECT * FROM %1 ORDER BY id").arg(table))) {
        QVariantList values;
        for (auto it = row.cbegin(); it != row.cend(); ++it)
            values << QVariant(it.key()) << QVariant(it.value().typeName()) << it.value();
        rows.push_back(values);
    }
    return rows;
}

qint64 count(const QString& sql) { return RecordsFile::connection().scalar(sql).toLongLong(); }

size_t classIndex(const PromotionPlan& plan, const QString& name)
{
    for (size_t i = 0; i < plan.classes().size(); ++i) {
        if (plan.classes()[i].name == name)
            return i;
    }
    ADD_FAILURE() << "no class " << name.toStdString();
    return 0;
}

size_t pupilIndex(const PromotionPlan& plan, size_t classAt, qint64 no)
{
    const auto& pupils = plan.classes()[classAt].pupils;
    for (size_t i = 0; i < pupils.size(); ++i) {
        if (pupils[i].no == no)
            return i;
    }
    ADD_FAILURE() << "no pupil " << no;
    return 0;
}

// Three classes in order: Std 5 (streams A, B), Std 6 (A, C), Std 7 (A). Std 5 has
// pupils 1 (A), 2 (B), 3 (A); Std 6 pupils 4 (A), 5 (c: a stream spelled unlike Std
// 7's), 6 (A); Std 7 pupils 7 and 8 (A). Nobody has marks (every exam closed).
class Promotion : public ::testing::Test {
protected:
    TempDatabase m_db;
    TestSchool m_school;
    qint64 m_std5 = 0;
    qint64 m_std6 = 0;
    qint64 m_std7 = 0;
    std::map<qint64, qint64> m_id;  // number -> id

    void SetUp() override
    {
        m_std5 = m_school.addClass(QStringLiteral("Std 5"), {QStringLiteral("A"), QStringLiteral("B")}, {50, 50});
        m_std6 = m_school.addClass(QStringLiteral("Std 6"), {QStringLiteral("A"), QStringLiteral("C")}, {50, 50});
        m_std7 = m_school.addClass(QStringLiteral("Std 7"), {QStringLiteral("A")}, {50, 50});
        const struct {
            qint64 no;
            const char* className;
            const char* stream;
        } pupils[] = {{1, "Std 5", "A"}, {2, "Std 5", "B"}, {3, "Std 5", "A"}, {4, "Std 6", "A"},
                      {5, "Std 6", "c"}, {6, "Std 6", "A"}, {7, "Std 7", "A"}, {8, "Std 7", "A"}};
        for (const auto& p : pupils)
            m_id[p.no] = *m_school
                              .addPupil(p.no, QStringLiteral("Pupil"), QString::number(p.no),
                                        QLatin1String(p.className), QLatin1String(p.stream))
                              .id;
    }

    // Std 5 keeps pupil 3 back, pupil 2 goes to C; Std 6's pupil 6 leaves school.
    PromotionPlan yearEndPlan()
    {
        PromotionPlan plan = PromotionService::buildPlan();
        const size_t five = classIndex(plan, QStringLiteral("Std 5"));
        const size_t six = classIndex(plan, QStringLiteral("Std 6"));
        plan.setFate(five, pupilIndex(plan, five, 3), Fate::KeptBack);
        EXPECT_TRUE(plan.chooseStream(five, pupilIndex(plan, five, 2), QStringLiteral("C")));
        plan.setFate(six, pupilIndex(plan, six, 6), Fate::Leaves);
        return plan;
    }

    void expectIn(qint64 no, const char* className, const char* stream)
    {
        const StudentRecord pupil = TestSchool::pupil(m_id.at(no));
        EXPECT_EQ(pupil.no, no);
        EXPECT_EQ(pupil.class_name, QLatin1String(className)) << "pupil " << no;
        EXPECT_EQ(pupil.stream, QLatin1String(stream)) << "pupil " << no;
    }
};

TEST_F(Promotion, ThePlanMovesEachClassToTheNextAndTakesOnlySameNamedStreams)
{
    PromotionPlan plan = PromotionService::buildPlan();
    ASSERT_EQ(plan.classes().size(), 3u);
    EXPECT_EQ(plan.classes()[0].target, std::optional<qint64>(m_std6));
    EXPECT_EQ(plan.classes()[1].target, std::optional<qint64>(m_std7));
    EXPECT_EQ(plan.classes()[2].target, std::nullopt);  // the last class leaves school

    const size_t five = 0;
    // Pupil 2's stream B is not in Std 6: nothing is guessed for it.
    EXPECT_TRUE(plan.needsStreamChoice(five, pupilIndex(plan, five, 2)));
    EXPECT_EQ(plan.classes()[five].pupils[pupilIndex(plan, five, 2)].targetStream, std::nullopt);
    // Pupil 5's "c" is not in Std 7 (only A): it must be chosen too.
    EXPECT_TRUE(plan.needsStreamChoice(1, pupilIndex(plan, 1, 5)));
    EXPECT_EQ(plan.classes()[five].pupils[pupilIndex(plan, five, 1)].targetStream, std::optional<QString>("A"));

    PromotionPlan::Counts counts = plan.counts();
    EXPECT_EQ(counts.moving, 6);
    EXPECT_EQ(counts.leaving, 2);
    EXPECT_EQ(counts.keptBack, 0);
    EXPECT_EQ(counts.streamsToChoose, 2);
    EXPECT_EQ(plan.incompleteReason(),
              QStringLiteral("Choose a stream for 2 pupils: their stream does not exist in the class they move to."));
    EXPECT_THROW(PromotionService::promote(plan), PromotionRefusal);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM promotions")), 0);

    // A stream of another class is refused; a target's stream is taken.
    EXPECT_FALSE(plan.chooseStream(five, pupilIndex(plan, five, 2), QStringLiteral("B")));
    EXPECT_TRUE(plan.chooseStream(five, pupilIndex(plan, five, 2), QStringLiteral("C")));
    // Std 6 moving to Std 5 instead: pupil 5's "c" is not there either.
    ASSERT_TRUE(plan.setTarget(1, m_std5));
    EXPECT_TRUE(plan.needsStreamChoice(1, pupilIndex(plan, 1, 5)));
    EXPECT_FALSE(plan.setTarget(1, m_std6));  // not to itself
    // Back to Std 7 with a choice made, and pupil 5 kept back needs none.
    ASSERT_TRUE(plan.setTarget(1, m_std7));
    plan.setFate(1, pupilIndex(plan, 1, 5), Fate::KeptBack);
    counts = plan.counts();
    EXPECT_EQ(counts.streamsToChoose, 0);
    EXPECT_EQ(counts.moving, 5);
    EXPECT_EQ(counts.keptBack, 1);
    EXPECT_EQ(plan.incompleteReason(), QString());
    const std::vector<std::pair<QString, int>> into{{QStringLiteral("Std 6"), 3}, {QStringLiteral("Std 7"), 2}};
    EXPECT_EQ(counts.intoClass, into);
}

TEST_F(Promotion, ASameNamedStreamIsTakenInTheTargetsSpelling)
{
    m_school.addClass(QStringLiteral("Std 8"), {QStringLiteral("C ")}, {50});
    PromotionPlan plan = PromotionService::buildPlan();
    const size_t six = classIndex(plan, QStringLiteral("Std 6"));
    // Std 7 has no stream "c"; Std 8 has "C ", the same name by the school's rule.
    ASSERT_TRUE(plan.setTarget(six, plan.schoolClasses()[3].id));
    EXPECT_FALSE(plan.needsStreamChoice(six, pupilIndex(plan, six, 5)));
    EXPECT_EQ(plan.classes()[six].pupils[pupilIndex(plan, six, 5)].targetStream, std::optional<QString>("C "));
}

TEST_F(Promotion, MovesKeepsBackAndLetsLeaveThenUndoPutsEveryRowBackAsItWas)
{
    const std::vector<QVariantList> before = tableRows(QStringLiteral("students"));
    PromotionPlan plan = yearEndPlan();
    plan.chooseStream(1, pupilIndex(plan, 1, 5), QStringLiteral("A"));
    ASSERT_EQ(plan.incompleteReason(), QString());

    const PromotionService::Result result = PromotionService::promote(plan);
    EXPECT_EQ(result.moved, 4);     // 1, 2 -> Std 6; 4, 5 -> Std 7
    EXPECT_EQ(result.keptBack, 1);  // 3
    EXPECT_EQ(result.left, 3);      // 6 by choice, 7 and 8 with the last class
    expectIn(1, "Std 6", "A");
    expectIn(2, "Std 6", "C");
    expectIn(3, "Std 5", "A");
    expectIn(4, "Std 7", "A");
    expectIn(5, "Std 7", "A");
    // Leavers are out of students, in former_students with the same id and number.
    EXPECT_EQ(PupilStore::count(), 5);
    const std::vector<FormerStudent> former = PromotionService::formerStudents();
    ASSERT_EQ(former.size(), 3u);
    EXPECT_EQ(former[0].id(), m_id.at(6));
    EXPECT_EQ(former[0].student.no, 6);
    EXPECT_EQ(former[0].student.class_name, QStringLiteral("Std 6"));
    EXPECT_EQ(former[0].student.stream, QStringLiteral("A"));
    EXPECT_EQ(former[0].promotion_id, result.promotionId);
    EXPECT_FALSE(former[0].left_at.isEmpty());
    EXPECT_EQ(former[2].student.fullName(), QStringLiteral("Pupil  8"));
    // Every pupil that moved or left has its move; the kept-back one has none.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM promotion_moves WHERE left_school = 1")), 3);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM promotion_moves WHERE left_school = 0")), 4);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM promotion_moves WHERE student_id = %1").arg(m_id.at(3))), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM promotion_moves WHERE from_class = 'Std 5' AND "
                                   "from_stream = 'B' AND to_class = 'Std 6' AND to_stream = 'C'")),
              1);

    const PromotionService::UndoCheck check = PromotionService::undoCheck();
    EXPECT_TRUE(check.allowed) << check.reason.toStdString();
    EXPECT_EQ(PromotionService::undo(), 7);
    EXPECT_EQ(tableRows(QStringLiteral("students")), before);
    EXPECT_TRUE(PromotionService::formerStudents().empty());
    EXPECT_EQ(count(QStringLiteral("SELECT undone FROM promotions")), 1);
    // Only once.
    const PromotionService::UndoCheck again = PromotionService::undoCheck();
    EXPECT_FALSE(again.allowed);
    EXPECT_TRUE(again.reason.contains(QStringLiteral("has already been undone"))) << again.reason.toStdString();
    EXPECT_THROW(PromotionService::undo(), PromotionRefusal);
}

TEST_F(Promotion, LeaversAreNeitherCountedOnTheDashboardNorRanked)
{
    PromotionPlan plan = yearEndPlan();
    plan.setFate(1, pupilIndex(plan, 1, 5), Fate::Leaves);
    PromotionService::promote(plan);
    DashboardFigures figures;
    figures.refresh();
    EXPECT_EQ(figures.registered, 4);  // 1, 2, 3 and 4; 5, 6, 7 and 8 left

    // Std 7 now holds pupil 4 alone: ranked first of one, with no former pupil in the way.
    const auto subjects = m_school.subjects(m_std7);
    m_school.giveMarks(m_id.at(4), {*subjects[0].id, *subjects[1].id}, {20.0, 30.0}, QStringLiteral("C"),
                       QStringLiteral("C"));
    ASSERT_TRUE(ClassRanking::rerankClassNamed(QStringLiteral("Std 7")));
    EXPECT_EQ(TestSchool::pupil(m_id.at(4)).overall_position, 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM students WHERE class_name = 'Std 7'")), 1);
    figures.refresh();
    EXPECT_EQ(figures.withMarks, 1);
}

TEST_F(Promotion, IsRefusedWhileAClassHasAnOpenExamWithMarksAndWritesNothing)
{
    const auto subjects = m_school.subjects(m_std6);
    m_school.giveMarks(m_id.at(4), {*subjects[0].id}, {20.0}, QStringLiteral("C"), QStringLiteral("C"));
    m_school.giveMarks(m_id.at(7), {*m_school.subjects(m_std7)[0].id}, {40.0}, QStringLiteral("B"),
                       QStringLiteral("B"));
    EXPECT_EQ(PromotionService::classesWithOpenExams(), QStringList({"Std 6", "Std 7"}));
    const std::vector<QVariantList> before = tableRows(QStringLiteral("students"));
    PromotionPlan plan = yearEndPlan();
    plan.chooseStream(1, pupilIndex(plan, 1, 5), QStringLiteral("A"));
    try {
        PromotionService::promote(plan);
        FAIL() << "promoted with open exams";
    } catch (const PromotionRefusal& refusal) {
        EXPECT_EQ(refusal.message(),
                  QStringLiteral("Pupils can be promoted only when every class's exam is closed or has no marks: "
                                 "Std 6 and Std 7 have marks in their current exams. Close those exams first."));
    }
    EXPECT_EQ(tableRows(QStringLiteral("students")), before);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM promotions")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM promotion_moves")), 0);
}

TEST_F(Promotion, IsRefusedWhenPupilsChangedSinceThePlanWasRead)
{
    PromotionPlan plan = yearEndPlan();
    plan.chooseStream(1, pupilIndex(plan, 1, 5), QStringLiteral("A"));
    m_school.addPupil(9, QStringLiteral("New"), QStringLiteral("Pupil"), QStringLiteral("Std 5"));
    EXPECT_THROW(PromotionService::promote(plan), PromotionRefusal);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM promotions")), 0);
    EXPECT_EQ(TestSchool::pupil(m_id.at(1)).class_name, QStringLiteral("Std 5"));
}

// What is done to the records after a promotion; each one must stop its undo.
struct Change {
    const char* what;
    std::function<void(TestSchool&, const std::map<qint64, qint64>&)> apply;
};

void PrintTo(const Change& change, std::ostream* out) { *out << change.what; }

class UndoAfterChange : public Promotion, public ::testing::WithParamInterface<Change> {};

TEST_P(UndoAfterChange, IsRefusedWithAPlainReasonAndChangesNothing)
{
    PromotionPlan plan = yearEndPlan();
    plan.chooseStream(1, pupilIndex(plan, 1, 5), QStringLiteral("A"));
    PromotionService::promote(plan);
    GetParam().apply(m_school, m_id);
    const std::vector<QVariantList> after = tableRows(QStringLiteral("students"));

    const PromotionService::UndoCheck check = PromotionService::undoCheck();
    EXPECT_FALSE(check.allowed) << GetParam().what;
    EXPECT_TRUE(check.reason.startsWith(QStringLiteral("Pupils or marks have changed since the last promotion (")))
        << check.reason.toStdString();
    EXPECT_TRUE(check.reason.endsWith(QStringLiteral("), so it can no longer be undone.")));
    EXPECT_THROW(PromotionService::undo(), PromotionRefusal);
    EXPECT_EQ(tableRows(QStringLiteral("students")), after);
    EXPECT_EQ(PromotionService::formerStudents().size(), 3u);
    EXPECT_EQ(count(QStringLiteral("SELECT undone FROM promotions")), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, UndoAfterChange,
                         ::testing::Values(Change{"a pupil renamed",
                                                  [](TestSchool&, const std::map<qint64, qint64>& id) {
                                                      RecordsFile::connection().execute(
                                                          QStringLiteral(
                                                              "UPDATE students SET surname = 'Other' WHERE id = ?"),
                                                          {id.at(1)});
                                                  }},
                                           Change{"a pupil registered",
                                                  [](TestSchool& school, const std::map<qint64, qint64>&) {
                                                      school.addPupil(20, QStringLiteral("New"),
                                                                      QStringLiteral("Pupil"), QStringLiteral("Std 5"));
                                                  }},
                                           Change{"a pupil removed",
                                                  [](TestSchool&, const std::map<qint64, qint64>& id) {
                                                      PupilStore::remove(id.at(3));
                                                  }},
                                           Change{"a mark added",
                                                  [](TestSchool& school, const std::map<qint64, qint64>& id) {
                                                      const qint64 classId =
                                                          *StructureStore::firstClassNamed(QStringLiteral("Std 6"));
                                                      school.giveMarks(id.at(1), {*school.subjects(classId)[0].id},
                                                                       {12.5}, QStringLiteral("D"),
                                                                       QStringLiteral("D"));
                                                  }},
                                           Change{
                                               "only updated_at stamped",
                                               [](TestSchool&, const std::map<qint64, qint64>& id) {
                                                   RecordsFile::connection().execute(
                                                       QStringLiteral(
                                                           "UPDATE students SET updated_at = '2030-01-01T00:00:00.000' "
                                                           "WHERE id = ?"),
                                                       {id.at(4)});
                                               }}),
                         [](const ::testing::TestParamInfo<Change>& info) {
                             return "case" + std::to_string(info.index);
                         });

TEST_F(Promotion, AMarkChangedOrRemovedAfterItStopsTheUndo)
{
    // Marks can only exist after the promotion (it runs without any): given, then changed, then removed.
    PromotionPlan plan = yearEndPlan();
    plan.chooseStream(1, pupilIndex(plan, 1, 5), QStringLiteral("A"));
    PromotionService::promote(plan);
    const auto subjects = m_school.subjects(m_std6);
    m_school.giveMarks(m_id.at(1), {*subjects[0].id}, {12.5}, QStringLiteral("D"), QStringLiteral("D"));
    // Take this state as the one right after the promotion, so only the mark row is changed below.
    RecordsFile::connection().execute(QStringLiteral("UPDATE promotions SET fingerprint = ?"),
                                      {PromotionStore::fingerprint()});
    EXPECT_TRUE(PromotionService::undoCheck().allowed);
    RecordsFile::connection().execute(QStringLiteral("UPDATE student_marks SET marks = 13 WHERE student_id = ?"),
                                      {m_id.at(1)});
    EXPECT_FALSE(PromotionService::undoCheck().allowed);
    RecordsFile::connection().execute(QStringLiteral("UPDATE student_marks SET marks = 12.5 WHERE student_id = ?"),
                                      {m_id.at(1)});
    EXPECT_TRUE(PromotionService::undoCheck().allowed);
    RecordsFile::connection().execute(QStringLiteral("DELETE FROM student_marks WHERE student_id = ?"), {m_id.at(1)});
    EXPECT_FALSE(PromotionService::undoCheck().allowed);
}

// Std 5 empties (every pupil moves up), Std 6 keeps 4 and 5 back and lets 6 leave,
// and Std 7 leaves school: Std 5 and Std 7 are left without pupils.
PromotionService::Result promoteEmptyingFiveAndSeven()
{
    PromotionPlan plan = PromotionService::buildPlan();
    const size_t five = classIndex(plan, QStringLiteral("Std 5"));
    const size_t six = classIndex(plan, QStringLiteral("Std 6"));
    EXPECT_TRUE(plan.chooseStream(five, pupilIndex(plan, five, 2), QStringLiteral("C")));
    for (const qint64 no : {4, 5})
        plan.setFate(six, pupilIndex(plan, six, no), Fate::KeptBack);
    plan.setFate(six, pupilIndex(plan, six, 6), Fate::Leaves);
    return PromotionService::promote(plan);
}

std::optional<SchoolStream> streamNamed(qint64 classId, const QString& name)
{
    for (const SchoolStream& stream : StructureStore::streams(classId)) {
        if (stream.name == name)
            return stream;
    }
    return std::nullopt;
}

qint64 classNamed(const QString& name) { return StructureStore::firstClassNamed(name).value_or(0); }

void renameClass(const QString& from, const QString& to)
{
    const SchoolClass schoolClass = *StructureStore::classWithId(classNamed(from));
    SchoolStructure::ClassValues values = SchoolStructure::valuesOf(schoolClass);
    values.name = to;
    SchoolStructure::editClass(schoolClass, values);
}

// Class ids stay when a class is renamed: the pupils go back into the class they came
// from under the name it has now, and likewise into their renamed stream, the pupils
// who left school too.
TEST_F(Promotion, UndoAfterAClassAndAStreamWereRenamedPutsThePupilsBackIntoThem)
{
    promoteEmptyingFiveAndSeven();
    renameClass(QStringLiteral("Std 5"), QStringLiteral("Standard Five"));
    ASSERT_TRUE(SchoolStructure::renameStream(*streamNamed(m_std5, QStringLiteral("B")), QStringLiteral("Blue")));
    renameClass(QStringLiteral("Std 7"), QStringLiteral("Standard Seven"));

    const PromotionService::UndoCheck check = PromotionService::undoCheck();
    ASSERT_TRUE(check.allowed) << check.reason.toStdString();
    EXPECT_EQ(PromotionService::undo(), 6);
    expectIn(1, "Standard Five", "A");
    expectIn(2, "Standard Five", "Blue");
    expectIn(3, "Standard Five", "A");
    expectIn(4, "Std 6", "A");
    expectIn(5, "Std 6", "c");
    expectIn(6, "Std 6", "A");
    expectIn(7, "Standard Seven", "A");
    expectIn(8, "Standard Seven", "A");
    // Nobody is left under a name no class has.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM students WHERE class_name NOT IN (SELECT name FROM classes)")),
              0);
    EXPECT_EQ(PupilStore::inClass(QStringLiteral("Standard Seven")).size(), 2u);
    EXPECT_TRUE(PromotionService::formerStudents().empty());
}

// What is done to the school's structure after a promotion that leaves its pupils
// nowhere to go back to, the reason the undo then gives, and what makes the undo
// possible again.
struct Gone {
    const char* what;
    std::function<void()> apply;
    // The reason with "%1" for the promotion's time as shown.
    const char* reason;
    std::function<void()> repair;
    const char* classOfSeven;  // where pupil 7 is once the undo runs
    const char* classOfTwo;
    const char* streamOfTwo;
};

void PrintTo(const Gone& gone, std::ostream* out) { *out << gone.what; }

class UndoWithAPlaceGone : public Promotion, public ::testing::WithParamInterface<Gone> {};

TEST_P(UndoWithAPlaceGone, IsRefusedWithTheReasonUntilThePlaceIsThereAgain)
{
    const PromotionService::Result promoted = promoteEmptyingFiveAndSeven();
    GetParam().apply();
    const std::vector<QVariantList> students = tableRows(QStringLiteral("students"));
    const std::vector<QVariantList> former = tableRows(QStringLiteral("former_students"));
    const QString when = PromotionService::shownTime(
        RecordsFile::connection().scalar(QStringLiteral("SELECT made_at FROM promotions")).toString());

    const PromotionService::UndoCheck check = PromotionService::undoCheck();
    EXPECT_FALSE(check.allowed);
    EXPECT_EQ(check.reason, QString::fromUtf8(GetParam().reason).arg(when));
    try {
        PromotionService::undo();
        ADD_FAILURE() << "undone with a class or stream gone";
    } catch (const PromotionRefusal& refusal) {
        EXPECT_EQ(refusal.message(), check.reason);
    }
    EXPECT_EQ(tableRows(QStringLiteral("students")), students);
    EXPECT_EQ(tableRows(QStringLiteral("former_students")), former);
    EXPECT_EQ(count(QStringLiteral("SELECT undone FROM promotions WHERE id = %1").arg(promoted.promotionId)), 0);

    GetParam().repair();
    const PromotionService::UndoCheck again = PromotionService::undoCheck();
    ASSERT_TRUE(again.allowed) << again.reason.toStdString();
    EXPECT_EQ(PromotionService::undo(), 6);
    expectIn(7, GetParam().classOfSeven, "A");
    expectIn(2, GetParam().classOfTwo, GetParam().streamOfTwo);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM students WHERE class_name NOT IN (SELECT name FROM classes)")),
              0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, UndoWithAPlaceGone,
    ::testing::Values(
        Gone{"the class the leavers came from deleted",
             [] { SchoolStructure::deleteClass(classNamed(QStringLiteral("Std 7"))); },
             "Std 7 was deleted after the promotion of %1: the 2 pupils who were in it have no class to go back "
             "to. Add a class named Std 7 again to undo the promotion.",
             [] {
                 SchoolStructure::ClassValues values;
                 values.name = QStringLiteral("Std 7");
                 SchoolStructure::addClass(values, 3);
             },
             "Std 7", "Std 5", "B"},
        Gone{"the stream a pupil came from deleted",
             [] {
                 SchoolStructure::deleteStream(
                     *streamNamed(classNamed(QStringLiteral("Std 5")), QStringLiteral("B"))->id);
             },
             "Stream B of Std 5 was deleted after the promotion of %1: the 1 pupil who was in it has no stream to "
             "go back to. Add a stream named B to Std 5 again to undo the promotion.",
             [] { SchoolStructure::addStream(classNamed(QStringLiteral("Std 5")), QStringLiteral("B")); }, "Std 7",
             "Std 5", "B"},
        // Moves recorded without the class's id, as a promotion made before ids were
        // kept: only the name can find the class.
        Gone{"a class renamed after a promotion that kept only class names",
             [] {
                 RecordsFile::connection().exec(
                     QStringLiteral("UPDATE promotion_moves SET from_class_id = 0, from_stream_id = 0"));
                 renameClass(QStringLiteral("Std 7"), QStringLiteral("Standard Seven"));
             },
             "No class is named Std 7 any more: the 2 pupils who were in it before the promotion of %1 have no "
             "class to go back to. Give a class the name Std 7 again to undo the promotion.",
             [] { renameClass(QStringLiteral("Standard Seven"), QStringLiteral("Std 7")); }, "Std 7", "Std 5", "B"}),
    [](const ::testing::TestParamInfo<Gone>& info) { return "case" + std::to_string(info.index); });

// A promotion takes away the remarks typed for the pupils who move or leave (they were
// for the class they leave); its undo brings back each exactly, a typed empty text and
// a remark left to its grade's default as they were.
TEST_F(Promotion, UndoBringsBackTheRemarksThePromotionCleared)
{
    const auto text = [](const char* value) { return std::optional<QString>(QString::fromUtf8(value)); };
    RemarkStore::save({{m_id.at(1), text("Works hard."), std::nullopt},
                       {m_id.at(2), text(""), text("Ona mwalimu wa darasa.")},
                       {m_id.at(3), std::nullopt, text("Kept back: see me.")},
                       {m_id.at(6), text("Leaves us well prepared."), text("Good luck.")},
                       {m_id.at(8), text("🎉 Hongera!"), std::nullopt}});
    const std::vector<StudentRemark> before = RemarkStore::all();
    ASSERT_EQ(before.size(), 5u);

    PromotionPlan plan = yearEndPlan();  // 1 and 2 move, 3 is kept back, 6, 7 and 8 leave
    plan.chooseStream(1, pupilIndex(plan, 1, 5), QStringLiteral("A"));
    PromotionService::promote(plan);
    const std::vector<StudentRemark> kept{{m_id.at(3), std::nullopt, text("Kept back: see me.")}};
    EXPECT_EQ(RemarkStore::all(), kept);

    ASSERT_TRUE(PromotionService::undoCheck().allowed);
    PromotionService::undo();
    EXPECT_EQ(RemarkStore::all(), before);
}

// A remark typed for a promoted pupil belongs to the class it is in now: an undo would
// have to drop it or keep it in the wrong class, so it waits until the remark is gone.
TEST_F(Promotion, ARemarkTypedAfterThePromotionStopsItsUndo)
{
    PromotionPlan plan = yearEndPlan();
    plan.chooseStream(1, pupilIndex(plan, 1, 5), QStringLiteral("A"));
    PromotionService::promote(plan);
    RemarkStore::save({{m_id.at(1), QStringLiteral("Settled in well."), std::nullopt}});
    const std::vector<QVariantList> students = tableRows(QStringLiteral("students"));

    const PromotionService::UndoCheck check = PromotionService::undoCheck();
    EXPECT_FALSE(check.allowed);
    EXPECT_TRUE(check.reason.startsWith(QStringLiteral("A remark has been typed for 1 pupil since the last "
                                                       "promotion (")))
        << check.reason.toStdString();
    EXPECT_THROW(PromotionService::undo(), PromotionRefusal);
    EXPECT_EQ(tableRows(QStringLiteral("students")), students);
    EXPECT_EQ(RemarkStore::all().size(), 1u);

    RemarkStore::save({{m_id.at(1), std::nullopt, std::nullopt}});
    EXPECT_TRUE(PromotionService::undoCheck().allowed);
}

// Choices made on a plan survive reading the plan again (as after closing the open
// exams) where they still apply.
TEST_F(Promotion, APlanReadAgainKeepsTheChoicesThatStillApply)
{
    PromotionPlan earlier = yearEndPlan();  // 3 kept back, 2 into C, 6 leaves
    const size_t seven = classIndex(earlier, QStringLiteral("Std 7"));
    ASSERT_TRUE(earlier.setTarget(seven, m_std5));  // Std 7 moves to Std 5 instead of leaving
    // Since then: pupil 1 has gone, pupil 9 has come, and Std 6's stream C is gone.
    PupilStore::remove(m_id.at(1));
    m_school.addPupil(9, QStringLiteral("New"), QStringLiteral("Pupil"), QStringLiteral("Std 5"), QStringLiteral("B"));
    SchoolStructure::deleteStream(*streamNamed(m_std6, QStringLiteral("C"))->id);

    PromotionPlan plan = PromotionService::buildPlan();
    plan.keepChoicesOf(earlier);
    const size_t five = classIndex(plan, QStringLiteral("Std 5"));
    const size_t six = classIndex(plan, QStringLiteral("Std 6"));
    EXPECT_EQ(plan.classes()[seven].target, std::optional<qint64>(m_std5));
    EXPECT_EQ(plan.classes()[six].target, std::optional<qint64>(m_std7));
    EXPECT_EQ(plan.outcome(five, pupilIndex(plan, five, 3)), PromotionPlan::Outcome::KeptBack);
    EXPECT_EQ(plan.outcome(six, pupilIndex(plan, six, 6)), PromotionPlan::Outcome::Leaves);
    EXPECT_EQ(plan.outcome(six, pupilIndex(plan, six, 4)), PromotionPlan::Outcome::Moves);
    // Stream C was chosen for pupil 2 and is gone: a stream must be chosen again, as
    // for the new pupil 9.
    EXPECT_TRUE(plan.needsStreamChoice(five, pupilIndex(plan, five, 2)));
    EXPECT_EQ(plan.classes()[five].pupils[pupilIndex(plan, five, 2)].targetStream, std::nullopt);
    EXPECT_EQ(plan.classes()[five].pupils[pupilIndex(plan, five, 9)].fate, Fate::Moves);
    EXPECT_EQ(plan.basedOn(), PromotionStore::fingerprint());
}

TEST_F(Promotion, OnlyTheLatestPromotionCanBeUndone)
{
    PromotionPlan plan = yearEndPlan();
    plan.chooseStream(1, pupilIndex(plan, 1, 5), QStringLiteral("A"));
    PromotionService::promote(plan);
    const std::vector<QVariantList> afterFirst = tableRows(QStringLiteral("students"));
    // A second year: Std 5's kept-back pupil 3 moves on; the others' classes shift again.
    PromotionPlan second = PromotionService::buildPlan();
    for (size_t c = 0; c < second.classes().size(); ++c) {
        for (size_t p = 0; p < second.classes()[c].pupils.size(); ++p) {
            if (second.needsStreamChoice(c, p))
                second.chooseStream(c, p, second.targetStreams(c).front());
        }
    }
    PromotionService::promote(second);
    EXPECT_EQ(TestSchool::pupil(m_id.at(3)).class_name, QStringLiteral("Std 6"));
    PromotionService::undo();
    EXPECT_EQ(tableRows(QStringLiteral("students")), afterFirst);
    // The first is no longer the latest: the latest is undone, and nothing earlier is offered.
    EXPECT_FALSE(PromotionService::undoCheck().allowed);
    EXPECT_THROW(PromotionService::undo(), PromotionRefusal);
    EXPECT_EQ(TestSchool::pupil(m_id.at(1)).class_name, QStringLiteral("Std 6"));
}

// The school sets its classes' order, and the plan moves each class into the next in
// that order: classes created in any order are put right without being made again.
TEST(ClassOrderTest, MovingClassesSetsTheOrderEveryListAndThePlanFollow)
{
    TempDatabase database;
    TestSchool school;
    // Created top class first, as a school adding its classes from its records might.
    const qint64 seven = school.addClass(QStringLiteral("Standard VII"), {QStringLiteral("A")}, {50});
    const qint64 five = school.addClass(QStringLiteral("Standard V"), {QStringLiteral("A")}, {50});
    const qint64 four = school.addClass(QStringLiteral("Standard IV"), {QStringLiteral("A")}, {50});
    const auto names = [] {
        QStringList shown;
        for (const SchoolClass& schoolClass : StructureStore::classes())
            shown << QStringLiteral("%1 %2").arg(schoolClass.order_index).arg(schoolClass.name);
        return shown;
    };
    const auto targets = [] {
        QStringList shown;
        const PromotionPlan plan = PromotionService::buildPlan();
        for (const PromotionPlan::ClassPlan& classPlan : plan.classes()) {
            const PromotionPlan::SchoolClassInfo* target =
                classPlan.target ? plan.schoolClass(*classPlan.target) : nullptr;
            shown << classPlan.name + QStringLiteral(" -> ") + (target ? target->name : QStringLiteral("leaves"));
        }
        return shown;
    };
    EXPECT_EQ(targets(),
              QStringList({"Standard VII -> Standard V", "Standard V -> Standard IV", "Standard IV -> leaves"}));

    // Nothing moves past either end, or by more than one place.
    EXPECT_FALSE(ClassOrder::moveOnePlace(seven, -1));
    EXPECT_FALSE(ClassOrder::moveOnePlace(four, +1));
    EXPECT_FALSE(ClassOrder::moveOnePlace(five, +2));
    EXPECT_FALSE(ClassOrder::moveOnePlace(999, -1));
    EXPECT_EQ(names(), QStringList({"1 Standard VII", "2 Standard V", "3 Standard IV"}));

    EXPECT_TRUE(ClassOrder::moveOnePlace(seven, +1));
    EXPECT_TRUE(ClassOrder::moveOnePlace(seven, +1));
    EXPECT_TRUE(ClassOrder::moveOnePlace(four, -1));
    EXPECT_EQ(names(), QStringList({"1 Standard IV", "2 Standard V", "3 Standard VII"}));
    EXPECT_EQ(targets(),
              QStringList({"Standard IV -> Standard V", "Standard V -> Standard VII", "Standard VII -> leaves"}));

    // Two classes sharing a number (a class added after a delete) are listed by age,
    // and each gets a number of its own once one moves.
    const qint64 six = school.addClass(QStringLiteral("Standard VI"), {}, {}, 3);
    EXPECT_EQ(names(), QStringList({"1 Standard IV", "2 Standard V", "3 Standard VII", "3 Standard VI"}));
    EXPECT_TRUE(ClassOrder::moveOnePlace(six, -1));
    EXPECT_EQ(names(), QStringList({"1 Standard IV", "2 Standard V", "3 Standard VI", "4 Standard VII"}));
    EXPECT_EQ(targets(), QStringList({"Standard IV -> Standard V", "Standard V -> Standard VI",
                                      "Standard VI -> Standard VII", "Standard VII -> leaves"}));
}

}  // namespace
