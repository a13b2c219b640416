/*
 * Fills the record store for a test through the same store classes for structure, pupils and
 * marks, with ids passed from one step to the next. Classes come first, then their subjects and
 * pupils, then marks, and rank() last, because giveMarks() saves totals without ranking the class.
 */
#include "school_builder.h"

#include "results/class_ranking.h"
#include "store/marks_store.h"
#include "store/pupil_store.h"
#include "store/records_file.h"
#include "store/structure_store.h"

SchoolBuilder::SchoolBuilder()
{
    // Deletes every class the store holds, however many there are.
    for (const SchoolClass& schoolClass : StructureStore::classes())
        StructureStore::deleteClass(*schoolClass.id);
}

qint64 SchoolBuilder::addClass(const QString& name, const QString& examTitle, const QString& examYear)
{
    SchoolClass schoolClass;
    schoolClass.name = name;
    // Puts the new class after those present: with two classes stored it gets 3.
    schoolClass.order_index = qint64(StructureStore::classes().size()) + 1;
    schoolClass.exam_title = examTitle;
    schoolClass.exam_year = examYear;
    return StructureStore::insertClass(schoolClass);
}

std::vector<qint64> SchoolBuilder::addSubjects(qint64 classId, const QStringList& names)
{
    std::vector<qint64> ids;
    for (int i = 0; i < names.size(); ++i) {
        SchoolSubject subject;
        subject.class_id = classId;
        subject.name = names[i];
        subject.order_index = i + 1;
        ids.push_back(StructureStore::insertSubject(subject));
    }
    return ids;
}

// The pupil is tied to a class by the name given here, not by the id addClass() returned, so the
// two names must match.
qint64 SchoolBuilder::addPupil(qint64 no, const QString& name, const QString& surname, const QString& className,
                               const QString& sex, const QString& stream)
{
    StudentRecord pupil;
    pupil.no = no;
    pupil.name = name;
    pupil.surname = surname;
    pupil.class_name = className;
    pupil.sex = sex;
    pupil.stream = stream;
    return PupilStore::insert(pupil);
}

void SchoolBuilder::giveMarks(qint64 pupilId, const std::vector<qint64>& subjectIds,
                              const std::vector<std::optional<double>>& marks, const QString& grade,
                              const QString& overallGrade)
{
    std::vector<StudentMark> rows;
    double total = 0;
    for (size_t i = 0; i < subjectIds.size() && i < marks.size(); ++i) {
        if (!marks[i])
            continue;
        StudentMark mark;
        mark.student_id = pupilId;
        mark.subject_id = subjectIds[i];
        mark.marks = *marks[i];
        mark.grade = grade;
        rows.push_back(mark);
        total += *marks[i];
    }
    MarksStore::replace(pupilId, rows);
    // The average is over all the subjects given, including those without a mark. Marks of 80,
    // none and 70 in three subjects save two rows, a total of 150 and an average of 50, not 75. An
    // empty subject list gives 0 instead of a division by zero.
    const double average = subjectIds.empty() ? 0 : total / double(subjectIds.size());
    MarksStore::saveTotals(pupilId, overallGrade, total, average);
}

void SchoolBuilder::rank(qint64 classId) { ClassRanking::rerankClassWithId(classId); }

void SchoolBuilder::removeProfile() { RecordsFile::connection().execute(QStringLiteral("DELETE FROM school_profile")); }
