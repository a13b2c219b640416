#include "admin_run.h"
#include "exam_school.h"
#include "pdf_probe.h"
#include "qstring_printer.h"

#include "backup/backup_file.h"
#include "backup/backup_service.h"
#include "exams/exam_refusal.h"
#include "exams/exam_service.h"
#include "marks/marks_service.h"
#include "models/database_error.h"
#include "pupils/student_service.h"
#include "remarks/remark_service.h"
#include "reports/report_documents.h"
#include "reports/report_state.h"
#include "school/promotion_service.h"
#include "school/school_structure.h"
#include "store/exam_store.h"
#include "store/profile_store.h"
#include "store/pupil_store.h"
#include "store/records_file.h"
#include "store/structure_store.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// The class summary and the report cards of a class's current exam, page by page as
// pdftotext reads them.
struct CurrentDocuments {
    QStringList summary;
    QStringList cards;
};

CurrentDocuments documentsOf(qint64 classId)
{
    ReportState state;
    state.load(classId);
    return {PdfProbe(ReportDocuments::generateClassSummaryPdf(state, ReportDocuments::summaryPageLayout())).pageTexts(),
            PdfProbe(ReportDocuments::generateReportCardsPdf(state, ReportDocuments::cardsPageLayout())).pageTexts()};
}

// Everything of a class's current exam as stored: the class's exam columns, each
// pupil's results, marks (by subject name) and typed remarks (NULL shown as "-").
QStringList currentExamOf(qint64 classId)
{
    SqliteConnection& db = RecordsFile::connection();
    QStringList lines;
    for (const Row& row : db.query(QStringLiteral("SELECT name, exam_title, exam_year, exam_term, closing_date,"
                                                  " opening_date FROM classes WHERE id = ?"),
                                   {classId})) {
        lines << QStringLiteral("class %1|%2|%3|%4|%5|%6")
                     .arg(row.value("name").toString(), row.value("exam_title").toString(),
                          row.value("exam_year").toString(), row.value("exam_term").toString(),
                          row.value("closing_date").toString(), row.value("opening_date").toString());
    }
    const QString name = *StructureStore::className(classId);
    for (const Row& row : db.query(QStringLiteral("SELECT id, no, total, average, overall_grade, overall_position"
                                                  " FROM students WHERE class_name = ? ORDER BY no"),
                                   {name})) {
        lines << QStringLiteral("pupil %1|%2|%3|%4|%5|%6")
                     .arg(row.value("id").toString(), row.value("no").toString(), row.value("total").toString(),
                          row.value("average").toString(), row.value("overall_grade").toString(),
                          row.value("overall_position").toString());
    }
    for (const Row& row : db.query(
             QStringLiteral("SELECT st.no AS no, s.name AS subject, sm.marks AS marks, sm.grade AS grade,"
                            " sm.position AS position FROM student_marks sm JOIN students st ON st.id = sm.student_id"
                            " JOIN subjects s ON s.id = sm.subject_id WHERE st.class_name = ?"
                            " ORDER BY st.no, s.order_index"),
             {name})) {
        lines << QStringLiteral("mark %1|%2|%3|%4|%5")
                     .arg(row.value("no").toString(), row.value("subject").toString(), row.value("marks").toString(),
                          row.value("grade").toString(), row.value("position").toString());
    }
    for (const Row& row :
         db.query(QStringLiteral("SELECT st.no AS no, COALESCE(r.class_teacher, '-') AS ct,"
                                 " COALESCE(r.head_teacher, '-') AS ht FROM student_remarks r"
                                 " JOIN students st ON st.id = r.student_id WHERE st.class_name = ? ORDER BY st.no"),
                  {name})) {
        lines << QStringLiteral("remark %1|%2|%3")
                     .arg(row.value("no").toString(), row.value("ct").toString(), row.value("ht").toString());
    }
    return lines;
}

