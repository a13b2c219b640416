/*
 * Builds a Standard VII class through the same services the program uses, then draws its report
 * cards into memory. addCardClass settles the remarks, builds the class, saves the marks, closes
 * an exam and saves a second set if progress is wanted, and sets the dates last. drawCards needs
 * only the id that returns, because it loads everything afresh from the records.
 */
#include "card_class.h"

#include "reports/report_documents.h"
#include "reports/report_state.h"
#include "exams/exam_service.h"
#include "marks/marks_service.h"
#include "remarks/remark_service.h"
#include "store/pupil_store.h"
#include "store/structure_store.h"

#include <QBuffer>
#include <QPdfWriter>
#include <gtest/gtest.h>

namespace {
// A class takes its subjects from the front of this list, so the order decides which ones a shape
// gets: the default seven end at Vocational Skills.
const QStringList kSubjectNames{"Mathematics",
                                "English",
                                "Kiswahili",
                                "Science and Technology",
                                "Social Studies",
                                "Civic and Moral Education",
                                "Vocational Skills",
                                "Geography",
                                "History",
                                "French",
                                "Religion",
                                "Sports and Arts",
                                "Information and Communication Technology",
                                "Agriculture"};

// Reads the whole class and writes it back, so its other fields keep their values. The id must
// belong to a stored class, as the lookup is dereferenced unchecked.
void setDates(qint64 classId)
{
    SchoolClass seven = *StructureStore::classWithId(classId);
    seven.closing_date = QStringLiteral("2026-06-05");
    seven.opening_date = QStringLiteral("2026-07-06");
    StructureStore::updateClass(seven);
}
}  // namespace

void saveCardMarks(qint64 classId, int subjects, int shift)
{
    std::vector<PupilMarks> rows;
    for (const StudentRecord& pupil : PupilStore::inClass(*StructureStore::className(classId))) {
        QStringList marks;
        // The remainder runs from 0 to 45, so marks run from 5 to 50. A shift of 3 lifts most
        // marks by 3, but some wrap: Rehema's English goes from 48 to 5, so a comparison shows
        // falls as well as rises.
        for (int s = 0; s < subjects; ++s)
            marks << QString::number(5 + (int(pupil.no - 1) * 9 + s * 7 + shift) % 46);
        rows.push_back({*pupil.id, marks});
    }
    MarksService::saveClassMarks(classId, rows);
}

qint64 addCardClass(TestSchool& school, const CardClassShape& shape)
{
    if (!shape.remarks) {
        // The remarks are blanked one by one and saved back, so the set keeps its entries and only
        // the texts go.
        std::vector<DefaultRemark> none = RemarkService::defaults();
        for (DefaultRemark& remark : none)
            remark.class_teacher = remark.head_teacher = QString();
        RemarkService::saveDefaults(none);
    }
    const qint64 classId = school
                               .build(TestClass(QStringLiteral("Standard VII"))
                                          .withExam(QStringLiteral("MID-TERM EXAMINATION"), QStringLiteral("2026"), 2)
                                          .withSubjects(kSubjectNames.mid(0, shape.subjects), shape.maxima)
                                          .withPupils({{"Asha", "Mollel", "A", "F"},
                                                       {"Baraka", "Mollel", "B", "M"},
                                                       {"Neema", "Mollel", "A", "F"},
                                                       {"Juma", "Mollel", "B", "M"},
                                                       {"Rehema", "Mollel", "A", "F"}}))
                               .id;
    saveCardMarks(classId, shape.subjects, 0);
    if (shape.progress) {
        ExamService::closeExam(classId);  // the next exam starts without dates
        saveCardMarks(classId, shape.subjects, 3);
    }
    // Set after any closing of an exam, which would otherwise leave the class without them.
    setDates(classId);
    return classId;
}

DrawnCards drawCards(qint64 classId)
{
    ReportState state;
    state.load(classId);
    DrawnCards cards;
    QBuffer buffer(&cards.pdf);
    EXPECT_TRUE(buffer.open(QIODevice::WriteOnly));
    {
        // The inner scope destroys the writer before the buffer is closed, so the PDF is finished
        // while its device is still open.
        QPdfWriter writer(&buffer);
        EXPECT_TRUE(writer.setPageLayout(ReportDocuments::cardsPageLayout()));
        EXPECT_TRUE(ReportCardsDocument::draw(state, writer, std::nullopt, &cards.placed));
    }
    buffer.close();
    return cards;
}
