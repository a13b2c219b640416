// A file of an earlier records version with closed exams, typed remarks and a
// promotion upgrades to the calendar's version with every closed exam's documents word
// for word as they were, a calendar built from its titles and terms, and its closes
// of every class kept as exams of the whole school.
#include "exam_school.h"
#include "pdf_probe.h"
#include "qstring_printer.h"

#include "calendar/calendar_service.h"
#include "exams/exam_progress.h"
#include "exams/exam_service.h"
#include "remarks/remark_service.h"
#include "reports/report_documents.h"
#include "reports/report_state.h"
#include "school/promotion_service.h"
#include "store/calendar_store.h"
#include "store/database_schema.h"
#include "store/records_file.h"
#include "store/sqlite_connection.h"
#include "store/structure_store.h"

#include <gtest/gtest.h>
#include <set>

namespace {

// Every closed exam's class summary and report cards, and every pupil's transcript,
// as pdftotext reads them.
QStringList closedDocuments()
{
    QStringList texts;
    std::set<qint64> pupils;
    for (const ClosedExam& exam : ExamService::allClosedExams()) {
        ReportState state;
        EXPECT_TRUE(state.loadExam(exam.id));
        texts << QStringLiteral("exam %1 summary").arg(exam.id)
              << PdfProbe(ReportDocuments::generateClassSummaryPdf(state, ReportDocuments::summaryPageLayout()))
                     .pageTexts();
        texts
            << QStringLiteral("exam %1 cards").arg(exam.id)
            << PdfProbe(ReportDocuments::generateReportCardsPdf(state, ReportDocuments::cardsPageLayout())).pageTexts();
        for (const StudentRecord& pupil : state.reportedPupils())
            pupils.insert(pupil.id.value_or(0));
    }
    for (const qint64 pupil : pupils) {
        texts << QStringLiteral("transcript %1").arg(pupil)
              << PdfProbe(ReportDocuments::generateTranscriptPdf(ExamProgress::history(pupil),
                                                                 ReportDocuments::cardsPageLayout()))
                     .pageTexts();
    }
    return texts;
}

// The file as `version` wrote it: the tables and columns later versions brought dropped.
void stripAfter(const QString& path, int version)
{
    SqliteConnection db(path);
    for (const DatabaseSchema::Table& table : DatabaseSchema::tables()) {
        if (table.since > version) {
            db.exec(QStringLiteral("DROP TABLE %1").arg(table.name));
            continue;
        }
        for (const DatabaseSchema::Column& column : table.columns) {
            if (column.since > version)
                db.exec(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(table.name, column.name));
        }
    }
    db.setUserVersion(version);
}

class UpgradeWithHistory : public ExamSchool, public ::testing::WithParamInterface<int> {};

TEST_P(UpgradeWithHistory, KeepsEveryClosedExamsDocumentsAndBuildsTheCalendar)
{
    const int version = GetParam();
    // Both classes sit one exam, so that a version-7 file (which kept no sittings)
    // still tells that they closed together.
    SchoolClass six = *StructureStore::classWithId(m_six);
    six.exam_title = QStringLiteral("MID-TERM EXAMINATION");
    six.exam_year = QStringLiteral("2026");
    six.exam_term = 2;
    StructureStore::updateClass(six);
    // The year so far: a close of every class, a remark typed, a class closed on its
    // own, then the pupils promoted.
    RemarkService::saveTyped({{m_sevenPupils[0], QStringLiteral("Asha leads her class."), std::nullopt},
                              {m_sevenPupils[1], std::nullopt, QStringLiteral("See me with your parents.")}});
    ASSERT_EQ(ExamService::closeAll().closed.size(), 2u);
    TestSchool::saveMarksInOrder(m_seven, {{"41", "42", "43"}, {"20", "21", "22"}});
    ExamService::closeExam(m_seven, {QStringLiteral("END OF TERM EXAMINATION"), QStringLiteral("2026"), 2});
    PromotionService::promote(PromotionService::buildPlan());
    const QStringList before = closedDocuments();
    ASSERT_EQ(before.filter(QStringLiteral("Asha leads her class.")).size(), 1) << before.join('\n').toStdString();
    const qint64 firstSitting = ExamService::allClosedExams().front().sitting;

    const QString path = RecordsFile::connection().path();
    RecordsFile::close();
    stripAfter(path, version);

    EXPECT_EQ(RecordsFile::connection().userVersion(), DatabaseSchema::kCurrentVersion);
    EXPECT_EQ(closedDocuments(), before);

    // The school sat the sequence KALVO offered: that sequence is its calendar.
    const SchoolCalendar calendar = CalendarService::calendar();
    ASSERT_EQ(calendar.terms.size(), 3u);
    EXPECT_EQ(calendar.terms[1].exams[1].title, "MID-TERM EXAMINATION");
    EXPECT_EQ(calendar.terms[1].exams[2].title, "END OF TERM EXAMINATION");
    EXPECT_TRUE(CalendarService::problemOf(calendar).isEmpty());
    // Its close of every class is an exam of the school; the one class closed alone is not.
    const std::vector<SchoolExam> schoolExams = ExamService::schoolExams();
    ASSERT_EQ(schoolExams.size(), 2u);
    EXPECT_EQ(schoolExams[0].sitting, firstSitting);
    EXPECT_EQ(schoolExams[0].title, "MID-TERM EXAMINATION");
    EXPECT_EQ(schoolExams[0].term, 2);
    EXPECT_FALSE(schoolExams[1].closed());

    // An older KALVO stamps the file back; the next open loses nothing.
    RecordsFile::close();
    SqliteConnection(path).setUserVersion(8);
    EXPECT_EQ(RecordsFile::connection().userVersion(), DatabaseSchema::kCurrentVersion);
    EXPECT_EQ(ExamService::schoolExams().size(), 2u);
    EXPECT_EQ(CalendarService::calendar().terms.size(), 3u);
    EXPECT_EQ(closedDocuments(), before);
}

INSTANTIATE_TEST_SUITE_P(Calendar, UpgradeWithHistory, ::testing::Values(7, 8),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "FromVersion" + std::to_string(info.param);
                         });