class ExamReopen : public ExamSchool {
protected:
    void SetUp() override
    {
        ExamSchool::SetUp();
        SchoolClass seven = *StructureStore::classWithId(m_seven);
        seven.closing_date = QStringLiteral("2026-07-03");
        seven.opening_date = QStringLiteral("2026-07-27");
        StructureStore::updateClass(seven);
        // Asha's class teacher's remark and Baraka's head teacher's are typed; every
        // other remark is its grade's default.
        RemarkService::saveTyped({{m_sevenPupils[0], QStringLiteral("Leads the class in reading."), std::nullopt},
                                  {m_sevenPupils[1], std::nullopt, QStringLiteral("See me with your parents.")}});
    }

    // The refusal reopenExam throws, '' when it reopened.
    static QString refusalOf(qint64 examId, bool withOthers = false)
    {
        try {
            ExamService::reopenExam(examId, withOthers);
        } catch (const ExamRefusal& refusal) {
            return refusal.message();
        }
        return {};
    }
};

// Closing and then reopening gives back the class's documents exactly as they were
// and every stored figure of its current exam: marks, grades, positions, results,
// the typed remarks as typed, the class's title, year, term and dates; the closed
// exam is gone, and the other classes are untouched.
TEST_F(ExamReopen, ReopeningPutsBackExactlyWhatTheCloseTook)
{
    const CurrentDocuments before = documentsOf(m_seven);
    ASSERT_EQ(before.cards.size(), 5);
    ASSERT_TRUE(before.cards.join("").contains("Leads the class in reading."));
    const QStringList stored = currentExamOf(m_seven);
    const QStringList six = currentExamOf(m_six);

    const qint64 examId = ExamService::closeExam(m_seven);
    ASSERT_NE(currentExamOf(m_seven), stored);
    ReportState closed;
    closed.load(m_seven);
    ASSERT_FALSE(closed.hasReportedPupils());

    const std::optional<ExamService::Reopening> reopening = ExamService::reopeningOfClass(m_seven);
    ASSERT_TRUE(reopening.has_value());
    EXPECT_EQ(reopening->exam.id, examId);
    EXPECT_EQ(reopening->refusal, QString());
    EXPECT_EQ(reopening->currentHeading, "END OF TERM EXAMINATION - Term 2 - 2026");
    EXPECT_EQ(reopening->withoutMarks, 1) << "Zawadi had no marks";
    const std::vector<ExamService::ReopenedClass> reopened = ExamService::reopenExam(examId);
    ASSERT_EQ(reopened.size(), 1u);
    EXPECT_EQ(reopened[0].className, "Standard VII");
    EXPECT_EQ(reopened[0].pupils, 5);

    EXPECT_EQ(currentExamOf(m_seven), stored);
    const CurrentDocuments after = documentsOf(m_seven);
    EXPECT_EQ(after.summary, before.summary);
    EXPECT_EQ(after.cards, before.cards);
    EXPECT_TRUE(ExamService::closedExams(m_seven).empty());
    EXPECT_EQ(RecordsFile::connection().scalar("SELECT COUNT(*) FROM exam_results").toLongLong(), 0);
    EXPECT_EQ(RecordsFile::connection().scalar("SELECT COUNT(*) FROM exam_marks").toLongLong(), 0);
    EXPECT_EQ(RecordsFile::connection().scalar("SELECT COUNT(*) FROM exam_subjects").toLongLong(), 0);
    EXPECT_EQ(currentExamOf(m_six), six);
}

// The defaults come back as defaults: when a pupil's grade changes after the reopening
// the card prints the new grade's default, while a typed remark stays as typed.
TEST_F(ExamReopen, AReopenedDefaultRemarkFollowsTheGradeAndATypedOneStays)
{
    ExamService::reopenExam(ExamService::closeExam(m_seven));
    // Asha (typed class teacher's remark) and Neema (defaults) drop to grade E.
    TestSchool::saveMarksInOrder(m_seven, {{"1", "1", "1"}, {"30", "ABS", "20"}, {"1", "1", "1"}});
    const std::vector<StudentRecord> pupils = PupilStore::inClass(QStringLiteral("Standard VII"));
    ASSERT_EQ(pupils[0].overall_grade, "E");
    ASSERT_EQ(pupils[2].overall_grade, "E");
    const std::map<qint64, PrintedRemarks> printed = RemarkService::printedOf(QStringLiteral("Standard VII"), pupils);
    const std::vector<DefaultRemark> defaults = RemarkService::defaults();
    const DefaultRemark* e = RemarkService::defaultOf(defaults, QStringLiteral("E"));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(printed.at(m_sevenPupils[0]).class_teacher, "Leads the class in reading.");
    EXPECT_EQ(printed.at(m_sevenPupils[0]).head_teacher, e->head_teacher);
    EXPECT_EQ(printed.at(m_sevenPupils[2]), (PrintedRemarks{e->class_teacher, e->head_teacher}));
    EXPECT_EQ(printed.at(m_sevenPupils[1]).head_teacher, "See me with your parents.");
}

