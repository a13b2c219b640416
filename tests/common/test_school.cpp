#include "test_school.h"

#include "store/marks_store.h"
#include "store/pupil_store.h"
#include "store/records_file.h"
#include "store/structure_store.h"

#include <stdexcept>

TestSchool::TestSchool()
{
    for (const SchoolClass& c : StructureStore::classes())
        StructureStore::deleteClass(*c.id);
}

qint64 TestSchool::addClass(const QString& name, const QStringList& streams, const std::vector<double>& subjectMaxima,
                            qint64 orderIndex)
{
    SchoolClass schoolClass;
    schoolClass.name = name;
    schoolClass.order_index = orderIndex;
    const qint64 classId = StructureStore::insertClass(schoolClass);
    for (const QString& streamName : streams) {
        SchoolStream stream;
        stream.class_id = classId;
        stream.name = streamName;
        StructureStore::insertStream(stream);
    }
    for (size_t i = 0; i < subjectMaxima.size(); ++i) {
        SchoolSubject subject;
        subject.class_id = classId;
        subject.name = QStringLiteral("Subject %1").arg(i + 1);
        subject.max_marks = subjectMaxima[i];
        subject.order_index = qint64(i + 1);
        StructureStore::insertSubject(subject);
    }
    return classId;
}

std::vector<SchoolSubject> TestSchool::subjects(qint64 classId) const { return StructureStore::subjects(classId); }

StudentRecord TestSchool::addPupil(qint64 no, const QString& first, const QString& surname, const QString& className,
                                   const QString& stream, const QString& middle)
{
    StudentRecord pupil;
    pupil.no = no;
    pupil.name = first;
    pupil.middle_name = middle;
    pupil.surname = surname;
    pupil.sex = QStringLiteral("F");
    pupil.class_name = className;
    pupil.stream = stream;
    pupil.id = PupilStore::insert(pupil);
    return pupil;
}

StudentRecord TestSchool::pupil(qint64 id)
{
    const auto rows = RecordsFile::connection().query(QStringLiteral("SELECT * FROM students WHERE id = ?"), {id});
    if (rows.empty())
        throw std::runtime_error("no such pupil");
    return StudentRecord::fromMap(rows.front());
}

std::vector<std::tuple<qint64, double, QString, qint64>> TestSchool::markRows(qint64 studentId)
{
    std::vector<std::tuple<qint64, double, QString, qint64>> rows;
    for (const StudentMark& m : MarksStore::marksOf(studentId))
        rows.emplace_back(m.subject_id, m.marks, m.grade, m.position);
    return rows;
}

QStringList typedMarks(std::initializer_list<const char*> items)
{
    QStringList list;
    for (const char* item : items)
        list << QString::fromLatin1(item);
    return list;
}
