/*
 * Turns a mark sheet typed into a test into the subject and mark rows of a CountedExam, and puts a
 * result's figures into one line of text to compare.
 */
#include "mark_sheet.h"

#include "marks/grading.h"

CountedExam MarkSheet::counted(qint64 firstSubjectId) const
{
    CountedExam exam;
    exam.title = title;
    exam.weight = weight;
    for (size_t i = 0; i < subjects.size(); ++i) {
        SchoolSubject subject;
        // Three subjects from 11 get 11, 12 and 13. The mark rows below repeat this sum, so a
        // pupil's texts must follow the order of the subjects.
        subject.id = firstSubjectId + qint64(i);
        subject.name = subjects[i].name;
        subject.max_marks = subjects[i].maxMarks;
        subject.order_index = qint64(i) + 1;
        exam.subjects.push_back(subject);
    }
    for (const auto& [pupil, texts] : marks) {
        for (qsizetype i = 0; i < texts.size(); ++i) {
            if (texts[i] == QStringLiteral("-"))
                continue;
            StudentMark mark;
            mark.student_id = pupil;
            mark.subject_id = firstSubjectId + i;
            mark.marks = Grading::fieldValue(texts[i]);
            mark.grade = Grading::fieldGrade(texts[i]);
            exam.marks.push_back(mark);
        }
    }
    return exam;
}

QString subjectLine(const WeightedResult::SubjectResult& subject)
{
    // positionText() can print "-" for no place; the overall place below is a plain number.
    return subject.markText() + QLatin1Char(' ') + subject.grade + QLatin1Char(' ') + subject.positionText();
}

QString pupilLine(const WeightedResult::Pupil& pupil)
{
    return pupil.summary.totalText() + QLatin1Char(' ') + pupil.summary.averageText() + QLatin1Char(' ') +
           pupil.summary.gradeText() + QLatin1Char(' ') + QString::number(pupil.position);
}
