/*
 * Compares the documents of a class's exam made before it closes with those made from the closed
 * exam after the class, subjects, pupils and school have changed, and drives the command-line tool
 * over the same database. Documents are reduced to page texts, CSV bytes and file names so that
 * two sets can be compared field by field. The tool tests go through ExamDocuments::admin, which
 * closes the database file before the tool runs, and then check exit codes, messages and what the
 * stores hold.
 */
#include "admin_run.h"
#include "exam_school.h"
#include "pdf_probe.h"
#include "qstring_printer.h"

#include "exams/exam_service.h"
#include "pupils/student_service.h"
#include "reports/report_documents.h"
#include "reports/report_state.h"
#include "school/school_structure.h"
#include "spreadsheets/results_export.h"
#include "store/profile_store.h"
#include "store/pupil_store.h"
#include "store/records_file.h"
#include "store/structure_store.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Every document of one class's exam, as text: the class summary and the report
// cards page by page (pdftotext), and the results spreadsheet's CSV.
struct Documents {
    // Kept page by page, so text that moves to another page counts as a difference even when the
    // words are the same.
    QStringList summaryPages;
    QStringList cardPages;
    QByteArray csv;
    QString summaryFile;
    QString cardsFile;
};

// Takes the state and the table from the caller, so the same steps serve the current exam and a
// closed one, and a difference can only come from the loaded data.
Documents documentsOf(const ReportState& state, const ResultsExport::Table& table)
{
    Documents documents;
    documents.summaryPages =
        PdfProbe(ReportDocuments::generateClassSummaryPdf(state, ReportDocuments::summaryPageLayout())).pageTexts();
    documents.cardPages =
        PdfProbe(ReportDocuments::generateReportCardsPdf(state, ReportDocuments::cardsPageLayout())).pageTexts();
    documents.csv = ResultsExport::csvBytes(table);
    documents.summaryFile = state.summaryFileName();
    documents.cardsFile = state.cardsFileName();
    return documents;
}

// Adds to the exam school a way to run the admin tool on the school's own database, and a
// temporary directory for the files it writes, which is deleted with the fixture.
class ExamDocuments : public ExamSchool {
protected:
    AdminRun admin(const QStringList& args)
    {
        RecordsFile::close();  // the tool opens the file itself
        // The directory goes last on the command line, so each call names only the command and its
        // options. The tests go on using the stores after a run without opening the file
        // themselves.
        return runAdmin(args + QStringList{"--databases", m_database.directory()});
    }
    QTemporaryDir m_output;
};

