/*
 * Deletes a subject and brings the class's stored results back in line with the subjects left.
 * remove works inside one transaction: it finds the subject and its class, deletes the marks and
 * then the subject, recomputes the saved pupils' figures and re-ranks the class. confirmationText
 * only words the question; its caller supplies the count, which marksHeld can give.
 */
#include "marks/subject_removal.h"

#include "marks/class_ranking.h"
#include "marks/marks_summary.h"
#include "platform/count_text.h"
#include "store/marks_store.h"
#include "store/records_file.h"
#include "store/structure_store.h"
#include "store/transaction.h"

#include <QCoreApplication>

qint64 SubjectRemoval::marksHeld(qint64 subjectId) { return MarksStore::countOfSubject(subjectId); }

QString SubjectRemoval::confirmationText(const QString& subjectName, qint64 marksHeld)
{
    // Only the name goes through arg and the rest is joined with +, so a "%1" inside a subject's
    // name is not replaced later.
    const QString question = QCoreApplication::translate("SubjectRemoval", "Delete \"%1\"?").arg(subjectName);
    if (marksHeld <= 0)
        return question + QCoreApplication::translate("SubjectRemoval", " No marks have been entered for it.");
    const QString count = CountText::of(marksHeld, QStringLiteral("mark"), QStringLiteral("marks"));
    return question + QCoreApplication::translate("SubjectRemoval", " It holds ") + count +
           QCoreApplication::translate(
               "SubjectRemoval",
               ", which will be removed; the class's totals, averages and positions are then worked out "
               "again without this subject.");
}

void SubjectRemoval::remove(qint64 subjectId)
{
    Transaction transaction(RecordsFile::connection());
    const std::optional<SchoolSubject> subject = StructureStore::subjectWithId(subjectId);
    if (!subject)
        return;
    // Taken before the delete, since the class is found through the subject's row.
    const qint64 classId = subject->class_id;
    const std::optional<QString> className = StructureStore::className(classId);

    MarksStore::removeOfSubject(subjectId);
    StructureStore::deleteSubject(subjectId);

    if (className) {
        // Counted after the delete, so the average divides by the remaining subjects: 1200 tenths
        // with 3 of 4 subjects left gives 40.0.
        const qint64 subjectCount = StructureStore::subjectCount(classId);
        // Each pupil's remaining marks in tenths, as a save sums them. A pupil whose
        // marks were never saved ('' grade) has nothing to recompute.
        for (const MarksStore::SavedMarks& pupil : MarksStore::savedMarksInClass(classId, *className)) {
            // Still "INC." while a remaining paper is missed.
            const MarksSummary summary = MarksSummary::fromTenths(pupil.tenths, subjectCount, pupil.absent);
            MarksStore::saveTotals(pupil.studentId, summary.grade, summary.total, summary.average);
        }
        // Must follow the loop, so that the new totals of the whole class are stored before
        // positions are worked out.
        ClassRanking::rerankClass(classId, *className);
    }
    transaction.commit();
}
