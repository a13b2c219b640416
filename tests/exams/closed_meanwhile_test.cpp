// Marks, remarks and imports belong to the exam they were opened on: a save that
// was read (or a file that was checked) before the class's exam closed and is
// written after it is refused with the reason, and nothing lands in either exam.
#include "exam_school.h"
#include "qstring_printer.h"

#include "calendar/exam_closed_meanwhile.h"
#include "calendar/opened_exam.h"
#include "exams/exam_service.h"
#include "marks/marks_columns.h"
#include "marks/marks_service.h"
#include "remarks/remarks_columns.h"
#include "remarks/remark_service.h"
#include "school/school_structure.h"
#include "spreadsheets/csv_file.h"
#include "spreadsheets/marks_import.h"
#include "store/exam_store.h"
#include "store/marks_store.h"
#include "store/pupil_store.h"
#include "store/structure_store.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

namespace {

// Whether Asha (No 1) holds what a save put in, in the current exam: her three marks
// in subject order, or (one text) her class teacher's remark.
bool savedNow(qint64 asha, const QStringList& marksOrRemark)
{
    if (marksOrRemark.size() == 1) {
        const auto typed = RemarkService::typedOfClass(QStringLiteral("Standard VII"));
        return typed.count(asha) && typed.at(asha).class_teacher == marksOrRemark.front();
    }
    QStringList stored;
    for (const StudentMark& mark : MarksStore::marksOf(asha))
        stored << QString::number(mark.marks);
    return stored == marksOrRemark;
}

// One kind of work: opened on Standard VII's current exam as its screen or command
// opens it (the grid's read, the form's, the Remarks view's, an import's check), it
// gives back its save, run later.
struct Work {
    const char* name;
    std::function<std::function<void()>(qint64 seven)> open;
    QStringList saves;  // what the save puts in (ashaSavedNow)
    QString since;      // how the refusal tells when the work was opened
    QString remedy;     // and what to do, with %1 for the current exam
};

const Work kWorks[] = {
    {"MarksGrid",
     [](qint64 seven) -> std::function<void()> {
         auto sheet = std::make_shared<ClassSheet>(MarksColumns::read(seven));
         for (int s = 0; s < 3; ++s)
             sheet->setText(0, s, QString::number(11 + s));
         return [sheet] { MarksService::saveSheet(*sheet); };
     },
     {"11", "12", "13"},
     QStringLiteral("after these marks were opened, so they were not saved: they would have gone into the next exam."),
     QStringLiteral("Open the class again to enter the marks of its current exam, \"%1\".")},
    {"MarksForm",
     [](qint64 seven) -> std::function<void()> {
         // As the form fills itself: the exam noted, then the stored marks read.
         const std::optional<OpenedExam> opened = OpenedExam::ofClassNamed(QStringLiteral("Standard VII"));
         const StudentRecord asha = PupilStore::inClass(QStringLiteral("Standard VII")).front();
         const std::vector<SchoolSubject> subjects = SchoolStructure::subjects(seven);
         return [=] { MarksService::saveStudentMarks(asha, subjects, {"11", "12", "13"}, opened); };
     },
     {"11", "12", "13"},
     QStringLiteral("after these marks were opened, so they were not saved: they would have gone into the next exam."),
     QStringLiteral("Open the class again to enter the marks of its current exam, \"%1\".")},
    {"RemarksView",
     [](qint64 seven) -> std::function<void()> {
         auto sheet = std::make_shared<ClassSheet>(RemarksColumns::read(seven));
         sheet->setText(0, 0, QStringLiteral("Came back strong."));
         return [sheet] { RemarkService::saveSheet(*sheet); };
     },
     {"Came back strong."},
     QStringLiteral("after these remarks were opened, so they were not saved: they would have gone into the next "
                    "exam."),
     QStringLiteral("Open the class again to type the remarks of its current exam, \"%1\".")},
    {"MarksImport",
     [](qint64 seven) -> std::function<void()> {
         auto import = std::make_shared<MarksImport>(
             CsvFile::parse("No,Maths,English,Kiswahili,Class Teacher Remark\n1,11,12,13,Came back strong.\n"), seven);
         EXPECT_TRUE(import->check().clean()) << import->check().problemTexts().join('\n').toStdString();
         return [import] { EXPECT_EQ(import->apply(), 1); };
     },
     {"11", "12", "13"},
     QStringLiteral("after the file was checked, so nothing was imported: its marks would have gone into the next "
                    "exam."),
     QStringLiteral("Check the file again if it is meant for the current exam, \"%1\".")},
    {"RemarksOfAnImport",
     [](qint64 seven) -> std::function<void()> {
         auto import =
             std::make_shared<MarksImport>(CsvFile::parse("No,Class Teacher Remark\n1,Came back strong.\n"), seven);
         EXPECT_TRUE(import->check().clean()) << import->check().problemTexts().join('\n').toStdString();
         return [import] { EXPECT_EQ(import->apply(), 1); };
     },
     {"Came back strong."},
     QStringLiteral("after the file was checked, so nothing was imported: its marks would have gone into the next "
                    "exam."),
     QStringLiteral("Check the file again if it is meant for the current exam, \"%1\".")},
};

void PrintTo(const Work& work, std::ostream* out) { *out << work.name; }

// How the exam closes between the opening and the save.
struct Close {
    const char* name;
    std::function<void(qint64 seven)> close;
};

const Close kCloses[] = {
    {"TheClass", [](qint64 seven) { ExamService::closeExam(seven); }},
    {"EveryClass", [](qint64) { ExamService::closeAll(); }},
};

void PrintTo(const Close& close, std::ostream* out) { *out << close.name; }

class ClosedMeanwhile : public ExamSchool, public ::testing::WithParamInterface<std::tuple<Work, Close>> {};

TEST_P(ClosedMeanwhile, ASaveOpenedBeforeTheCloseIsRefusedWithTheReasonAndLandsInNeitherExam)
{
    const auto& [work, close] = GetParam();
    const std::vector<StudentMark> liveBefore = MarksStore::classMarks(m_seven);
    ASSERT_FALSE(liveBefore.empty());
    const std::function<void()> save = work.open(m_seven);
    close.close(m_seven);
    ASSERT_EQ(ExamService::closedExams(m_seven).size(), 1u);
    const qint64 examId = ExamService::closedExams(m_seven).front().id;
    const QStringList before = dump();

    try {
        save();
        ADD_FAILURE() << "the save went into the next exam";
    } catch (const ExamClosedMeanwhile& refusal) {
        EXPECT_EQ(refusal.message(), QStringLiteral("Standard VII's exam \"%1\" was closed meanwhile, %2 %3")
                                         .arg(kClosed, work.since, work.remedy.arg(kNext)));
    }
    EXPECT_EQ(dump(), before) << "the refused save wrote something";
    EXPECT_TRUE(MarksStore::classMarks(m_seven).empty()) << "marks landed in the next exam";
    EXPECT_TRUE(RemarkService::typedOfClass(QStringLiteral("Standard VII")).empty())
        << "remarks landed in the next exam";
    // The closed exam holds the class's marks as they stood when it closed, none of the save's.
    EXPECT_EQ(ExamStore::marks(examId).size(), liveBefore.size());
    EXPECT_FALSE(savedNow(m_sevenPupils[0], work.saves));
}

INSTANTIATE_TEST_SUITE_P(Works, ClosedMeanwhile,
                         ::testing::Combine(::testing::ValuesIn(kWorks), ::testing::ValuesIn(kCloses)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

// What happens between the opening and the save that does not start another exam of
// Standard VII; `before` runs before the work is opened.
struct Meanwhile {
    const char* name;
    std::function<void(qint64 seven, qint64 six)> before;
    std::function<void(qint64 seven, qint64 six)> meanwhile;
};

const Meanwhile kMeanwhiles[] = {
    {"AnotherClassClosed", [](qint64, qint64) {}, [](qint64, qint64 six) { ExamService::closeExam(six); }},
    {"TheExamRenamed", [](qint64, qint64) {},
     [](qint64 seven, qint64) {
         SchoolClass schoolClass = *StructureStore::classWithId(seven);
         schoolClass.exam_title = QStringLiteral("HALF-TERM TESTS");
         schoolClass.exam_term = 1;
         StructureStore::updateClass(schoolClass);
     }},
    {"OpenedAfterTheClose", [](qint64 seven, qint64) { ExamService::closeExam(seven); }, [](qint64, qint64) {}},
    // Closed and reopened: the exam it was opened on is current again.
    {"ClosedAndReopened", [](qint64, qint64) {},
     [](qint64 seven, qint64) { ExamService::reopenExam(ExamService::closeExam(seven)); }},
};

void PrintTo(const Meanwhile& meanwhile, std::ostream* out) { *out << meanwhile.name; }

class StillCurrent : public ExamSchool, public ::testing::WithParamInterface<std::tuple<Work, Meanwhile>> {};

// The check holds exactly: what starts no other exam of the class leaves the work
// free to save, and work opened after a close saves into the exam then current.
TEST_P(StillCurrent, WorkOnTheExamStillCurrentIsSavedIntoIt)
{
    const auto& [work, meanwhile] = GetParam();
    meanwhile.before(m_seven, m_six);
    const std::function<void()> save = work.open(m_seven);
    meanwhile.meanwhile(m_seven, m_six);
    ASSERT_NO_THROW(save());
    EXPECT_TRUE(savedNow(m_sevenPupils[0], work.saves));
}

INSTANTIATE_TEST_SUITE_P(Works, StillCurrent,
                         ::testing::Combine(::testing::ValuesIn(kWorks), ::testing::ValuesIn(kMeanwhiles)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

class ReopenedMeanwhile : public ExamSchool, public ::testing::WithParamInterface<Work> {};

// Work opened on the exam a class started after a close is refused once that close is
// reopened: it was meant for the exam set aside, and written now it would land in the
// reopened one.
TEST_P(ReopenedMeanwhile, WorkOnTheExamSetAsideIsRefusedWithTheReasonAndWritesNothing)
{
    const Work& work = GetParam();
    const qint64 examId = ExamService::closeExam(m_seven);
    const std::function<void()> save = work.open(m_seven);
    ExamService::reopenExam(examId);
    const QStringList before = dump();
    try {
        save();
        ADD_FAILURE() << "the save went into the reopened exam";
    } catch (const ExamClosedMeanwhile& refusal) {
        QString since = work.since;
        since
            .replace(QStringLiteral("they would have gone into the next exam."),
                     QStringLiteral("they were meant for the exam that came after it."))
            .replace(QStringLiteral("its marks would have gone into the next exam."),
                     QStringLiteral("its marks were meant for the exam that came after it."));
        const QString remedy = QString(work.remedy).replace(QStringLiteral(", \"%1\"."), QStringLiteral("."));
        EXPECT_EQ(refusal.message(), QStringLiteral("Standard VII's exam \"%1\" became its current exam again (it was "
                                                    "reopened, or older records were restored) %2 %3")
                                         .arg(kClosed, since, remedy));
    }
    EXPECT_EQ(dump(), before) << "the refused save wrote something";
    EXPECT_FALSE(savedNow(m_sevenPupils[0], work.saves));
}

INSTANTIATE_TEST_SUITE_P(Works, ReopenedMeanwhile, ::testing::ValuesIn(kWorks),
                         [](const auto& info) { return std::string(info.param.name); });

using ImportedExam = ExamSchool;

// A successful import says which exam it saved into, as the documents head it, read
// when it wrote; its check says which exam the file goes into.
TEST_F(ImportedExam, TheImportNamesTheExamItSavedInto)
{
    const MarksImport import(CsvFile::parse("No,Maths\n1,44\n"), m_seven);
    EXPECT_EQ(import.check().destination,
              QStringLiteral("The marks go into Standard VII's current exam, \"%1\".").arg(kClosed));
    QString heading = QStringLiteral("untouched");
    ASSERT_EQ(import.apply(&heading), 1);
    EXPECT_EQ(heading, kClosed);

    // A class without a title of its own gets the school's, with its term.
    const MarksImport six(CsvFile::parse("No,Maths\n10,21\n"), m_six);
    ASSERT_EQ(six.apply(&heading), 1);
    EXPECT_EQ(heading, QStringLiteral("TERMINAL EXAMINATION RESULTS - 2026"));

    // Nothing written, nothing named.
    heading = QStringLiteral("untouched");
    const MarksImport empty(CsvFile::parse("No,Maths\n"), m_seven);
    EXPECT_EQ(empty.apply(&heading), 0);
    EXPECT_EQ(heading, QStringLiteral("untouched"));
}

// Two closes while the file waited: the refusal names the exam the file was checked
// for (the first to close), and the exam current now.
TEST_F(ImportedExam, AfterTwoClosesTheRefusalNamesTheExamTheFileWasCheckedFor)
{
    const MarksImport import(CsvFile::parse("No,Maths\n1,44\n"), m_seven);
    ExamService::closeExam(m_seven);
    TestSchool::saveMarksInOrder(m_seven, {{"10", "10", "10"}});
    ExamService::closeExam(m_seven);
    const QStringList before = dump();
    try {
        import.apply();
        ADD_FAILURE() << "the import went ahead";
    } catch (const ExamClosedMeanwhile& refusal) {
        EXPECT_EQ(refusal.message(),
                  QStringLiteral("Standard VII's exam \"%1\" was closed meanwhile, after the file was checked, so "
                                 "nothing was imported: its marks would have gone into the next exam. Check the file "
                                 "again if it is meant for the current exam, \"OPENER EXAMINATION - Term 3 - 2026\".")
                      .arg(kClosed));
    }
    EXPECT_EQ(dump(), before);
}

}  // namespace