// A closed exam's documents are the ones it gave before it closed, whatever happens
// to the class, its subjects, its pupils and the school afterwards.
TEST_F(ExamDocuments, AClosedExamGivesTheDocumentsItGaveBeforeWhateverChangesLater)
{
    ReportState current;
    current.load(m_seven);
    // The texts are taken now, not just the state, because the class can no longer give these
    // documents once the exam is closed.
    const Documents before = documentsOf(current, ResultsExport::table(m_seven));
    // One card page for each of the five pupils with marks; the sixth pupil has none.
    ASSERT_EQ(before.cardPages.size(), 5);
    ASSERT_TRUE(before.summaryPages.join("").contains("MID-TERM EXAMINATION - Term 2 - 2026"));
    const QString csvPath = m_output.filePath("before.csv");
    // The tool writes its CSV of the live exam before the close, to be compared with its CSV of
    // the closed exam at the end.
    ASSERT_EQ(admin({"export-results", "--class", "Standard VII", "-o", csvPath}).exitCode, 0);

    const qint64 examId = ExamService::closeExam(m_seven);

    // Renamed class, subject and pupil; a pupil moved away, another deleted; the
    // school renamed; the new exam marked with other marks.
    SchoolClass seven = *StructureStore::classWithId(m_seven);
    SchoolStructure::editClass(seven,
                               {QStringLiteral("Std 7 Blue"), QStringLiteral("OPENER"), QStringLiteral("2027"), 1});
    SchoolStructure::renameSubject(StructureStore::subjects(m_seven).front(), QStringLiteral("Mathematics"));
    SchoolSubject english = StructureStore::subjects(m_seven)[1];
    // A new maximum would change what a mark counts for if the closed exam still read the live
    // subject.
    english.max_marks = 100;
    StructureStore::updateSubject(english);
    StudentRecord asha = TestSchool::pupil(m_sevenPupils[0]);
    asha.name = QStringLiteral("Aisha");
    asha.stream = QStringLiteral("B");
    StudentService::updateStudent(asha);
    StudentRecord baraka = TestSchool::pupil(m_sevenPupils[1]);
    baraka.class_name = QStringLiteral("Standard VI");
    StudentService::updateStudent(baraka);
    // Deletes a pupil who has results in the closed exam; their card and their row must still come
    // out.
    PupilStore::remove(m_sevenPupils[2]);
    SchoolProfile profile = *ProfileStore::first();
    profile.school_name = QStringLiteral("NEW NAME PRIMARY SCHOOL");
    ProfileStore::save(profile);
    // Four rows for the four pupils left: of the six, one moved to Standard VI and one was
    // deleted. If the closed exam's documents read live marks, these would show up in them.
    TestSchool::saveMarksInOrder(m_seven, {{"1", "2", "3"}, {"4", "5", "6"}, {"7", "8", "9"}, {"10", "10", "10"}});

    ReportState closed;
    // Must succeed before the documents are made, since they are built from the state it fills.
    ASSERT_TRUE(closed.loadExam(examId));
    ASSERT_TRUE(closed.closedExam.has_value());
    const Documents after = documentsOf(closed, *ResultsExport::examTable(examId));
    EXPECT_EQ(after.summaryPages, before.summaryPages);
    EXPECT_EQ(after.cardPages, before.cardPages);
    EXPECT_EQ(after.csv, before.csv);
    EXPECT_EQ(after.summaryFile, before.summaryFile);
    EXPECT_EQ(after.cardsFile, before.cardsFile);

    // The tool gives the same: the CSV byte for byte, the PDFs page for page.
    const QString examCsv = m_output.filePath("after.csv");
    const AdminRun csv = admin({"export-results", "--exam", QString::number(examId), "-o", examCsv});
    ASSERT_EQ(csv.exitCode, 0) << csv.err.toStdString();
    QFile a(csvPath), b(examCsv);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    EXPECT_EQ(b.readAll(), a.readAll());
    // Here -o names a directory, and the tool writes the PDFs in it under the names the state gave
    // before the close.
    const AdminRun pdfs = admin({"export", "--exam", QString::number(examId), "-o", m_output.filePath("pdf")});
    ASSERT_EQ(pdfs.exitCode, 0) << pdfs.err.toStdString();
    EXPECT_EQ(PdfProbe(m_output.filePath("pdf/") + before.summaryFile, 0).pageTexts(), before.summaryPages);
    EXPECT_EQ(PdfProbe(m_output.filePath("pdf/") + before.cardsFile, 0).pageTexts(), before.cardPages);
}

