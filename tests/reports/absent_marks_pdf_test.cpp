/*
 * Checks how a missed paper is printed on the report cards and in the class summary. The fixture
 * saves three pupils' marks through MarksService and loads a ReportState from the records; each
 * test makes one PDF from that state and looks for expected phrases in its text, in order.
 */
#include "pdf_probe.h"
#include "pdf_text.h"
#include "reports/report_documents.h"
#include "reports/report_state.h"
#include "marks/marks_service.h"
#include "store/structure_store.h"
#include "test_school.h"
#include "temp_database.h"

#include <gtest/gtest.h>

namespace {

// Marks saved through the marks form's save, with one pupil absent from a paper:
// both documents print "ABS" for that paper with no position, "INC." overall, and
// count both in their summaries.
class AbsentMarksPdf : public ::testing::Test {
protected:
    void SetUp() override
    {
        const qint64 classId = m_school.addClass(QStringLiteral("Standard VII"));
        m_school.addSubjects(classId, {"Maths", "English"});
        const std::vector<SchoolSubject> subjects = StructureStore::subjects(classId);
        // The fields follow the order of the subjects, Maths first. "abs" is typed as text, just
        // as a mark is.
        const std::vector<std::pair<QString, QStringList>> pupils{
            {"Amina", {"40", "30"}},     // 70, B
            {"Baraka", {"abs", "45"}},   // 45, INC.
            {"Chausiku", {"10", "20"}},  // 30, D
        };
        qint64 no = 0;
        for (const auto& [name, fields] : pupils) {
            StudentRecord pupil;
            pupil.id = m_school.addPupil(++no, name, QStringLiteral("Juma"), QStringLiteral("Standard VII")).id;
            pupil.class_name = QStringLiteral("Standard VII");
            MarksService::saveStudentMarks(pupil, subjects, fields);
        }
        // Loaded last, so that the state includes the marks saved above.
        m_state.load();
    }

    TempDatabase m_database;
    TestSchool m_school;
    ReportState m_state;
};

TEST_F(AbsentMarksPdf, TheCardPrintsABSAndNoRankForTheMissedPaper)
{
    const QByteArray bytes = ReportDocuments::generateReportCardsPdf(m_state, ReportDocuments::cardsPageLayout());
    keep(bytes, QStringLiteral("absent-cards.pdf"));
    PdfProbe pdf(bytes);
    const QStringList pages = pdf.pageTexts();
    ASSERT_EQ(pages.size(), 3);
    const QString baraka = pages[1].simplified();
    // The missed paper still counts in the average: 45 over two subjects is 22.5. The total of 45
    // lies between 70 and 30, hence position 2 of 3.
    expectInOrder(baraka, {"Student: Baraka Juma", "SUBJECT MARKS GRADE RANK", "Maths ABS ABS -", "English 45 A 1",
                           "TOTAL 45.0", "AVERAGE 22.5 INC.", "Overall Position: 2 out of 3"});
    // Those who sat Maths are ranked among themselves: 40 first, 10 second.
    expectInOrder(pages[0].simplified(), {"Maths 40 B 1", "English 30 C 2"});
    expectInOrder(pages[2].simplified(), {"Maths 10 E 2", "English 20 D 3"});
}

TEST_F(AbsentMarksPdf, TheSummaryCountsABSAndINC)
{
    const QByteArray bytes = ReportDocuments::generateClassSummaryPdf(m_state, ReportDocuments::summaryPageLayout());
    keep(bytes, QStringLiteral("absent-summary.pdf"));
    const QString text = PdfProbe(bytes).flatText();
    // Baraka is counted under INC. in the overall grades, where ABS stays 0, and under ABS in the
    // Maths line only.
    expectInOrder(text, {"REMARKS GRADE A 0 B 1 C 0 D 1 E 0 INC. 1 ABS 0 TOTAL 3",
                         "2 Baraka Juma F A ABS ABS - 45 A 1 45.0 22.5 INC. 2",
                         "Maths: A=>0, B=>1, C=>0, D=>0, E=>1, INC.=>0, ABS=>1",
                         "English: A=>1, B=>0, C=>1, D=>1, E=>0, INC.=>0, ABS=>0"});
}

}  // namespace
