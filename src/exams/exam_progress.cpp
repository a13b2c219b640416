/*
 * Compares pupils' figures in one exam with those of the exam they sat before it, and lists a
 * single pupil's exams. For a group of pupils it reads their earlier results first, then loads
 * each distinct previous exam once, and last walks the pupils, joining both exams' marks through
 * maps keyed by pupil and subject. Those maps hold pointers into the vectors they were built from,
 * so the vectors must stay alive and unchanged while the comparison runs. A pupil's history puts
 * the current exam ahead of the closed ones and covers former pupils too.
 */
#include "exams/exam_progress.h"

#include "calendar/exam_texts.h"
#include "marks/grading.h"
#include "pupils/school_names.h"
#include "store/exam_store.h"
#include "store/profile_store.h"
#include "store/promotion_store.h"
#include "store/pupil_store.h"
#include "store/read_transaction.h"
#include "store/records_file.h"
#include "store/structure_store.h"

#include <set>

namespace {

using Sitting = ExamProgress::Sitting;

Sitting sittingOf(const ExamStore::PupilResult& row)
{
    Sitting sitting;
    sitting.examId = row.examId;
    sitting.className = row.className;
    sitting.title = row.title;
    sitting.year = row.year;
    sitting.term = row.term;
    sitting.total = row.total;
    sitting.average = row.average;
    sitting.grade = row.overallGrade;
    sitting.position = row.overallPosition;
    sitting.classSize = row.classSize;
    return sitting;
}

// The exam gives the names and the class size, the pupil's record the figures, so the record's
// stored total, average and position must already belong to this exam.
Sitting sittingOf(const ExamProgress::Exam& exam, const StudentRecord& pupil)
{
    Sitting sitting;
    sitting.examId = exam.closedExamId.value_or(0);
    sitting.className = exam.className;
    sitting.title = exam.title;
    sitting.year = exam.year;
    sitting.term = exam.term;
    sitting.total = pupil.total;
    sitting.average = pupil.average;
    sitting.grade = pupil.overall_grade;
    sitting.position = pupil.overall_position;
    sitting.classSize = exam.classSize;
    return sitting;
}

using MarkKey = std::pair<qint64, qint64>;  // pupil id, subject id

// The marks by pupil and subject; the later row wins, as on the documents.
std::map<MarkKey, const StudentMark*> marksByKey(const std::vector<StudentMark>& marks)
{
    // The values point into marks, so that vector must outlive the map and must not grow
    // meanwhile. Assigning through operator[] lets a later row replace an earlier one; emplace
    // would keep the first.
    std::map<MarkKey, const StudentMark*> byKey;
    for (const StudentMark& mark : marks)
        byKey[{mark.student_id, mark.subject_id}] = &mark;
    return byKey;
}

const StudentMark* markOf(const std::map<MarkKey, const StudentMark*>& marks, qint64 pupil, qint64 subject)
{
    // A pupil without a row for the subject gives nullptr, which is not the same as a row marked
    // absent; the caller tests for both.
    const auto found = marks.find({pupil, subject});
    return found == marks.end() ? nullptr : found->second;
}

// The pupils with a paper marked absent among these marks.
std::set<qint64> pupilsWithAbsentPapers(const std::vector<StudentMark>& marks)
{
    std::set<qint64> pupils;
    for (const StudentMark& mark : marks) {
        if (Grading::isAbsent(mark))
            pupils.insert(mark.student_id);
    }
    return pupils;
}

// A previous exam's subjects and marks, read once for every pupil whose previous exam it is.
struct EarlierExam {
    // Stays empty when the caller supplied the marks; byKey then points into the caller's vector
    // instead.
    std::vector<StudentMark> marks;
    // Built once marks is filled. Reassigning marks afterwards would leave these pointers
    // dangling.
    std::map<MarkKey, const StudentMark*> byKey;
    std::map<qint64, qint64> subjectOf;  // this exam's subject id -> the earlier exam's of the same name
    std::set<qint64> absent;             // pupils who missed a paper of it
};

}  // namespace

QString ExamProgress::Sitting::shortTitle() const { return ExamTexts::shortTitle(title, term); }

QString ExamProgress::Sitting::label() const
{
    ClosedExam exam;
    exam.title = title;
    exam.year = year;
    exam.term = term;
    return ExamTexts::label(exam);
}

QString ExamProgress::Sitting::positionText() const
{
    // A class size of 0 also ends here, because any position above 0 is past it.
    if (position <= 0 || position > classSize)
        return QStringLiteral("-");
    return QStringLiteral("%1 of %2").arg(position).arg(classSize);
}

