#include "exam_school.h"
#include "pdf_probe.h"
#include "pdf_text.h"
#include "qstring_printer.h"

#include "exams/exam_service.h"
#include "remarks/remark_service.h"
#include "reports/report_documents.h"
#include "reports/report_state.h"
#include "store/pupil_store.h"
#include "store/remark_store.h"
#include "store/structure_store.h"

#include <QFontDatabase>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <set>

namespace {

// The remarks and dates on the report cards of Standard VII (5 reported pupils, in
// number order; Juma, the fourth, has grade E).
class RemarkCards : public ExamSchool {
protected:
    QStringList cardPages(std::optional<qint64> examId = std::nullopt)
    {
        ReportState state;
        if (examId)
            EXPECT_TRUE(state.loadExam(*examId));
        else
            state.load(m_seven);
        const QByteArray bytes = ReportDocuments::generateReportCardsPdf(state, ReportDocuments::cardsPageLayout());
        keep(bytes, QStringLiteral("remark_cards.pdf"));
        return PdfProbe(bytes).pageTexts();
    }
    QString defaultOf(const QString& grade, bool classTeacher)
    {
        const std::vector<DefaultRemark> defaults = RemarkService::defaults();
        const DefaultRemark* found = RemarkService::defaultOf(defaults, grade);
        return found ? (classTeacher ? found->class_teacher : found->head_teacher) : QString();
    }
    void setDates(const char* closing, const char* opening)
    {
        SchoolClass seven = *StructureStore::classWithId(m_seven);
        seven.closing_date = QLatin1String(closing);
        seven.opening_date = QLatin1String(opening);
        StructureStore::updateClass(seven);
    }
};

TEST_F(RemarkCards, ACardPrintsBothRemarksWithTheirSignaturesAndBothDates)
{
    setDates("2026-04-03", "2026-04-27");
    RemarkService::saveTyped({{m_sevenPupils[0], QStringLiteral("Asha reads aloud with ease."), std::nullopt}});
    const QStringList pages = cardPages();
    ASSERT_EQ(pages.size(), 5);
    expectInOrder(
        pages[0].simplified(),
        {"Overall Position:", "Class Teacher's Remark:", "Asha reads aloud with ease.", "____________________",
         "Class Teacher", "Head Teacher's Remark:", defaultOf(PupilStore::find(m_sevenPupils[0])->overall_grade, false),
         "____________________", "Head Teacher", "Term Closes: 03/04/2026", "Next Term Opens: 27/04/2026"});
    // The three signature blocks of a card without remarks are gone.
    EXPECT_FALSE(pages[0].simplified().contains("Class Teacher Head Teacher Date"));
    // Pupil 4 (grade E) has nothing typed: both of E's defaults.
    expectInOrder(pages[3].simplified(), {defaultOf("E", true), defaultOf("E", false), "Term Closes: 03/04/2026"});
}

// A school that empties its default remarks and sets no dates gets the card it always
// had; dates alone keep the three signature blocks and add their line.
TEST_F(RemarkCards, WithoutRemarksTheCardKeepsItsSignatureBlocks)
{
    std::vector<DefaultRemark> none = RemarkService::defaults();
    for (DefaultRemark& remark : none)
        remark.class_teacher = remark.head_teacher = QString();
    RemarkService::saveDefaults(none);
    QString page = cardPages().front().simplified();
    EXPECT_TRUE(page.endsWith("____________________ ____________________ ____________________ Class Teacher Head "
                              "Teacher Date"))
        << page.toStdString();
    EXPECT_FALSE(page.contains("Remark"));
    EXPECT_FALSE(page.contains("Term Closes"));
    EXPECT_FALSE(page.contains("Opens"));

    setDates("", "2026-09-01");
    page = cardPages().front().simplified();
    EXPECT_TRUE(page.endsWith("Class Teacher Head Teacher Date Next Term Opens: 01/09/2026")) << page.toStdString();
    EXPECT_FALSE(page.contains("Term Closes"));
}

// The card prints the default of the grade the marks give, and follows the grade as
// the marks change, until a teacher types a remark.
TEST_F(RemarkCards, ADefaultRemarkChangesWithTheGradeUntilATeacherTypesOne)
{
    ASSERT_EQ(PupilStore::find(m_sevenPupils[3])->overall_grade, "E");
    EXPECT_TRUE(cardPages()[3].simplified().contains(defaultOf("E", true)));
    TestSchool::saveMarksInOrder(m_seven, {{}, {}, {}, {"45", "44", "43"}});
    EXPECT_TRUE(cardPages()[3].simplified().contains(defaultOf("A", true)));
    EXPECT_FALSE(cardPages()[3].simplified().contains(defaultOf("E", true)));
    RemarkService::saveTyped({{m_sevenPupils[3], QStringLiteral("A great leap this term."), std::nullopt}});
    TestSchool::saveMarksInOrder(m_seven, {{}, {}, {}, {"25", "24", "23"}});
    const QString page = cardPages()[3].simplified();
    EXPECT_TRUE(page.contains("A great leap this term.")) << page.toStdString();
    EXPECT_FALSE(page.contains(defaultOf("A", true)));
    EXPECT_TRUE(page.contains(defaultOf("C", false)));  // the head teacher's still follows the grade
}

// A closed exam's cards print the remarks and dates as they were at closing, whatever
// is done to the defaults and the next exam afterwards.
TEST_F(RemarkCards, AClosedExamsCardsPrintTheRemarksAsTheyWere)
{
    setDates("2026-04-03", "2026-04-27");
    RemarkService::saveTyped({{m_sevenPupils[0], QStringLiteral("Asha reads aloud with ease."), std::nullopt}});
    const QStringList before = cardPages();
    const qint64 examId = ExamService::closeExam(m_seven);
    std::vector<DefaultRemark> edited = RemarkService::defaults();
    for (DefaultRemark& remark : edited)
        remark.class_teacher = remark.head_teacher = QStringLiteral("Changed later.");
    RemarkService::saveDefaults(edited);
    setDates("2026-07-03", "2026-07-27");
    EXPECT_EQ(cardPages(examId), before);
    EXPECT_TRUE(before[0].simplified().contains("Asha reads aloud with ease."));
}

// With the progress columns and the trend chart of an earlier exam, the remarks, their
// signatures and the dates still fit the pupil's one page.
TEST_F(RemarkCards, ACardWithProgressKeepsItsRemarksAndDatesOnOnePage)
{
    ExamService::closeExam(m_seven);
    TestSchool::saveMarksInOrder(
        m_seven, {{"40", "41", "42"}, {"30", "31", "32"}, {"20", "21", "22"}, {"10", "11", "12"}, {"44", "45", "46"}});
    setDates("2026-07-03", "2026-07-27");
    RemarkService::saveTyped({{m_sevenPupils[0],
                               QStringLiteral("A steady term with real gains in every subject; keep "
                                              "reading at home and ask questions in class."),
                               QStringLiteral("Well done. We look forward to more of the same next term, Asha.")}});
    ReportState state;
    state.load(m_seven);
    const QByteArray bytes = ReportDocuments::generateReportCardsPdf(state, ReportDocuments::cardsPageLayout());
    keep(bytes, QStringLiteral("remark_cards_progress.pdf"));
    const QStringList pages = PdfProbe(bytes).pageTexts();
    ASSERT_EQ(pages.size(), 5) << "one page per pupil";
    expectInOrder(pages[0].simplified(),
                  {"PREVIOUS", "CHANGE", "Progress since", "Class Teacher's Remark:", "A steady term",
                   "Head Teacher's Remark:", "Well done.", "Term Closes: 03/07/2026", "Next Term Opens: 27/07/2026"});
}

// The words of the page drawn inside a box, in reading order (line by line, left to
// right).
QStringList wordsIn(const std::vector<PdfProbe::Word>& words, int page, const QRectF& box)
{
    std::vector<PdfProbe::Word> inside;
    for (const PdfProbe::Word& word : words) {
        if (word.page == page && box.contains(QPointF((word.xMin + word.xMax) / 2, (word.yMin + word.yMax) / 2)))
            inside.push_back(word);
    }
    std::stable_sort(inside.begin(), inside.end(), [](const PdfProbe::Word& a, const PdfProbe::Word& b) {
        return std::lround(a.yMin) != std::lround(b.yMin) ? a.yMin < b.yMin : a.xMin < b.xMin;
    });
    QStringList texts;
    for (const PdfProbe::Word& word : inside)
        texts << word.text;
    return texts;
}

QString withoutSpaces(QString text) { return text.remove(QRegularExpression(QStringLiteral("\\s"))); }

// A remark of the longest length allowed prints whole, in the widest characters too:
// the box takes a third line and the text shrinks as it must, never running under the
// signature column or into the next remark, and never cut.
TEST_F(RemarkCards, TheLongestRemarkAllowedPrintsWhole)
{
    const struct {
        const char* name;
        QString remark;
    } cases[] = {
        {"capitals", QStringLiteral("EXCELLENT WORK IN EVERY SUBJECT THIS TERM, ABOVE ALL IN MATHEMATICS AND SCIENCE. "
                                    "KEEP READING AT HOME EVERY DAY, AND KEEP ON HELPING YOUR CLASSMATES. WELL DONE!")},
        {"Swahili words", QStringLiteral("MWANAFUNZI MWEMA, MWENYE BIDII, NA MNYENYEKEVU. UMEONYESHA MAENDELEO "
                                         "MAKUBWA MUHULA HUU; WALIMU NA WAZAZI WAKO WANAKUPONGEZA SANA. ENDELEA HIVYO, "
                                         "DAIMA. Hongera")},
        {"W", QString(RemarkService::kMaxLength, QLatin1Char('W'))},
        {"W with spaces", QStringLiteral("WWWWWWWWW ").repeated(16).trimmed()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.remark.size(), c.name == QLatin1String("W with spaces") ? 159 : 160);  // one unit a character
        ASSERT_EQ(RemarkService::tooLong(c.remark), QString());
        RemarkService::saveTyped({{m_sevenPupils[0], c.remark, c.remark}});
        ReportState state;
        state.load(m_seven);
        const QByteArray bytes = ReportDocuments::generateReportCardsPdf(state, ReportDocuments::cardsPageLayout());
        keep(bytes, QStringLiteral("remark_cards_longest_%1.pdf").arg(QString::fromLatin1(c.name).replace(' ', '_')));
        const PdfProbe probe(bytes);
        ASSERT_EQ(probe.pages(), 5) << "one page a pupil";
        const std::vector<PdfProbe::Word> words = probe.words();
        // The two labels, and the signature column's left edge.
        std::vector<const PdfProbe::Word*> labels;
        double signatures = probe.pageWidth();
        double signers = 0;  // the bottom of the head teacher's signature label
        for (const PdfProbe::Word& word : words) {
            if (word.page != 0)
                continue;
            if (word.text == QLatin1String("Remark:"))
                labels.push_back(&word);
            if (word.text.startsWith(QLatin1String("_____")))
                signatures = std::min(signatures, word.xMin);
            if (word.text == QLatin1String("Teacher"))
                signers = std::max(signers, word.yMax);
        }
        ASSERT_EQ(labels.size(), 2u);
        ASSERT_LT(signatures, probe.pageWidth());
        // Under each label, left of the signatures: down to the next label, and the
        // head teacher's down to the foot of the signature beside it.
        const QRectF classBox(0, labels[0]->yMax, signatures - 1, labels[1]->yMin - labels[0]->yMax);
        const QRectF headBox(0, labels[1]->yMax, signatures - 1, signers - labels[1]->yMax + 1);
        for (const QRectF& box : {classBox, headBox}) {
            const QStringList printed = wordsIn(words, 0, box);
            EXPECT_EQ(withoutSpaces(printed.join(QString())), withoutSpaces(c.remark))
                << printed.join(' ').toStdString();
            // At a size still read with ease: the words' boxes are at least 8 points
            // high, a face of 6 points or more.
            for (const PdfProbe::Word& word : words) {
                if (word.page == 0 && box.contains(QPointF(word.xMin, word.yMin + 1))) {
                    EXPECT_GE(word.yMax - word.yMin, 8.0) << word.text.toStdString();
                }
            }
        }
    }
}

// Two remarks of the longest kind beside the progress columns, the trend chart and
// the dates still leave every card on its one page.
TEST_F(RemarkCards, TheLongestRemarksFitACardWithProgressAndDates)
{
    ExamService::closeExam(m_seven);
    TestSchool::saveMarksInOrder(
        m_seven, {{"40", "41", "42"}, {"30", "31", "32"}, {"20", "21", "22"}, {"10", "11", "12"}, {"44", "45", "46"}});
    setDates("2026-07-03", "2026-07-27");
    const QString widest(RemarkService::kMaxLength, QLatin1Char('W'));
    std::vector<StudentRemark> remarks;
    for (qint64 pupil : m_sevenPupils)
        remarks.push_back({pupil, widest, widest});
    RemarkService::saveTyped(remarks);
    ReportState state;
    state.load(m_seven);
    const QByteArray bytes = ReportDocuments::generateReportCardsPdf(state, ReportDocuments::cardsPageLayout());
    keep(bytes, QStringLiteral("remark_cards_longest_progress.pdf"));
    const QStringList pages = PdfProbe(bytes).pageTexts();
    ASSERT_EQ(pages.size(), 5) << "one page per pupil";
    for (const QString& page : pages) {
        expectInOrder(page.simplified(), {"PREVIOUS", "Progress since", "Class Teacher's Remark:", "WWWWWWWWWW",
                                          "Head Teacher's Remark:", "WWWWWWWWWW", "Term Closes: 03/07/2026"});
        qsizetype printed = 0;  // the letters of the runs of W: both remarks, whole
        for (const QRegularExpressionMatch& run : QRegularExpression(QStringLiteral("W{3,}")).globalMatch(page))
            printed += run.capturedLength();
        EXPECT_EQ(printed, 2 * RemarkService::kMaxLength);
    }
}

// A remark longer than the limit can only come from a file of an older version: it
// still leaves the page its signatures, three lines at most ending in "…" after its
// last whole word.
TEST_F(RemarkCards, ARemarkOverTheLimitKeptFromBeforeEndsAfterAWholeWord)
{
    QString remark;
    while (remark.size() < 3 * RemarkService::kMaxLength)
        remark += QStringLiteral("MEMORANDUM ");
    remark += QStringLiteral("WORKMANSHIP");
    RemarkStore::save({{m_sevenPupils[0], remark, std::nullopt}});  // as an older version stored it
    ReportState state;
    state.load(m_seven);
    const QByteArray bytes = ReportDocuments::generateReportCardsPdf(state, ReportDocuments::cardsPageLayout());
    keep(bytes, QStringLiteral("remark_cards_over_the_limit.pdf"));
    PdfProbe probe(bytes);
    ASSERT_EQ(probe.pages(), 5);
    const QString page = probe.pageTexts().front();
    const qsizetype from = page.indexOf("Class Teacher's Remark:");
    const qsizetype to = page.indexOf("Head Teacher's Remark:");
    ASSERT_GT(from, 0);
    ASSERT_GT(to, from);
    QStringList printed = page.mid(from, to - from).split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
    printed = printed.mid(3);  // "Class", "Teacher's", "Remark:"
    printed.removeAll("____________________");
    printed.removeAll("Class");
    printed.removeAll("Teacher");
    ASSERT_FALSE(printed.isEmpty());
    ASSERT_TRUE(printed.last().endsWith(QChar(0x2026)));
    printed.last().chop(1);
    const QStringList words = remark.split(' ');
    for (const QString& word : printed)
        EXPECT_TRUE(words.contains(word)) << "a word cut short: " << word.toStdString();
    // Three lines at most: the remark's words lie on no more than three baselines.
    std::set<int> lines;
    for (const PdfProbe::Word& word : probe.words()) {
        if (word.page == 0 && (word.text.startsWith("MEMORANDUM") || word.text.startsWith("WORKMANSHIP")))
            lines.insert(int(word.yMin));
    }
    EXPECT_EQ(lines.size(), 3u);
}

// How a mark on the page fills its place: the box of the inked pixels within a box
// of the page, the share of that box inked (a glyph drawn whole fills much of it, the
// outline of an empty box little), and the share with a colour of their own (a grey
// glyph or an empty box has none), both 0 to 1.
struct Ink {
    QRect box;
    double filled = 0;
    double coloured = 0;
};
Ink inkIn(const QImage& page, const QRect& area)
{
    auto inked = [](const QColor& pixel) { return pixel.value() < 235 || pixel.hsvSaturation() > 40; };
    Ink ink;
    const QRect clipped = area & page.rect();
    for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
        for (int x = clipped.left(); x <= clipped.right(); ++x) {
            if (inked(page.pixelColor(x, y)))
                ink.box |= QRect(x, y, 1, 1);
        }
    }
    if (ink.box.isEmpty())
        return ink;
    int filled = 0;
    int coloured = 0;
    for (int y = ink.box.top(); y <= ink.box.bottom(); ++y) {
        for (int x = ink.box.left(); x <= ink.box.right(); ++x) {
            const QColor pixel = page.pixelColor(x, y);
            filled += inked(pixel) ? 1 : 0;
            coloured += pixel.hsvSaturation() > 80 && pixel.value() > 60 ? 1 : 0;
        }
    }
    const double all = double(ink.box.width()) * ink.box.height();
    ink.filled = filled / all;
    ink.coloured = coloured / all;
    return ink;
}

