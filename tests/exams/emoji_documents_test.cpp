/*
 * Makes four kinds of PDF for a class whose first subject and first pupil have an emoji in their
 * names, and checks that each holds one image and no embedded emoji font. The fixture renames
 * first; the test then closes the exam and saves new marks, so the class has both a closed exam
 * and a marked current one. The whole set is made twice in one process, and the second round's
 * words are compared with the first's.
 */
#include "exam_school.h"
#include "pdf_probe.h"
#include "pdf_text.h"

#include "exams/exam_progress.h"
#include "exams/exam_service.h"
#include "reports/exam_analysis_reader.h"
#include "reports/report_documents.h"
#include "reports/report_state.h"
#include "school/school_structure.h"
#include "store/pupil_store.h"
#include "store/structure_store.h"

#include <QFontDatabase>
#include <functional>
#include <gtest/gtest.h>

namespace {

const QString kParty = QString::fromUtf8("\xF0\x9F\x8E\x89");  // 🎉

// Every document prints what the school typed with an emoji in it, a subject's name
// and a pupil's, as the emoji's picture, and documents made one after another in one
// process lay their texts out alike (an emoji face embedded as text by one document
// would make the next lay its emoji out narrower).
class EmojiDocuments : public ExamSchool {
protected:
    void SetUp() override
    {
        ExamSchool::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so a machine without the face
        // reports this message rather than wrong image counts.
        ASSERT_TRUE(QFontDatabase::families().contains(QStringLiteral("Noto Color Emoji")))
            << "the emoji face of fonts-noto-color-emoji (scripts/install-deps.sh) is not installed";
        // Both names change before the test closes the exam, so the closed exam is made from the
        // emoji names too.
        SchoolStructure::renameSubject(StructureStore::subjects(m_seven).front(), QStringLiteral("Maths ") + kParty);
        StudentRecord asha = TestSchool::pupil(m_sevenPupils[0]);
        asha.name = QStringLiteral("Asha ") + kParty;
        PupilStore::update(asha);
    }
};

TEST_F(EmojiDocuments, EveryDocumentPrintsTheEmojiTypedAsAPicture)
{
    ExamService::closeExam(m_seven);
    TestSchool::saveMarksInOrder(m_seven, {{"48.5", "38", "40"}, {"30", "35", "20"}});
    // Each entry loads its data afresh on every call, so a difference between the rounds comes
    // from what the process kept, not from a reused state object.
    const struct {
        const char* name;
        std::function<QByteArray()> make;
    } documents[] = {
        {"report cards",
         [this] {
             ReportState state;
             state.load(m_seven);
             return ReportDocuments::generateReportCardsPdf(state, ReportDocuments::cardsPageLayout());
         }},
        {"class summary",
         [this] {
             ReportState state;
             state.load(m_seven);
             return ReportDocuments::generateClassSummaryPdf(state, ReportDocuments::summaryPageLayout());
         }},
        {"transcript",
         [this] {
             return ReportDocuments::generateTranscriptPdf(ExamProgress::history(m_sevenPupils[0]),
                                                           ReportDocuments::cardsPageLayout());
         }},
        {"exam analysis",
         [this] { return ReportDocuments::generateExamAnalysisPdf(*ExamAnalysisReader::currentOfClass(m_seven)); }},
    };
    // Indexed like documents: round 0 appends one word list per document, in order, and round 1
    // reads first[d].
    std::vector<std::vector<PdfProbe::Word>> first;
    for (int round = 0; round < 2; ++round) {
        for (size_t d = 0; d < std::size(documents); ++d) {
            SCOPED_TRACE(documents[d].name);
            const QByteArray bytes = documents[d].make();
            ASSERT_FALSE(bytes.isEmpty());
            keep(bytes, QStringLiteral("emoji_%1.pdf").arg(QString::fromLatin1(documents[d].name).replace(' ', '_')));
            const PdfProbe probe(bytes);
            EXPECT_EQ(probe.imageCount(), 1) << "the emoji's one picture";
            EXPECT_FALSE(probe.embeddedFonts().contains(QStringLiteral("NotoColorEmoji")));
            std::vector<PdfProbe::Word> words = probe.words();
            if (round == 0) {
                first.push_back(std::move(words));
                continue;
            }
            // The second round sets every word where the first did.
            ASSERT_EQ(words.size(), first[d].size());
            // The equal sizes asserted above keep first[d][w] in range.
            for (size_t w = 0; w < words.size(); ++w) {
                EXPECT_EQ(words[w].text, first[d][w].text);
                // An emoji set narrower would pull the words after it on its line to the left,
                // which shows in their left edges.
                EXPECT_NEAR(words[w].xMin, first[d][w].xMin, 0.01) << words[w].text.toStdString();
            }
        }
    }
}

}  // namespace