std::map<qint64, ExamProgress::Progress> ExamProgress::ofPupils(const Exam& exam,
                                                                const std::vector<StudentRecord>& pupils,
                                                                const std::vector<SchoolSubject>& subjects,
                                                                const std::vector<StudentMark>& marks,
                                                                const std::map<qint64, KnownExam>& known)
{
    // Pointers into the caller's pupils, so that the last loop visits exactly those whose ids were
    // queried.
    std::vector<const StudentRecord*> reported;
    std::vector<qint64> ids;
    for (const StudentRecord& pupil : pupils) {
        if (pupil.id && pupil.total > 0) {
            reported.push_back(&pupil);
            ids.push_back(*pupil.id);
        }
    }
    std::map<qint64, Progress> progress;
    if (ids.empty())
        return progress;

    ReadTransaction read(RecordsFile::connection());
    // Each pupil's earlier exams with a card, oldest first (the rows come by pupil,
    // then exam id), as many as the trend shows before this exam: the latest is the
    // previous exam. An exam whose every paper the pupil missed is left out: it has
    // nothing to compare with.
    const std::vector<ExamStore::PupilResult> rows =
        ExamStore::latestResultsOfPupils(ids, exam.closedExamId, int(kTrendLength - 1));
    // Pointers into rows, which lives until the method returns. A list comes into being with its
    // first push_back, so none is empty and back() is the pupil's latest exam.
    std::map<qint64, std::vector<const ExamStore::PupilResult*>> earlier;
    for (const ExamStore::PupilResult& row : rows) {
        if (row.total > 0)
            earlier[row.studentId].push_back(&row);
    }
    std::map<qint64, EarlierExam> previousExams;
    for (const auto& entry : earlier) {
        const qint64 examId = entry.second.back()->examId;
        // Pupils can share a previous exam, which is loaded for the first of them. If 38 pupils
        // last sat exam 12 and 2 last sat exam 9, two exams are loaded.
        if (previousExams.count(examId))
            continue;
        // std::map does not move its elements when others are added, so this reference and the
        // pointers kept in byKey stay valid.
        EarlierExam& kept = previousExams[examId];
        const auto read = known.find(examId);
        // Both lists are needed: an exam known by just its subjects or just its marks is read from
        // the store like an unknown one.
        const bool isKnown = read != known.end() && read->second.subjects && read->second.marks;
        const std::vector<SchoolSubject> earlierSubjects =
            isKnown ? *read->second.subjects : ExamStore::subjects(examId);
        // The ids may differ between the two exams, so subjects are paired by name. The first
        // earlier subject that matches wins; a subject without a match gets no entry.
        for (const SchoolSubject& subject : subjects) {
            for (const SchoolSubject& earlierSubject : earlierSubjects) {
                if (subject.id && earlierSubject.id && SchoolNames::same(earlierSubject.name, subject.name)) {
                    kept.subjectOf[*subject.id] = *earlierSubject.id;
                    break;
                }
            }
        }
        // The marks must be in place before byKey and absent are built from them below.
        if (!isKnown)
            kept.marks = ExamStore::marks(examId);
        const std::vector<StudentMark>& earlierMarks = isKnown ? *read->second.marks : kept.marks;
        kept.byKey = marksByKey(earlierMarks);
        kept.absent = pupilsWithAbsentPapers(earlierMarks);
    }

    const std::map<MarkKey, const StudentMark*> current = marksByKey(marks);
    const std::set<qint64> absentNow = pupilsWithAbsentPapers(marks);
    for (const StudentRecord* pupil : reported) {
        const auto found = earlier.find(*pupil->id);
        if (found == earlier.end())
            continue;
        const std::vector<const ExamStore::PupilResult*>& before = found->second;
        const EarlierExam& previousExam = previousExams.at(before.back()->examId);
        Progress entry;
        entry.previous = sittingOf(*before.back());
        for (const SchoolSubject& subject : subjects) {
            if (!subject.id)
                continue;
            SubjectChange change;
            const StudentMark* now = markOf(current, *pupil->id, *subject.id);
            const auto earlierSubject = previousExam.subjectOf.find(*subject.id);
            const StudentMark* then = earlierSubject == previousExam.subjectOf.end()
                                          ? nullptr
                                          : markOf(previousExam.byKey, *pupil->id, earlierSubject->second);
            // An absent paper shows in the previous column too, so the text is set before absence
            // is looked at.
            if (then)
                change.previousText = Grading::markCellText(*then);
            // The previous total does not ask for a mark now, while the change below does. With
            // Maths 34.0 then and 37.5 now, and English 40 then but absent now, the previous total
            // is 340 + 400 = 740 tenths and the total change is 35.
            if (then && !Grading::isAbsent(*then))
                entry.previousTotalTenths = entry.previousTotalTenths.value_or(0) + Grading::tenths(then->marks);
            if (then && now && !Grading::isAbsent(*then) && !Grading::isAbsent(*now)) {
                change.changeTenths = Grading::tenths(now->marks) - Grading::tenths(then->marks);
                entry.totalChangeTenths = entry.totalChangeTenths.value_or(0) + *change.changeTenths;
            }
            // Stored even without a previous mark, so each subject with an id has an entry, if
            // need be with empty text and no change.
            entry.subjects[*subject.id] = change;
        }
        // A paper missed in either exam rules the comparison out, even in a subject the other exam
        // does not have.
        if (!absentNow.count(*pupil->id) && !previousExam.absent.count(*pupil->id))
            entry.averageChangeTenths = Grading::tenths(pupil->average) - Grading::tenths(entry.previous.average);
        // A lower number is a better place, so this exam's is taken from the previous one: 12th
        // then and 9th now gives 3, the reverse gives -3.
        if (pupil->overall_position > 0 && entry.previous.position > 0)
            entry.positionChange = entry.previous.position - pupil->overall_position;
        // Leaves room for this exam's own point: with 5 earlier exams it starts at 0, with 7 at 7
        // - 5 = 2, and both trends end with 6 points.
        const size_t first = before.size() >= kTrendLength ? before.size() - (kTrendLength - 1) : 0;
        for (size_t i = first; i < before.size(); ++i)
            entry.trend.push_back(sittingOf(*before[i]));
        entry.trend.push_back(sittingOf(exam, *pupil));
        progress.emplace(*pupil->id, std::move(entry));
    }
    return progress;
}

