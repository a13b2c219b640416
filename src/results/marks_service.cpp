/*
 * Checks one pupil's typed marks, turns them into mark rows and stores them with the pupil's
 * totals and class positions. Texts and subjects are paired by index, so both lists must be in the
 * same order. A save refuses bad input before it opens the transaction, then writes the marks, the
 * totals and the ranking in that order.
 */
#include "results/marks_service.h"

#include "results/class_ranking.h"
#include "results/grading.h"
#include "store/database_service.h"
#include "store/transaction.h"

#include <algorithm>

QStringList MarksService::validate(const std::vector<SchoolSubject>& subjects, const QStringList& fieldTexts)
{
    // Holds one message per subject, empty for a valid mark; a text missing from a short list is
    // checked as an empty one.
    QStringList messages;
    for (size_t i = 0; i < subjects.size(); ++i)
        messages.append(Grading::validate(i < size_t(fieldTexts.size()) ? fieldTexts.at(qsizetype(i)) : QString(),
                                          subjects[i].max_marks));
    return messages;
}

bool MarksService::allValid(const QStringList& messages)
{
    return std::all_of(messages.begin(), messages.end(), [](const QString& m) { return m.isEmpty(); });
}

std::vector<StudentMark> MarksService::buildMarks(qint64 studentId, const std::vector<SchoolSubject>& subjects,
                                                  const QStringList& fieldTexts)
{
    std::vector<StudentMark> marks;
    marks.reserve(subjects.size());
    for (size_t i = 0; i < subjects.size(); ++i) {
        StudentMark mark;
        mark.student_id = studentId;
        mark.subject_id = subjects[i].id.value_or(0);
        // value() gives an empty text past the end of the list, where at() would be out of range.
        mark.marks = Grading::fieldValue(fieldTexts.value(qsizetype(i)));
        mark.grade = Grading::fieldGrade(fieldTexts.value(qsizetype(i)));
        mark.position = 0;
        marks.push_back(mark);
    }
    return marks;
}

MarksSummary MarksService::saveStudentMarks(const StudentRecord& student, const std::vector<SchoolSubject>& subjects,
                                            const QStringList& fieldTexts)
{
    if (!student.id)
        throw InvalidMarksError("the pupil has not been saved yet");
    // This needs its own check: validate() reads missing texts as empty and ignores surplus ones,
    // while the average divides by the number of texts.
    if (size_t(fieldTexts.size()) != subjects.size())
        throw InvalidMarksError("one mark text is needed per subject");
    if (!allValid(validate(subjects, fieldTexts)))
        throw InvalidMarksError("a mark is not a number between 0 and the subject's maximum");

    const MarksSummary summary = MarksSummary::fromFields(fieldTexts);
    const std::vector<StudentMark> marks = buildMarks(*student.id, subjects, fieldTexts);

    // A report must never be built from half a save: new marks beside an old total,
    // or new totals beside stale positions. The store's own operations nest inside
    // this transaction as savepoints, so only this commit makes anything visible.
    Transaction transaction(DatabaseService::database());
    DatabaseService::saveMarks(*student.id, marks);
    DatabaseService::updateStudentTotals(*student.id, summary.grade, summary.total, summary.average);
    ClassRanking::rerankClassNamed(student.class_name);
    transaction.commit();
    return summary;
}