// The box between two words of one line of the page, in pixels at `dpi`.
std::optional<QRect> gapBetween(const std::vector<PdfProbe::Word>& words, const QString& left, const QString& right,
                                int occurrence, int dpi)
{
    int seen = 0;
    for (size_t i = 0; i + 1 < words.size(); ++i) {
        const PdfProbe::Word& a = words[i];
        const PdfProbe::Word& b = words[i + 1];
        if (a.page != 0 || a.text != left || b.text != right || std::abs(a.yMin - b.yMin) > 1 || seen++ != occurrence)
            continue;
        const double scale = dpi / 72.0;
        return QRectF(QPointF(a.xMax + 1, std::min(a.yMin, b.yMin)) * scale,
                      QPointF(b.xMin - 1, std::max(a.yMax, b.yMax)) * scale)
            .toRect();
    }
    return std::nullopt;
}

// Emoji typed in a remark or a name print on the card as the emoji, filling their
// place between the words around them, in colour where the emoji has colour: the PDF
// holds them as pictures (the emoji face's glyphs have no outlines a PDF shows). The
// cards are made one after the other in one process, as Save All Classes makes them:
// no card lays its emoji out narrower than the one before.
TEST_F(RemarkCards, EmojiPrintInRemarksAndNames)
{
    ASSERT_TRUE(QFontDatabase::families().contains(QStringLiteral("Noto Color Emoji")))
        << "the emoji face of fonts-noto-color-emoji (scripts/install-deps.sh) is not installed";
    const struct {
        const char* name;
        QString emoji;
        bool coloured;
    } cases[] = {
        {"party popper", QString::fromUtf8("\xF0\x9F\x8E\x89"), true},
        {"thumb with a skin tone", QString::fromUtf8("\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD"), true},
        {"flag of Tanzania", QString::fromUtf8("\xF0\x9F\x87\xB9\xF0\x9F\x87\xBF"), true},
        {"family",
         QString::fromUtf8("\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7"
                           "\xE2\x80\x8D\xF0\x9F\x91\xA6"),
         false},  // grey people in this face
        {"grinning face", QString::fromUtf8("\xF0\x9F\x98\x80"), true},
    };
    constexpr int kDpi = 200;
    const StudentRecord before = TestSchool::pupil(m_sevenPupils[0]);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RemarkService::saveTyped(
            {{m_sevenPupils[0], QStringLiteral("Hongera ") + c.emoji + QStringLiteral(" Hongera"), std::nullopt}});
        StudentRecord asha = before;
        asha.name = QStringLiteral("Asha ") + c.emoji;  // a name typed with an emoji
        PupilStore::update(asha);
        ReportState state;
        state.load(m_seven);
        const QByteArray bytes = ReportDocuments::generateReportCardsPdf(state, ReportDocuments::cardsPageLayout());
        keep(bytes, QStringLiteral("remark_cards_emoji_%1.pdf").arg(QString::fromLatin1(c.name).replace(' ', '_')));
        const PdfProbe probe(bytes);
        EXPECT_EQ(probe.imageCount(), 1) << "one picture, drawn twice";
        const QImage page = probe.pageImage(0, kDpi).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(page.isNull());
        const std::vector<PdfProbe::Word> words = probe.words();
        // Between the words, the emoji and a space each side: at least an em of the
        // text's size (9.5 points in a remark, 10 in the name).
        for (const auto& [left, right, size] :
             {std::tuple{"Hongera", "Hongera", 9.5}, std::tuple{"Asha", "Mollel", 10.0}}) {
            const std::optional<QRect> gap = gapBetween(words, left, right, 0, kDpi);
            ASSERT_TRUE(gap) << left;
            EXPECT_GE(gap->width() * 72.0 / kDpi + 2, size) << left << ": the emoji's place is too narrow";
            const Ink ink = inkIn(page, *gap);
            EXPECT_GE(ink.box.width() * 72.0 / kDpi, 0.8 * size) << left << ": the emoji is drawn narrower";
            EXPECT_GT(ink.filled, 0.3) << left << ": the emoji's place is " << ink.filled * 100 << "% inked";
            if (c.coloured) {
                EXPECT_GT(ink.coloured, 0.1) << left << ": " << ink.coloured * 100 << "% in colour";
            }
        }
    }

    // The longest remark allowed in emoji, wider than any letter, prints whole too: the
    // word after them is there, and nothing ends in "…".
    const QString families = QString(cases[3].emoji).repeated(RemarkService::kMaxLength - 16);
    const QString longest = QStringLiteral("Hongera ") + families + QStringLiteral(" Hongera");
    ASSERT_EQ(RemarkService::characters(longest), RemarkService::kMaxLength);
    RemarkService::saveTyped({{m_sevenPupils[0], longest, longest}});
    ReportState state;
    state.load(m_seven);
    const QByteArray bytes = ReportDocuments::generateReportCardsPdf(state, ReportDocuments::cardsPageLayout());
    keep(bytes, QStringLiteral("remark_cards_emoji_longest.pdf"));
    const PdfProbe probe(bytes);
    ASSERT_EQ(probe.pages(), 5);
    const QString page = probe.pageTexts().front().simplified();
    expectInOrder(page,
                  {"Class Teacher's Remark:", "Hongera", "Hongera", "Head Teacher's Remark:", "Hongera", "Hongera"});
    EXPECT_FALSE(page.contains(QChar(0x2026))) << page.toStdString();
}

}  // namespace