ExamProgress::PupilHistory ExamProgress::history(qint64 studentId)
{
    PupilHistory history;
    ReadTransaction read(RecordsFile::connection());
    history.school = ProfileStore::first();
    if (const std::optional<StudentRecord> pupil = PupilStore::find(studentId)) {
        history.found = true;
        history.no = pupil->no;
        history.name = pupil->fullName();
        history.sex = pupil->sex;
        history.className = pupil->class_name;
        history.stream = pupil->stream;
        if (pupil->hasMarks()) {
            // The current exam of the pupil's class, named as its documents name it.
            const std::optional<SchoolProfile>& profile = history.school;
            // Starts with just the name, so a class that is not in the stored list still gets its
            // title and year worked out, from the profile and an otherwise empty class.
            SchoolClass schoolClass;
            schoolClass.name = pupil->class_name;
            for (const SchoolClass& stored : StructureStore::classes()) {
                if (stored.name == pupil->class_name) {
                    schoolClass = stored;
                    break;
                }
            }
            Exam exam;
            exam.className = pupil->class_name;
            exam.title = ExamTexts::effectiveTitle(schoolClass, profile);
            exam.year = ExamTexts::effectiveYear(schoolClass, profile);
            exam.term = schoolClass.exam_term;
            // Counts the classmates with marks, this pupil included: a class of 40 with 38 marked
            // gives 38.
            for (const StudentRecord& classmate : PupilStore::inClass(pupil->class_name))
                exam.classSize += classmate.hasMarks() ? 1 : 0;
            history.exams.push_back(sittingOf(exam, *pupil));
        }
    } else {
        for (const FormerStudent& former : PromotionStore::formerStudents()) {
            if (former.id() != studentId)
                continue;
            history.found = true;
            history.former = true;
            history.no = former.student.no;
            history.name = former.student.fullName();
            history.sex = former.student.sex;
            history.className = former.student.class_name;
            history.stream = former.student.stream;
            history.leftAt = former.left_at;
            break;
        }
    }
    // Runs whether or not the pupil was found, so exams can be listed while found is false.
    const std::vector<ExamStore::PupilResult> rows = ExamStore::resultsOfPupils({studentId}, std::nullopt);
    // The rows are walked backwards to put the newest first; a current exam was added earlier and
    // so stays at the front.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
        history.exams.push_back(sittingOf(*row));
    return history;
}

QString ExamProgress::changeText(qint64 tenths)
{
    // Formatted without its sign, because QString::number would write a hyphen. For -7 this gives
    // 0.7, and the minus sign goes in front below.
    const QString size = QString::number(double(tenths < 0 ? -tenths : tenths) / 10.0, 'f', 1);
    if (tenths > 0)
        return QStringLiteral("+") + size;
    if (tenths < 0)
        return QString(QChar(0x2212)) + size;
    return size;
}

QString ExamProgress::placesText(qint64 places)
{
    if (places > 0)
        return QStringLiteral("up %1").arg(places);
    if (places < 0)
        return QStringLiteral("down %1").arg(-places);
    return QStringLiteral("same");
}
