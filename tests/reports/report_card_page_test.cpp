#include "card_class.h"
#include "pdf_probe.h"
#include "pdf_text.h"
#include "qstring_printer.h"
#include "reports/report_documents.h"
#include "reports/report_state.h"
#include "marks/marks_service.h"
#include "remarks/remark_service.h"
#include "store/pupil_store.h"
#include "temp_database.h"
#include "test_school.h"

#include <QImage>
#include <QRegularExpression>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

constexpr double kMargin = 15;  // points: the cards' page margins

// Keeps a picture of the page where a developer can look at it, when
// KALVO_KEEP_SCREENSHOTS names a folder.
void keepPicture(const PdfProbe& pdf, const QString& name)
{
    const QString folder = qEnvironmentVariable("KALVO_KEEP_SCREENSHOTS");
    if (!folder.isEmpty())
        pdf.pageImage(0, 80).save(folder + QLatin1Char('/') + name);
}

std::vector<PdfProbe::Word> wordsOfPage(const std::vector<PdfProbe::Word>& words, int page)
{
    std::vector<PdfProbe::Word> onPage;
    std::copy_if(words.begin(), words.end(), std::back_inserter(onPage),
                 [page](const PdfProbe::Word& word) { return word.page == page; });
    return onPage;
}

// The tallest band across the page, between the top and bottom margins, in which
// nothing is printed (no word, rule or line), in points.
double tallestEmptyBand(const QImage& page, double pageHeight)
{
    const double pointsPerRow = pageHeight / page.height();
    const int first = int(kMargin / pointsPerRow);
    const int last = page.height() - first;
    int tallest = 0;
    int empty = 0;
    for (int y = first; y < last; ++y) {
        bool inked = false;
        for (int x = 0; x < page.width() && !inked; ++x)
            inked = qGray(page.pixel(x, y)) < 200;
        empty = inked ? 0 : empty + 1;
        tallest = std::max(tallest, empty);
    }
    return tallest * pointsPerRow;
}

struct PageCase {
    int subjects;
    bool progress;
    bool remarks;
};

std::string caseName(const ::testing::TestParamInfo<PageCase>& info)
{
    return std::to_string(info.param.subjects) + "Subjects" + (info.param.progress ? "WithProgress" : "") +
           (info.param.remarks ? "WithRemarks" : "WithSignatureBlocks");
}

class CardPage : public ::testing::TestWithParam<PageCase> {
protected:
    void SetUp() override
    {
        m_class = addCardClass(m_school, {GetParam().subjects, GetParam().progress, GetParam().remarks});
    }
    QString name() const
    {
        return QStringLiteral("card-%1%2%3")
            .arg(GetParam().subjects)
            .arg(GetParam().progress ? "-progress" : "", GetParam().remarks ? "" : "-signatures");
    }

    TempDatabase m_database;
    TestSchool m_school;
    qint64 m_class = 0;
};

// Whatever the number of subjects and whether progress is shown, each card is one page
// whose printing runs from the heading at the top to the dates on the foot of the page,
// with no tall empty band anywhere, and no word running off the page or over another.
TEST_P(CardPage, EachCardFillsItsOnePage)
{
    ReportState state;
    state.load(m_class);
    const QByteArray bytes = ReportDocuments::generateReportCardsPdf(state, ReportDocuments::cardsPageLayout());
    keep(bytes, name() + QStringLiteral(".pdf"));
    const PdfProbe pdf(bytes);
    keepPicture(pdf, name() + QStringLiteral(".png"));
    ASSERT_EQ(pdf.pages(), 5) << "one page a pupil";
    const QStringList pages = pdf.pageTexts();
    const std::vector<PdfProbe::Word> words = pdf.words();
    for (int page = 0; page < 5; ++page) {
        SCOPED_TRACE(page);
        expectInOrder(pages[page].simplified(), {"STUDENT PROGRESS REPORT", "SUBJECT", "AVERAGE",
                                                 "Overall Position:", "GRADE KEY", "Term Closes: 05/06/2026"});
        const std::vector<PdfProbe::Word> printed = wordsOfPage(words, page);
        ASSERT_FALSE(printed.empty());
        double top = pdf.pageHeight();
        double bottom = 0;
        for (const PdfProbe::Word& word : printed) {
            EXPECT_GE(word.xMin, kMargin - 0.5) << word.text.toStdString();
            EXPECT_LE(word.xMax, pdf.pageWidth() - kMargin + 0.5) << word.text.toStdString();
            EXPECT_GE(word.yMin, kMargin - 0.5) << word.text.toStdString();
            EXPECT_LE(word.yMax, pdf.pageHeight() - kMargin + 0.5) << word.text.toStdString();
            top = std::min(top, word.yMin);
            bottom = std::max(bottom, word.yMax);
        }
        EXPECT_LT(top, kMargin + 10) << "the heading starts the page";
        EXPECT_GT(bottom, pdf.pageHeight() - kMargin - 12) << "the card ends on the foot of the page";
        // A sixth of the page left empty is what a parent sees as a blank part of the card.
        if (page == 0) {
            const QImage picture = pdf.pageImage(0, 50);
            ASSERT_FALSE(picture.isNull());
            EXPECT_LT(tallestEmptyBand(picture, pdf.pageHeight()), pdf.pageHeight() / 6);
        }
        for (size_t i = 0; i < printed.size(); ++i) {
            const QRectF a(QPointF(printed[i].xMin, printed[i].yMin), QPointF(printed[i].xMax, printed[i].yMax));
            for (size_t j = i + 1; j < printed.size(); ++j) {
                const QRectF b(QPointF(printed[j].xMin, printed[j].yMin), QPointF(printed[j].xMax, printed[j].yMax));
                const QRectF both = a.intersected(b);
                EXPECT_FALSE(both.width() > 0.5 && both.height() > 1.5)
                    << printed[i].text.toStdString() << " over " << printed[j].text.toStdString();
            }
        }
    }
}

