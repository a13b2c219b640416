/*
 * Deletes a subject with its marks and works out the results of its class again. The count and the
 * confirmation text serve the question put before the delete. The removal is one transaction in a
 * fixed order: marks, subject, pupils' totals, then positions, each step building on the rows the
 * earlier ones left.
 */
#include "results/subject_removal.h"

#include "results/marks_summary.h"
#include "store/database_service.h"
#include "store/transaction.h"

qint64 SubjectRemoval::marksHeld(qint64 subjectId)
{
    return DatabaseService::database()
        .scalar(QStringLiteral("SELECT COUNT(*) FROM student_marks WHERE subject_id = ?"), {subjectId})
        .toLongLong();
}

QString SubjectRemoval::confirmationText(const QString& subjectName, qint64 marksHeld)
{
    const QString question = QStringLiteral("Delete \"%1\"?").arg(subjectName);
    if (marksHeld <= 0)
        return question + QStringLiteral(" No marks have been entered for it.");
    const QString count = marksHeld == 1 ? QStringLiteral("1 mark") : QStringLiteral("%1 marks").arg(marksHeld);
    return question + QStringLiteral(" It holds ") + count +
           QStringLiteral(", which will be removed; the class's totals, averages and positions are then worked out "
                          "again without this subject.");
}

void SubjectRemoval::remove(qint64 subjectId)
{
    SqliteConnection& db = DatabaseService::database();
    Transaction transaction(db);
    // The LEFT JOIN still finds a subject whose class row is gone: its class name is then null, so
    // the subject is deleted and the recalculation skipped.
    const auto subject = db.query(QStringLiteral("SELECT s.class_id AS class_id, c.name AS class_name FROM subjects s"
                                                 " LEFT JOIN classes c ON c.id = s.class_id WHERE s.id = ?"),
                                  {subjectId});
    if (subject.empty())
        return;
    const qint64 classId = subject.front().value(QStringLiteral("class_id")).toLongLong();
    const QVariant className = subject.front().value(QStringLiteral("class_name"));

    db.execute(QStringLiteral("DELETE FROM student_marks WHERE subject_id = ?"), {subjectId});
    DatabaseService::deleteSubject(subjectId);

    if (className.isValid() && !className.isNull()) {
        // Counted after the delete, so the average divides by the subjects that remain.
        const qint64 subjectCount =
            db.scalar(QStringLiteral("SELECT COUNT(*) FROM subjects WHERE class_id = ?"), {classId}).toLongLong();
        // Each pupil's remaining marks in tenths, as a save sums them. A pupil whose
        // marks were never saved ('' grade) has nothing to recompute.
        const auto pupils = db.query(
            QStringLiteral("SELECT st.id AS id, COALESCE(SUM(CAST(ROUND(sm.marks * 10) AS INTEGER)), 0) AS tenths,"
                           " COALESCE(MAX(sm.grade = 'ABS'), 0) AS absent"
                           " FROM students st LEFT JOIN student_marks sm ON sm.student_id = st.id"
                           " AND sm.subject_id IN (SELECT id FROM subjects WHERE class_id = ?1)"
                           " WHERE st.class_name = ?2 AND st.overall_grade <> '' GROUP BY st.id"),
            {classId, className});
        for (const Row& pupil : pupils) {
            // Still "INC." while a remaining paper is missed.
            const MarksSummary summary =
                MarksSummary::fromTenths(pupil.value(QStringLiteral("tenths")).toLongLong(), subjectCount,
                                         pupil.value(QStringLiteral("absent")).toLongLong() != 0);
            DatabaseService::updateStudentTotals(pupil.value(QStringLiteral("id")).toLongLong(), summary.grade,
                                                 summary.total, summary.average);
        }
        // Runs once, after the loop has stored the new totals of all the pupils concerned.
        DatabaseService::computePositions(classId);
    }
    transaction.commit();
}