// A school whose titles are not KALVO's old sequence gets a calendar of its own terms
// and titles, in the order it sat them.
TEST_F(ExamSchool, AnUpgradedSchoolOfItsOwnTitlesGetsThemAsItsCalendar)
{
    for (const auto& [title, term] : std::vector<std::pair<const char*, qint64>>{
             {"MONTHLY TEST", 1}, {"TERMINAL EXAMINATION", 1}, {"MONTHLY TEST", 2}}) {
        for (const qint64 classId : {m_seven, m_six}) {
            SchoolClass schoolClass = *StructureStore::classWithId(classId);
            schoolClass.exam_title = QLatin1String(title);
            schoolClass.exam_term = term;
            StructureStore::updateClass(schoolClass);
        }
        TestSchool::saveMarksInOrder(m_seven, {{"41", "42", "43"}});
        TestSchool::saveMarksInOrder(m_six, {{"30", "31"}});
        ExamService::closeAll({QLatin1String(title), QStringLiteral("2026"), term});
    }
    SchoolClass seven = *StructureStore::classWithId(m_seven);
    seven.exam_title = QStringLiteral("ANNUAL EXAMINATION");
    seven.exam_term = 2;
    StructureStore::updateClass(seven);
    const QString path = RecordsFile::connection().path();
    RecordsFile::close();
    stripAfter(path, 8);

    const SchoolCalendar calendar = CalendarService::calendar();
    ASSERT_EQ(calendar.terms.size(), 2u);
    QStringList planned;
    for (const CalendarTerm& term : calendar.terms) {
        for (const PlannedExam& exam : term.exams)
            planned << QStringLiteral("%1 %2 (%3)").arg(term.name, exam.title, exam.short_title);
    }
    EXPECT_EQ(planned, QStringList({"Term 1 MONTHLY TEST (MONTHLY TEST)", "Term 1 TERMINAL EXAMINATION (TERMINAL)",
                                    "Term 2 MONTHLY TEST (MONTHLY TEST)", "Term 2 ANNUAL EXAMINATION (ANNUAL)"}));
    EXPECT_TRUE(CalendarService::problemOf(calendar).isEmpty());
    EXPECT_EQ(ExamService::schoolExams().size(), 4u);
}

}  // namespace