// The blocks the card is laid out in stay in the page's printable area, top to bottom
// in their order, apart, the last ending on the foot of the page; and every word the
// PDF holds lies in the block that drew it.
TEST_P(CardPage, ItsBlocksStayInsideThePageApart)
{
    using Block = ReportCardsDocument::Block;
    std::vector<Block> expected{Block::Heading, Block::Pupil, Block::Subjects, Block::Position, Block::GradeKey};
    if (GetParam().progress)
        expected.push_back(Block::Progress);
    expected.push_back(GetParam().remarks ? Block::Remarks : Block::Signatures);
    expected.push_back(Block::Dates);

    const DrawnCards cards = drawCards(m_class);
    const PdfProbe pdf(cards.pdf);
    ASSERT_EQ(pdf.pages(), 5);
    ASSERT_EQ(cards.placed.size(), 5 * expected.size());
    const double width = pdf.pageWidth() - 2 * kMargin;
    const double height = pdf.pageHeight() - 2 * kMargin;
    const std::vector<PdfProbe::Word> words = pdf.words();
    for (int page = 0; page < 5; ++page) {
        SCOPED_TRACE(page);
        const auto first = cards.placed.begin() + std::ptrdiff_t(size_t(page) * expected.size());
        const std::vector<ReportCardsDocument::Placed> blocks(first, first + std::ptrdiff_t(expected.size()));
        double reached = 0;
        for (size_t i = 0; i < blocks.size(); ++i) {
            SCOPED_TRACE(int(blocks[i].block));
            EXPECT_EQ(blocks[i].block, expected[i]);
            EXPECT_EQ(blocks[i].page, page);
            EXPECT_GE(blocks[i].box.top(), reached - 1e-6) << "over the block above";
            EXPECT_GT(blocks[i].box.height(), 0);
            EXPECT_GE(blocks[i].box.left(), 0);
            EXPECT_LE(blocks[i].box.right(), width + 0.01);
            reached = blocks[i].box.bottom();
        }
        EXPECT_LE(reached, height + 0.01) << "off the page";
        EXPECT_GT(reached, height - 0.5) << "the last block ends on the foot of the page";

        std::vector<int> wordsIn(blocks.size(), 0);
        for (const PdfProbe::Word& word : wordsOfPage(words, page)) {
            // The word's box in the printable area's points; pdftotext's boxes run a
            // little past a line's height at the top.
            const QRectF box(QPointF(word.xMin - kMargin, word.yMin - kMargin + 1.5),
                             QPointF(word.xMax - kMargin, word.yMax - kMargin - 0.5));
            const auto holder = std::find_if(blocks.begin(), blocks.end(), [&box](const auto& placed) {
                return placed.box.adjusted(-0.5, -0.5, 0.5, 0.5).contains(box);
            });
            EXPECT_NE(holder, blocks.end())
                << "outside every block: " << word.text.toStdString() << " at " << word.yMin;
            if (holder != blocks.end())
                ++wordsIn[size_t(holder - blocks.begin())];
        }
        for (size_t i = 0; i < blocks.size(); ++i)
            EXPECT_GT(wordsIn[i], 0) << "nothing printed in block " << int(blocks[i].block);
    }
}

INSTANTIATE_TEST_SUITE_P(Classes, CardPage,
                         ::testing::Values(PageCase{4, false, true}, PageCase{4, true, true}, PageCase{7, false, true},
                                           PageCase{7, true, true}, PageCase{14, false, true}, PageCase{14, true, true},
                                           PageCase{4, false, false}, PageCase{14, true, false}),
                         caseName);

