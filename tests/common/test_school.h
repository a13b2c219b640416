#pragma once

#include "models/school_subject.h"
#include "models/student_record.h"

#include <QString>
#include <QStringList>
#include <initializer_list>
#include <tuple>
#include <vector>

// What a teacher types into a pupil's mark fields, one text per subject in order.
QStringList typedMarks(std::initializer_list<const char*> items);

// Builds classes, subjects and pupils in the open test database through the record
// store, starting from an empty school (the seeded class is removed).
class TestSchool {
public:
    TestSchool();

    // A class with these streams and subjects (each with the given maximum); returns its id.
    qint64 addClass(const QString& name, const QStringList& streams, const std::vector<double>& subjectMaxima,
                    qint64 orderIndex = 0);
    std::vector<SchoolSubject> subjects(qint64 classId) const;
    // Inserts a pupil with this number; totals start at 0 like a new registration.
    StudentRecord addPupil(qint64 no, const QString& first, const QString& surname, const QString& className,
                           const QString& stream = QStringLiteral("A"), const QString& middle = QString());
    // Reads one pupil back by id.
    static StudentRecord pupil(qint64 id);
    // (subject_id, marks, grade, position) of a pupil's stored rows, by subject order.
    static std::vector<std::tuple<qint64, double, QString, qint64>> markRows(qint64 studentId);
};
