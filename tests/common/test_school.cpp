/*
 * Fills the record store with classes, subjects, pupils and marks for tests. The object holds no
 * data of its own: everything goes through the static stores, so a test database must be open
 * before one is constructed. Marks can go in two ways: giveMarks writes rows and totals straight
 * to the store with the grades it is handed, while saveMarks and saveMarksInOrder go through
 * MarksService, which works them out. After giveMarks, positions need a call to rank.
 */
#include "test_school.h"

#include "marks/class_ranking.h"
#include "marks/marks_service.h"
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

qint64 TestSchool::insertClass(const QString& name, std::optional<qint64> orderIndex, const QString& examTitle,
                               const QString& examYear, qint64 term)
{
    SchoolClass schoolClass;
    schoolClass.name = name;
    // One more than the number of classes: the first class in the emptied school gets 1, the next
    // 2.
    schoolClass.order_index = orderIndex ? *orderIndex : qint64(StructureStore::classes().size()) + 1;
    schoolClass.exam_title = examTitle;
    schoolClass.exam_year = examYear;
    schoolClass.exam_term = term;
    return StructureStore::insertClass(schoolClass);
}

BuiltClass TestSchool::build(const TestClass& shape)
{
    BuiltClass built;
    built.id = insertClass(shape.name, std::nullopt, shape.examTitle, shape.examYear, shape.term);
    for (int i = 0; i < shape.subjects.size(); ++i) {
        SchoolSubject subject;
        subject.class_id = built.id;
        subject.name = shape.subjects[i];
        // A list of maxima shorter than the subjects leaves the rest at the model's default: three
        // subjects with {100} give one out of 100 and two at the default.
        if (size_t(i) < shape.maxima.size())
            subject.max_marks = shape.maxima[size_t(i)];
        subject.order_index = i + 1;
        built.subjects.push_back(StructureStore::insertSubject(subject));
    }
    qint64 no = shape.firstNo;
    // Numbers run on from firstNo, so three pupils from 7 get 7, 8 and 9. A pupil is tied to the
    // class by its name, not its id, so shape.name must match the class inserted above.
    for (const TestPupil& pupil : shape.pupils)
        built.pupils.push_back(*addPupil(no++, pupil.first, pupil.surname, shape.name, pupil.stream, pupil.sex).id);
    return built;
}

qint64 TestSchool::addClass(const QString& name, const QStringList& streams, const std::vector<double>& subjectMaxima,
                            std::optional<qint64> orderIndex)
{
    const qint64 classId = insertClass(name, orderIndex, {}, {});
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

qint64 TestSchool::addClassWithExam(const QString& name, const QString& examTitle, const QString& examYear)
{
    return insertClass(name, std::nullopt, examTitle, examYear);
}

std::vector<qint64> TestSchool::addSubjects(qint64 classId, const QStringList& names)
{
    // Counted before the loop inserts anything, since each insert would raise the count: a class
    // with two subjects gets its new ones at 3 and 4.
    const qint64 before = qint64(subjects(classId).size());
    std::vector<qint64> ids;
    for (int i = 0; i < names.size(); ++i) {
        SchoolSubject subject;
        subject.class_id = classId;
        subject.name = names[i];
        subject.order_index = before + i + 1;
        ids.push_back(StructureStore::insertSubject(subject));
    }
    return ids;
}

std::vector<SchoolSubject> TestSchool::subjects(qint64 classId) const { return StructureStore::subjects(classId); }

StudentRecord TestSchool::addPupil(qint64 no, const QString& first, const QString& surname, const QString& className,
                                   const QString& stream, const QString& sex, const QString& middle)
{
    StudentRecord pupil;
    pupil.no = no;
    pupil.name = first;
    pupil.middle_name = middle;
    pupil.surname = surname;
    pupil.sex = sex;
    pupil.class_name = className;
    pupil.stream = stream;
    // The store's id is put into the record returned, so callers can dereference pupil.id without
    // reading the pupil back.
    pupil.id = PupilStore::insert(pupil);
    return pupil;
}

StudentRecord TestSchool::pupil(qint64 id)
{
    const auto rows = RecordsFile::connection().query(QStringLiteral("SELECT * FROM students WHERE id = ?"), {id});
    // Throws instead of returning a blank record, so a wrong id stops the test here and not in a
    // later comparison.
    if (rows.empty())
        throw std::runtime_error("no such pupil");
    return StudentRecord::fromMap(rows.front());
}

void TestSchool::giveMarks(qint64 pupilId, const std::vector<qint64>& subjectIds,
                           const std::vector<std::optional<double>>& marks, const QString& grade,
                           const QString& overallGrade)
{
    std::vector<StudentMark> rows;
    double total = 0;
    // Stops at the end of the shorter list; subjects beyond the marks given get no row.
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
    // Takes the pupil's whole set of rows at once, so pass all the subjects in one call instead of
    // one call per subject.
    MarksStore::replace(pupilId, rows);
    // Divides by every subject given, including those without a mark: 40 and std::nullopt over two
    // subjects make a total of 40 and an average of 20. With no subjects the average is 0, which
    // avoids dividing by zero.
    const double average = subjectIds.empty() ? 0 : total / double(subjectIds.size());
    MarksStore::saveTotals(pupilId, overallGrade, total, average);
}

void TestSchool::saveMarks(qint64 classId, const std::vector<std::pair<qint64, QStringList>>& marks)
{
    std::vector<PupilMarks> rows;
    for (const auto& [pupilId, typed] : marks)
        rows.push_back({pupilId, typed});
    MarksService::saveClassMarks(classId, rows);
}

void TestSchool::saveMarksInOrder(qint64 classId, const std::vector<QStringList>& marks)
{
    // The class must exist, as its name is dereferenced unchecked.
    const std::vector<StudentRecord> pupils = PupilStore::inClass(*StructureStore::className(classId));
    std::vector<std::pair<qint64, QStringList>> rows;
    for (size_t i = 0; i < pupils.size() && i < marks.size(); ++i) {
        // An empty list still uses up its pupil's place: {{"30"}, {}, {"40"}} gives marks to the
        // first and third pupils.
        if (!marks[i].isEmpty())
            rows.emplace_back(*pupils[i].id, marks[i]);
    }
    saveMarks(classId, rows);
}

std::vector<std::tuple<qint64, double, QString, qint64>> TestSchool::markRows(qint64 studentId)
{
    std::vector<std::tuple<qint64, double, QString, qint64>> rows;
    for (const StudentMark& m : MarksStore::marksOf(studentId))
        rows.emplace_back(m.subject_id, m.marks, m.grade, m.position);
    return rows;
}

void TestSchool::rank(qint64 classId) { ClassRanking::rerankClassWithId(classId); }

void TestSchool::removeProfile() { RecordsFile::connection().execute(QStringLiteral("DELETE FROM school_profile")); }

QStringList typedMarks(std::initializer_list<const char*> items)
{
    QStringList list;
    for (const char* item : items)
        list << QString::fromLatin1(item);
    return list;
}