TEST_F(ExamDocuments, TheToolListsAndClosesExams)
{
    // The class is found despite the small letters and the double space, and the message gives its
    // stored name.
    AdminRun run = admin({"close-exam", "--class", "standard  v"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("Standard V has no marks to close")) << run.err.toStdString();
    // A skipped class does not make the run fail: Standard V is named in the output and the exit
    // code is still 0. The title, year and term given here go to every class that was closed.
    run = admin({"close-exam", "--all", "--next-title", "OPENER EXAMINATION", "--next-year", "2027", "--term", "1"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("closed the exam of Standard VII (exam 1, 5 pupils)")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("closed the exam of Standard VI (exam 2, 3 pupils)")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("skipped Standard V: no pupil has marks")) << run.out.toStdString();
    run = admin({"exams"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // All six pupils are counted again, and none has a mark yet in the exam just begun.
    EXPECT_TRUE(run.out.contains("current  OPENER EXAMINATION - Term 1 - 2027  (0 of 6 pupils with marks)"))
        << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("      1  MID-TERM EXAMINATION - Term 2 - 2026  (closed ")) << run.out.toStdString();
    run = admin({"export-results", "--exam", "9", "-o", m_output.filePath("x.csv")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("no closed exam with id 9")) << run.err.toStdString();
    // A term outside the allowed range ends with exit code 2, whereas a class without marks or an
    // unknown exam id ends with 1.
    run = admin({"close-exam", "--class", "Standard VII", "--term", "5"});
    EXPECT_EQ(run.exitCode, 2);
}

// The tool shows the calendar, sets it from a starting calendar, closes every class
// into the exam it plans next and lists the school's exams with their sittings.
TEST_F(ExamDocuments, TheToolSetsTheCalendarAndListsTheSchoolsExams)
{
    AdminRun run = admin({"calendar", "--set", "zanzibar"});
    // An unknown calendar name counts as a wrong argument, with exit code 2, and the message
    // repeats the name as typed.
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.contains("no starting calendar named 'zanzibar'")) << run.err.toStdString();
    run = admin({"calendar", "--set", "Tanzania"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("the school's calendar is now the Tanzanian two-term year")) << run.out.toStdString();
    run = admin({"calendar"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The whole output is compared, so the order of terms and exams, the spacing and the weights
    // are all fixed here.
    EXPECT_EQ(run.out, "Term 1 (no weight)\n"
                       "  1. MIDTERM EXAMINATION  [Midterm]  weight 40\n"
                       "  2. TERMINAL EXAMINATION  [Terminal]  weight 60\n"
                       "Term 2 (no weight)\n"
                       "  1. MIDTERM EXAMINATION  [Midterm]  weight 40\n"
                       "  2. ANNUAL EXAMINATION  [Annual]  weight 60\n"
                       "The year's result: the result of ANNUAL EXAMINATION\n");

    // Both classes with marks are put on the last exam of the calendar's term 1, so the exam
    // planned next is the first of term 2, the midterm. Standard V has no marks and is skipped,
    // which leaves the two classes counted below.
    for (const qint64 classId : {m_seven, m_six}) {
        SchoolClass schoolClass = *StructureStore::classWithId(classId);
        schoolClass.exam_title = QStringLiteral("TERMINAL EXAMINATION");
        schoolClass.exam_year = QStringLiteral("2026");
        schoolClass.exam_term = 1;
        StructureStore::updateClass(schoolClass);
    }
    run = admin({"close-exam", "--all"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    run = admin({"exams"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.startsWith("The school's exams\n")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("      1  TERMINAL EXAMINATION - Term 1 - 2026  (closed ")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(", 2 classes)\n")) << run.out.toStdString();
    // The next exam is listed for the school as open, besides being the current exam of the class.
    EXPECT_TRUE(run.out.contains("   open  MIDTERM EXAMINATION - Term 2 - 2026  (open)\n")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("current  MIDTERM EXAMINATION - Term 2 - 2026  (0 of 6 pupils with marks)"))
        << run.out.toStdString();
}

TEST_F(ExamDocuments, TheToolTakesTheDatesAndRefusesAnOpeningBeforeTheClosing)
{
    // Dates are read day first: closing on 3 April and opening on 2 April is the wrong way round.
    AdminRun run = admin(
        {"close-exam", "--class", "Standard VII", "--closing-date", "03/04/2026", "--opening-date", "02/04/2026"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("The next term cannot open before this term closes")) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("Nothing was closed.")) << run.err.toStdString();
    // April has 30 days, so this date does not exist and gets the same message as one written in
    // the wrong form.
    run = admin({"close-exam", "--class", "Standard VII", "--closing-date", "31/04/2026"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("Write the closing date as day/month/year")) << run.err.toStdString();
    EXPECT_TRUE(ExamService::closedExams(m_seven).empty());
    // A year no school term can have.
    for (const char* date : {"01/01/0001", "31/12/9999"}) {
        run = admin({"close-exam", "--class", "Standard VII", "--opening-date", date});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains(QStringLiteral("The opening date must be in a year from 1900 to 2200; %1 is not.")
                                         .arg(QLatin1String(date))))
            << run.err.toStdString();
        EXPECT_TRUE(ExamService::closedExams(m_seven).empty());
    }

    // The refusals above left the marks in place, so the class can still be closed. The last date
    // is written year first, and the tool takes that form too.
    run = admin({"close-exam", "--class", "Standard VII", "--closing-date", "03/04/2026", "--opening-date",
                 "27/04/2026", "--next-closing-date", "2026-07-03"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const std::vector<ClosedExam> exams = ExamService::closedExams(m_seven);
    ASSERT_EQ(exams.size(), 1u);
    // The first two dates go with the exam just closed, 03/04/2026 being stored as 2026-04-03.
    EXPECT_EQ(exams[0].closing_date, "2026-04-03");
    EXPECT_EQ(exams[0].opening_date, "2026-04-27");
    // The next closing date belongs to the exam that has just begun, so it is stored on the class.
    EXPECT_EQ(StructureStore::classWithId(m_seven)->closing_date, "2026-07-03");
}

}  // namespace