// A class without a title of its own follows the school's again once reopened: the
// close gave it the next exam's title, and the reopening takes that away.
TEST_F(ExamReopen, AClassThatFollowedTheSchoolsTitleFollowsItAgain)
{
    ASSERT_EQ(StructureStore::classWithId(m_six)->exam_title, "");
    const CurrentDocuments before = documentsOf(m_six);
    const QStringList stored = currentExamOf(m_six);
    const qint64 examId = ExamService::closeExam(m_six);
    ASSERT_FALSE(StructureStore::classWithId(m_six)->exam_title.isEmpty());
    ExamService::reopenExam(examId);
    EXPECT_EQ(StructureStore::classWithId(m_six)->exam_title, "");
    EXPECT_EQ(StructureStore::classWithId(m_six)->exam_year, "");
    EXPECT_EQ(currentExamOf(m_six), stored);
    const CurrentDocuments after = documentsOf(m_six);
    EXPECT_EQ(after.summary, before.summary);
    EXPECT_EQ(after.cards, before.cards);
}

// A pupil who joined the class after the close is no reason to refuse: the pupil has
// no marks in the reopened exam, the documents are those of before the close, and the
// pupil is placed after the pupils with marks, as a save of marks places him.
TEST_F(ExamReopen, APupilWhoJoinedAfterTheCloseKeepsNoMarks)
{
    const CurrentDocuments before = documentsOf(m_seven);
    const QStringList stored = currentExamOf(m_seven);
    const qint64 examId = ExamService::closeExam(m_seven);
    const StudentRecord joined =
        m_school.addPupil(30, QStringLiteral("Upendo"), QStringLiteral("Mushi"), QStringLiteral("Standard VII"));
    ASSERT_EQ(ExamService::reopeningOfClass(m_seven)->withoutMarks, 2) << "Zawadi and Upendo";
    const std::vector<ExamService::ReopenedClass> reopened = ExamService::reopenExam(examId);
    ASSERT_EQ(reopened.size(), 1u);
    EXPECT_EQ(reopened[0].withoutMarks, 2);

    const CurrentDocuments after = documentsOf(m_seven);
    EXPECT_EQ(after.summary, before.summary);
    EXPECT_EQ(after.cards, before.cards);
    const StudentRecord upendo = TestSchool::pupil(*joined.id);
    EXPECT_EQ(upendo.total, 0);
    EXPECT_EQ(upendo.overall_grade, "");
    EXPECT_TRUE(TestSchool::markRows(*joined.id).empty());
    // Zawadi, without marks before the close too, has the same place as Upendo.
    const StudentRecord zawadi = TestSchool::pupil(m_sevenPupils.back());
    EXPECT_EQ(upendo.overall_position, zawadi.overall_position);
    QStringList withoutUpendo = currentExamOf(m_seven);
    withoutUpendo.removeIf(
        [&joined](const QString& line) { return line.startsWith(QStringLiteral("pupil %1|").arg(*joined.id)); });
    EXPECT_EQ(withoutUpendo, stored);
}

// What a refusal case may change after the close.
struct Since {
    qint64 seven;
    std::vector<qint64> pupils;                                      // Standard VII's, by number
    std::function<void(const std::vector<QStringList>&)> saveMarks;  // Standard VII's
};

struct RefusalCase {
    const char* what;
    std::function<void(const Since&)> since;
    const char* refusal;
};

class ExamReopenRefusals : public ExamReopen, public ::testing::WithParamInterface<RefusalCase> {};