// The fullest card: fourteen subjects with progress, both remarks of the longest kind
// in the widest letters and both dates still leave each pupil one page, every remark
// whole.
TEST(CardPageFull, FourteenSubjectsWithProgressAndTheLongestRemarksKeepOnePage)
{
    TempDatabase database;
    TestSchool school;
    const qint64 classId = addCardClass(school, {14, true, true});
    const QString widest(RemarkService::kMaxLength, QLatin1Char('W'));
    std::vector<StudentRemark> remarks;
    for (const StudentRecord& pupil : PupilStore::inClass(QStringLiteral("Standard VII")))
        remarks.push_back({*pupil.id, widest, widest});
    RemarkService::saveTyped(remarks);
    const DrawnCards cards = drawCards(classId);
    keep(cards.pdf, QStringLiteral("card-14-progress-longest-remarks.pdf"));
    const PdfProbe pdf(cards.pdf);
    keepPicture(pdf, QStringLiteral("card-14-progress-longest-remarks.png"));
    ASSERT_EQ(pdf.pages(), 5);
    for (const QString& page : pdf.pageTexts()) {
        expectInOrder(page.simplified(), {"Agriculture", "GRADE KEY", "Progress since", "Class Teacher's Remark:",
                                          "Head Teacher's Remark:", "Term Closes: 05/06/2026"});
        qsizetype printed = 0;  // the letters of the runs of W: both remarks, whole
        for (const QRegularExpressionMatch& run : QRegularExpression(QStringLiteral("W{3,}")).globalMatch(page))
            printed += run.capturedLength();
        EXPECT_EQ(printed, 2 * RemarkService::kMaxLength);
    }
    for (const ReportCardsDocument::Placed& placed : cards.placed)
        EXPECT_LE(placed.box.bottom(), pdf.pageHeight() - 2 * kMargin + 0.01) << int(placed.block);
    for (const PdfProbe::Word& word : pdf.words())
        EXPECT_LE(word.yMax, pdf.pageHeight() - kMargin + 0.5) << word.text.toStdString();
}

struct KeyCase {
    const char* name;
    std::vector<double> maxima;  // Mathematics, English, Kiswahili
    QStringList lines;           // the key's lines as pdftotext reads them
};

class CardGradeKey : public ::testing::TestWithParam<KeyCase> {
protected:
    void SetUp() override
    {
        m_class = addCardClass(m_school, {3, false, true, GetParam().maxima});
        TestSchool::saveMarksInOrder(
            m_class,
            {{"45", "45", "45"}, {"35", "35", "35"}, {"12", "12", "12"}, {"8", "8", "8"}, {"ABS", "31", "31"}});
    }

    TempDatabase m_database;
    TestSchool m_school;
    qint64 m_class = 0;
};

// Every card carries the grade key under its subject table, its bands those of the
// grades printed above it, one line per maximum; the class summary keeps its grade
// counts as they were ("A=>1"), without a key.
TEST_P(CardGradeKey, EveryCardPrintsTheKeyOfItsSubjects)
{
    ReportState state;
    state.load(m_class);
    const QByteArray bytes = ReportDocuments::generateReportCardsPdf(state, ReportDocuments::cardsPageLayout());
    keep(bytes, QStringLiteral("card-key-%1.pdf").arg(QLatin1String(GetParam().name)));
    const PdfProbe pdf(bytes);
    keepPicture(pdf, QStringLiteral("card-key-%1.png").arg(QLatin1String(GetParam().name)));
    const QStringList pages = pdf.pageTexts();
    ASSERT_EQ(pages.size(), 5);
    for (const QString& page : pages) {
        QStringList parts{"Mathematics", "AVERAGE", "GRADE KEY A B C D E"};
        parts += GetParam().lines;
        parts += QStringList{"ABS: the paper was missed, so it has no rank. INC.: incomplete, a paper was missed. "
                             "The average is graded by the same key.",
                             "Class Teacher's Remark:"};
        expectInOrder(page.simplified(), parts);
    }
    // Asha's 45 is an A in every subject, whatever its maximum, as the key says.
    EXPECT_TRUE(pages[0].simplified().contains("Mathematics 45 A 1 English 45 A 1 Kiswahili 45 A 1"))
        << pages[0].toStdString();

    const QString summary =
        PdfProbe(ReportDocuments::generateClassSummaryPdf(state, ReportDocuments::summaryPageLayout())).flatText();
    expectInOrder(summary,
                  {"SUMMARY OF GRADES FOR EACH SUBJECT", "Mathematics: A=>1, B=>1, C=>0, D=>1, E=>1, INC.=>0, ABS=>1",
                   "English: A=>1, B=>2, C=>0, D=>1, E=>1, INC.=>0, ABS=>0",
                   "Kiswahili: A=>1, B=>2, C=>0, D=>1, E=>1, INC.=>0, ABS=>0"});
    EXPECT_FALSE(summary.contains("GRADE KEY"));
}

INSTANTIATE_TEST_SUITE_P(
    Maxima, CardGradeKey,
    ::testing::Values(KeyCase{"out_of_50", {50, 50, 50}, {"Marks out of 50 41–50 31–40.9 21–30.9 11–20.9 0–10.9"}},
                      KeyCase{
                          "out_of_100", {100, 100, 100}, {"Marks out of 100 41–100 31–40.9 21–30.9 11–20.9 0–10.9"}},
                      KeyCase{"mixed",
                              {100, 50, 50},
                              {"Marks out of 50 (English, Kiswahili) 41–50 31–40.9 21–30.9 11–20.9 0–10.9",
                               "Marks out of 100 (Mathematics) 41–100 31–40.9 21–30.9 11–20.9 0–10.9"}}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

}  // namespace
