#pragma once

#include "models/school_subject.h"
#include "models/student_record.h"

#include <QString>
#include <QStringList>
#include <initializer_list>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

// What a teacher types into a pupil's mark fields, one text per subject in order.
QStringList typedMarks(std::initializer_list<const char*> items);

// One pupil of a class that TestSchool::build makes.
struct TestPupil {
    TestPupil(const QString& firstName, const QString& surnameName, const QString& streamName = QStringLiteral("A"),
              const QString& sexLetter = QStringLiteral("F"))
        : first(firstName), surname(surnameName), stream(streamName), sex(sexLetter)
    {
    }
    QString first;
    QString surname;
    QString stream;
    QString sex;
};

// What a class that TestSchool::build makes is, set in a chain:
// TestClass("Standard VII").withExam("MID-TERM EXAMINATION", "2026", 2).withSubjects({"Maths"}).
struct TestClass {
    explicit TestClass(const QString& className) : name(className) {}

    // The current exam's title and year ('' for the profile's) and term (0: none).
    TestClass& withExam(const QString& title, const QString& year, qint64 examTerm = 0)
    {
        examTitle = title;
        examYear = year;
        term = examTerm;
        return *this;
    }
    // The subjects in report order, each out of its maximum (50 where none is given).
    TestClass& withSubjects(const QStringList& names, const std::vector<double>& maximaInOrder = {})
    {
        subjects = names;
        maxima = maximaInOrder;
        return *this;
    }
    // The pupils, numbered from `no` in the order given.
    TestClass& withPupils(const std::vector<TestPupil>& list, qint64 no = 1)
    {
        pupils = list;
        firstNo = no;
        return *this;
    }

    QString name;
    QString examTitle;
    QString examYear;
    qint64 term = 0;
    QStringList subjects;
    std::vector<double> maxima;
    std::vector<TestPupil> pupils;
    qint64 firstNo = 1;
};

// The ids of what TestSchool::build made, in the order given.
struct BuiltClass {
    qint64 id = 0;
    std::vector<qint64> subjects;
    std::vector<qint64> pupils;
};

// Builds a school in the open test database through the record store, the way the
// app stores it, starting from an empty school (the seeded class is removed):
// classes with their streams and subjects, pupils, their marks (with the grade texts
// given here, stored as they are), totals and positions.
class TestSchool {
public:
    TestSchool();

    // A class placed after the others, with its exam, subjects and pupils.
    BuiltClass build(const TestClass& shape);

    // A class with these streams and subjects "Subject 1", "Subject 2", … (each out of
    // the given maximum), placed after the classes already there unless `orderIndex`
    // is given; returns its id.
    qint64 addClass(const QString& name, const QStringList& streams = {}, const std::vector<double>& subjectMaxima = {},
                    std::optional<qint64> orderIndex = std::nullopt);
    // A class placed after the others whose exam has this title and year ('' for the
    // profile's); returns its id.
    qint64 addClassWithExam(const QString& name, const QString& examTitle, const QString& examYear = {});
    // Adds subjects of these names in report order after the class's others; returns their ids.
    std::vector<qint64> addSubjects(qint64 classId, const QStringList& names);
    std::vector<SchoolSubject> subjects(qint64 classId) const;

    // Inserts a pupil with this number; totals start at 0 like a new registration.
    StudentRecord addPupil(qint64 no, const QString& first, const QString& surname, const QString& className,
                           const QString& stream = QStringLiteral("A"), const QString& sex = QStringLiteral("F"),
                           const QString& middle = QString());
    // Reads one pupil back by id.
    static StudentRecord pupil(qint64 id);

    // Saves one mark row per given subject (std::nullopt: no row for that subject),
    // each with `grade`; then the total of the marks, the average over the number of
    // subjects given and `overallGrade`.
    void giveMarks(qint64 pupilId, const std::vector<qint64>& subjectIds,
                   const std::vector<std::optional<double>>& marks, const QString& grade, const QString& overallGrade);
    void giveMarks(const StudentRecord& pupil, const std::vector<qint64>& subjectIds,
                   const std::vector<std::optional<double>>& marks, const QString& grade, const QString& overallGrade)
    {
        giveMarks(*pupil.id, subjectIds, marks, grade, overallGrade);
    }
    // Saves these typed marks (subject order) for each pupil, by pupil id, as one save
    // of the class's marks grid (MarksService), so grades, totals and positions are
    // the real ones.
    static void saveMarks(qint64 classId, const std::vector<std::pair<qint64, QStringList>>& marks);
    // The same for the class's pupils in number order: one list per pupil, an empty
    // list leaving that pupil without marks.
    static void saveMarksInOrder(qint64 classId, const std::vector<QStringList>& marks);

    // (subject_id, marks, grade, position) of a pupil's stored rows, by subject order.
    static std::vector<std::tuple<qint64, double, QString, qint64>> markRows(qint64 studentId);
    // Ranks the class as a save of marks does.
    void rank(qint64 classId);

    // Deletes the profile row, as in a database that never had one.
    void removeProfile();

private:
    qint64 insertClass(const QString& name, std::optional<qint64> orderIndex, const QString& examTitle,
                       const QString& examYear, qint64 term = 0);
};