// Each refusal names its reason, and a refused reopening writes nothing at all.
TEST_P(ExamReopenRefusals, IsRefusedWithItsReasonAndChangesNothing)
{
    const RefusalCase& c = GetParam();
    const qint64 examId = ExamService::closeExam(m_seven);
    c.since({m_seven, m_sevenPupils,
             [this](const std::vector<QStringList>& marks) { TestSchool::saveMarksInOrder(m_seven, marks); }});
    const QStringList before = dump();
    const std::optional<ExamService::Reopening> reopening = ExamService::reopeningOf(examId);
    ASSERT_TRUE(reopening.has_value());
    EXPECT_EQ(reopening->refusal, QLatin1String(c.refusal)) << c.what;
    EXPECT_EQ(refusalOf(examId), QLatin1String(c.refusal)) << c.what;
    EXPECT_EQ(dump(), before) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Exams, ExamReopenRefusals,
    ::testing::Values(
        RefusalCase{"a mark in the next exam",
                    [](const Since& t) {
                        t.saveMarks({{}, {"10", "", ""}});
                    },
                    "Standard VII's current exam, \"END OF TERM EXAMINATION - Term 2 - 2026\", already has marks of 1 "
                    "pupil. An exam is reopened only while the exam after it has no marks and no typed remarks, so "
                    "that nothing is lost; \"MID-TERM EXAMINATION - Term 2 - 2026\" stays closed."},
        RefusalCase{"a typed remark in the next exam",
                    [](const Since& t) {
                        RemarkService::saveTyped({{t.pupils[5], QStringLiteral("Joined us late."), std::nullopt}});
                    },
                    "Standard VII's current exam, \"END OF TERM EXAMINATION - Term 2 - 2026\", already has typed "
                    "remarks of 1 pupil. An exam is reopened only while the exam after it has no marks and no typed "
                    "remarks, so that nothing is lost; \"MID-TERM EXAMINATION - Term 2 - 2026\" stays closed."},
        RefusalCase{"an exam closed after it",
                    [](const Since& t) {
                        t.saveMarks({{"10", "10", "10"}});
                        ExamService::closeExam(t.seven);
                    },
                    "Only the newest closed exam of a class can be reopened: Standard VII closed \"END OF TERM "
                    "EXAMINATION - Term 2 - 2026\" after \"MID-TERM EXAMINATION - Term 2 - 2026\"."},
        RefusalCase{"a pupil moved to another class",
                    [](const Since& t) {
                        StudentRecord asha = TestSchool::pupil(t.pupils[0]);
                        asha.class_name = QStringLiteral("Standard VI");
                        StudentService::updateStudent(asha);
                    },
                    "1 pupil that \"MID-TERM EXAMINATION - Term 2 - 2026\" kept is no longer in Standard VII: 1 Asha "
                    "Mollel (now in Standard VI). Their marks can be put back only while they are pupils of the "
                    "class: undo the promotion or move them back first."},
        RefusalCase{"the school promoted, a pupil leaving",
                    [](const Since&) {
                        ExamService::closeAll();
                        PromotionPlan plan = PromotionService::buildPlan();
                        for (size_t c = 0; c < plan.classes().size(); ++c) {
                            if (plan.classes()[c].name != QLatin1String("Standard VII"))
                                continue;
                            // Standard VII is first in class order: it moves to Standard VI.
                            for (size_t p = 0; p < plan.classes()[c].pupils.size(); ++p) {
                                if (plan.classes()[c].pupils[p].no == 2)
                                    plan.setFate(c, p, PromotionPlan::Fate::Leaves);
                            }
                        }
                        PromotionService::promote(plan);
                    },
                    "5 pupils that \"MID-TERM EXAMINATION - Term 2 - 2026\" kept are no longer in Standard VII: 1 "
                    "Asha Mollel (now in Standard VI), 2 Baraka Mollel (left school), 3 Neema Mollel (now in "
                    "Standard VI), 4 Juma Mollel (now in Standard VI), 5 Rehema Mollel (now in Standard VI). Their "
                    "marks can be put back only while they are pupils of the class: undo the promotion or move them "
                    "back first."},
        RefusalCase{"a pupil deleted", [](const Since& t) { StudentService::deleteStudent(t.pupils[3]); },
                    "1 pupil that \"MID-TERM EXAMINATION - Term 2 - 2026\" kept is no longer in Standard VII: 4 Juma "
                    "Mollel (deleted). Their marks can be put back only while they are pupils of the class; a deleted "
                    "pupil cannot come back, so the exam stays closed."},
        RefusalCase{"a subject renamed",
                    [](const Since& t) {
                        SchoolSubject english = SchoolStructure::subjects(t.seven)[1];
                        SchoolStructure::renameSubject(english, QStringLiteral("English Language"));
                    },
                    "Standard VII's subjects have changed since \"MID-TERM EXAMINATION - Term 2 - 2026\" was closed: "
                    "it kept Maths (50), English (50), Kiswahili (50), and the class now has Maths (50), English "
                    "Language (50), Kiswahili (50). Put the subjects back as they were to reopen it."},
        RefusalCase{"a subject added",
                    [](const Since& t) { SchoolStructure::addSubject(t.seven, QStringLiteral("Science"), 3); },
                    "Standard VII's subjects have changed since \"MID-TERM EXAMINATION - Term 2 - 2026\" was closed: "
                    "it kept Maths (50), English (50), Kiswahili (50), and the class now has Maths (50), English (50), "
                    "Kiswahili (50), Science (50). Put the subjects back as they were to reopen it."},
        RefusalCase{"the class deleted", [](const Since& t) { SchoolStructure::deleteClass(t.seven); },
                    "The class Standard VII no longer exists, so its exam \"MID-TERM EXAMINATION - Term 2 - 2026\" "
                    "cannot be reopened."}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::to_string(info.index); });

