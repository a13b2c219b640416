#include "marks/marks_service.h"

#include "marks/class_ranking.h"
#include "marks/grading.h"
#include "marks/marks_columns.h"
#include "sheets/sheet_saver.h"
#include "store/marks_store.h"
#include "store/pupil_store.h"
#include "store/records_file.h"
#include "store/structure_store.h"
#include "store/transaction.h"

#include <algorithm>
#include <map>

QStringList MarksService::validate(const std::vector<SchoolSubject>& subjects, const QStringList& fieldTexts)
{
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

std::vector<StudentMark> MarksService::storedMarks(qint64 studentId) { return MarksStore::marksOf(studentId); }

std::vector<StudentMark> MarksService::buildMarks(qint64 studentId, const std::vector<SchoolSubject>& subjects,
                                                  const QStringList& fieldTexts)
{
    std::vector<StudentMark> marks;
    marks.reserve(subjects.size());
    for (size_t i = 0; i < subjects.size(); ++i) {
        StudentMark mark;
        mark.student_id = studentId;
        mark.subject_id = subjects[i].id.value_or(0);
        // Stored as the tenths it counts for in the total: the same double that the
        // text reads as once validation has refused a second decimal. "ABS" counts 0.
        mark.marks = double(Grading::tenths(Grading::fieldValue(fieldTexts.value(qsizetype(i))))) / 10.0;
        mark.grade = Grading::fieldGrade(fieldTexts.value(qsizetype(i)));
        mark.position = 0;
        marks.push_back(mark);
    }
    return marks;
}

MarksSummary MarksService::saveStudentMarks(const StudentRecord& student, const std::vector<SchoolSubject>& subjects,
                                            const QStringList& fieldTexts, const std::optional<OpenedExam>& openedOn)
{
    if (!student.id)
        throw InvalidMarksError("the pupil has not been saved yet");
    if (size_t(fieldTexts.size()) != subjects.size())
        throw InvalidMarksError("one mark text is needed per subject");
    if (!allValid(validate(subjects, fieldTexts)))
        throw InvalidMarksError("a mark is not a number between 0 and the subject's maximum");

    // A report must never be built from half a save: new marks beside an old total,
    // or new totals beside stale positions. The store's own operations nest inside
    // this transaction as savepoints, so only this commit makes anything visible.
    Transaction transaction(RecordsFile::connection());
    if (openedOn)
        openedOn->confirmCurrent(OpenedExam::Work::Marks);
    const MarksSummary summary = writePupilMarks(*student.id, subjects, fieldTexts);
    ClassRanking::rerankClassNamed(student.class_name);
    transaction.commit();
    return summary;
}

MarksSummary MarksService::writePupilMarks(qint64 studentId, const std::vector<SchoolSubject>& subjects,
                                           const QStringList& fieldTexts)
{
    const MarksSummary summary = MarksSummary::fromFields(fieldTexts);
    MarksStore::replace(studentId, buildMarks(studentId, subjects, fieldTexts));
    MarksStore::saveTotals(studentId, summary.grade, summary.total, summary.average);
    return summary;
}

std::vector<MarksSummary> MarksService::saveClassMarks(qint64 classId, const std::vector<PupilMarks>& pupils,
                                                       const std::optional<OpenedExam>& openedOn)
{
    // BEGIN IMMEDIATE before the first read: the subjects, members and stored marks
    // checked and kept are the ones written against, whoever else writes meanwhile.
    Transaction transaction(RecordsFile::connection());
    if (openedOn)
        openedOn->confirmCurrent(OpenedExam::Work::Marks);
    const std::optional<QString> className = StructureStore::className(classId);
    if (!className)
        throw InvalidMarksError("the class no longer exists");
    const std::vector<SchoolSubject> subjects = StructureStore::subjects(classId);

    for (const PupilMarks& row : pupils) {
        const std::optional<StudentRecord> found = PupilStore::find(row.studentId);
        if (!found)
            throw InvalidMarksError("a pupil of the list is no longer registered");
        const StudentRecord& pupil = *found;
        const std::string who =
            QStringLiteral("No. %1 %2").arg(pupil.no).arg(pupil.fullName().simplified()).toStdString();
        if (pupil.class_name != *className)
            throw InvalidMarksError(who + " is not in " + className->toStdString());
        if (size_t(row.fieldTexts.size()) != subjects.size() ||
            (!row.keepStored.empty() && row.keepStored.size() != subjects.size()))
            throw InvalidMarksError(who + ": one mark is needed per subject of the class");
        const QStringList messages = validate(subjects, row.fieldTexts);
        for (qsizetype i = 0; i < messages.size(); ++i) {
            if (!messages[i].isEmpty() && !row.keeps(i))
                throw InvalidMarksError(who + ", " + subjects[size_t(i)].name.toStdString() + ": " +
                                        messages[i].toStdString());
        }
    }

    // The class's stored marks as they are now; the last row of a pupil and subject
    // wins, as on the reports.
    std::map<std::pair<qint64, qint64>, StudentMark> stored;
    for (const StudentMark& mark : MarksStore::classMarks(classId))
        stored[{mark.student_id, mark.subject_id}] = mark;

    std::vector<MarksSummary> summaries;
    summaries.reserve(pupils.size());
    for (const PupilMarks& row : pupils) {
        const std::vector<StudentMark> typed = buildMarks(row.studentId, subjects, row.fieldTexts);
        std::vector<StudentMark> marks;
        QStringList texts;
        bool changed = false;
        for (size_t i = 0; i < subjects.size(); ++i) {
            const auto held = stored.find({row.studentId, subjects[i].id.value_or(0)});
            if (row.keeps(qsizetype(i))) {
                // Carried exactly as stored, even a mark the form would now refuse.
                if (held != stored.end())
                    marks.push_back(held->second);
                texts.append(held != stored.end() ? Grading::storedFieldText(held->second) : QString());
                continue;
            }
            marks.push_back(typed[i]);
            texts.append(row.fieldTexts.at(qsizetype(i)));
            changed = changed || held == stored.end() || held->second.marks != typed[i].marks ||
                      held->second.grade != typed[i].grade;
        }
        const MarksSummary summary = MarksSummary::fromFields(texts);
        summaries.push_back(summary);
        // A row that stores what is stored already is left as it is, totals too:
        // saving an exported file back changes nothing.
        if (!changed)
            continue;
        MarksStore::replace(row.studentId, marks);
        MarksStore::saveTotals(row.studentId, summary.grade, summary.total, summary.average);
        for (const StudentMark& mark : marks)
            stored[{mark.student_id, mark.subject_id}] = mark;
    }
    ClassRanking::rerankClass(classId, *className);
    transaction.commit();
    return summaries;
}

void MarksService::saveSheet(const ClassSheet& sheet)
{
    try {
        saveClassMarks(sheet.classId(), MarksColumns::changedRows(sheet), sheet.openedOn());
    } catch (const InvalidMarksError& error) {
        throw SheetRefusal(QString::fromUtf8(error.what()));
    }
}