// An exam closed for every class at once reopens for one class, the others staying
// closed, or for every class closed with it; that is refused as a whole, with each
// class's reason, when one of them cannot be reopened.
TEST_F(ExamReopen, AnExamClosedForEveryClassReopensForOneOrForAll)
{
    const CurrentDocuments sevenBefore = documentsOf(m_seven);
    const CurrentDocuments sixBefore = documentsOf(m_six);
    const QStringList sevenStored = currentExamOf(m_seven);
    const QStringList sixStored = currentExamOf(m_six);

    ExamService::closeAll();
    qint64 seven = ExamService::closedExams(m_seven).front().id;
    qint64 six = ExamService::closedExams(m_six).front().id;
    ASSERT_EQ(ExamService::closedTogetherWith(seven).size(), 1u);
    EXPECT_EQ(ExamService::closedTogetherWith(seven).front().id, six);

    // One class alone; the other's exam stays closed, and is no longer with it.
    ASSERT_EQ(ExamService::closedExams(m_six).front().sitting, seven) << "the sitting is named by its first exam";
    ExamService::reopenExam(seven);
    EXPECT_EQ(currentExamOf(m_seven), sevenStored);
    ASSERT_EQ(ExamService::closedExams(m_six).size(), 1u);
    EXPECT_TRUE(ExamService::closedTogetherWith(six).empty());
    // The sitting the reopened exam named is named by the exam left in it, as a close
    // names one, so a backup of the records passes the restore's check.
    EXPECT_EQ(ExamService::closedExams(m_six).front().sitting, six);
    const BackupFile::Check check = BackupFile::check(BackupService::createBackupFile());
    EXPECT_TRUE(check.ok) << check.reason.toStdString();
    ExamService::reopenExam(six);
    EXPECT_EQ(currentExamOf(m_six), sixStored);

    // Every class at once: refused whole while one of them has marks in its next exam.
    ExamService::closeAll();
    seven = ExamService::closedExams(m_seven).front().id;
    const qint64 sixPupil = *PupilStore::inClass(QStringLiteral("Standard VI"))[0].id;
    RemarkService::saveTyped({{sixPupil, QStringLiteral("Typed too early."), std::nullopt}});
    const QStringList before = dump();
    const QString refusal = refusalOf(seven, true);
    EXPECT_TRUE(refusal.startsWith("Standard VI's current exam, ")) << refusal.toStdString();
    EXPECT_TRUE(refusal.contains("already has typed remarks of 1 pupil")) << refusal.toStdString();
    EXPECT_FALSE(refusal.contains("Standard VII")) << refusal.toStdString();
    EXPECT_EQ(dump(), before);
    RemarkService::saveTyped({{sixPupil, std::nullopt, std::nullopt}});

    const std::vector<ExamService::ReopenedClass> reopened = ExamService::reopenExam(seven, true);
    ASSERT_EQ(reopened.size(), 2u);
    EXPECT_EQ(reopened[0].className, "Standard VII");
    EXPECT_EQ(reopened[1].className, "Standard VI");
    EXPECT_EQ(currentExamOf(m_seven), sevenStored);
    EXPECT_EQ(currentExamOf(m_six), sixStored);
    EXPECT_EQ(documentsOf(m_seven).cards, sevenBefore.cards);
    EXPECT_EQ(documentsOf(m_six).summary, sixBefore.summary);
    EXPECT_TRUE(ExamService::allClosedExams().empty());
}

// A failure half-way through a reopening (here: writing the typed remarks back, after
// the marks and results were written) leaves the exam closed and every table as it was.
TEST_F(ExamReopen, AFailedReopeningChangesNothing)
{
    const qint64 examId = ExamService::closeExam(m_seven);
    const QStringList before = dump();
    RecordsFile::connection().exec(QStringLiteral("CREATE TEMP TRIGGER fail_reopen BEFORE INSERT ON student_remarks"
                                                  " BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    EXPECT_THROW(ExamService::reopenExam(examId), DatabaseError);
    RecordsFile::connection().exec(QStringLiteral("DROP TRIGGER fail_reopen"));
    EXPECT_EQ(dump(), before);
}

// kalvo-admin reopen-exam: a class's newest closed exam by --class, one exam by --exam,
// the school's newest close with --all; refusals and wrong options exit non-zero
// with the reason, reopening nothing.
TEST_F(ExamReopen, TheAdminToolReopensWithTheSameOptionsAsCloseExam)
{
    const auto admin = [this](const QStringList& args) {
        RecordsFile::close();
        return runAdmin(QStringList{"reopen-exam"} + args + QStringList{"--databases", m_database.directory()});
    };
    const QStringList sevenStored = currentExamOf(m_seven);
    const QStringList sixStored = currentExamOf(m_six);

    AdminRun run = admin({});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.contains("name one class with --class NAME, one exam with --exam ID, or give --all"))
        << run.err.toStdString();
    run = admin({"--class", "Standard VII"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("Standard VII has no closed exam to reopen")) << run.err.toStdString();
    run = admin({"--class", "Standard IX"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("no class named 'Standard IX'")) << run.err.toStdString();

    const qint64 first = ExamService::closeExam(m_seven);
    run = admin({"--class", "Standard VII"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("reopened the exam of Standard VII (exam %1, 5 pupils' results back)\n"
                                      "  1 pupil of Standard VII has no marks in it (none when it closed, or joined "
                                      "since)\n")
                           .arg(first));
    EXPECT_EQ(currentExamOf(m_seven), sevenStored);

    // An older exam of the class, named by its id.
    const qint64 older = ExamService::closeExam(m_seven);
    TestSchool::saveMarksInOrder(m_seven, {{"10", "10", "10"}});
    ExamService::closeExam(m_seven);
    const QStringList before = dump();
    run = admin({"--exam", QString::number(older)});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("Only the newest closed exam of a class can be reopened")) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("Nothing was reopened.")) << run.err.toStdString();
    EXPECT_EQ(dump(), before);
    run = admin({"--exam", "twelve"});
    EXPECT_EQ(run.exitCode, 2);

    // The newest exam by the class's name; then the school's newest close, both
    // classes closed at once, comes back whole.
    run = admin({"--class", "Standard VII"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QStringList sevenNow = currentExamOf(m_seven);
    ExamService::closeAll();
    run = admin({"--all"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.startsWith("reopened the exam of Standard VII (exam ")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("\nreopened the exam of Standard VI (exam ")) << run.out.toStdString();
    EXPECT_EQ(currentExamOf(m_seven), sevenNow);
    EXPECT_EQ(currentExamOf(m_six), sixStored);
}

}  // namespace
