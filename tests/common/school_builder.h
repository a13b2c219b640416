#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// Builds test schools in the record store through the store's table classes, the way the app
// stores them: classes, subjects, pupils, their marks (with the grade texts given
// here, stored as they are), totals and positions.
class SchoolBuilder {
public:
    // Removes the seeded class so each test starts with only what it adds.
    SchoolBuilder();

    qint64 addClass(const QString& name, const QString& examTitle = {}, const QString& examYear = {});
    // Adds the subjects in report order; returns their ids.
    std::vector<qint64> addSubjects(qint64 classId, const QStringList& names);
    qint64 addPupil(qint64 no, const QString& name, const QString& surname, const QString& className,
                    const QString& sex = QStringLiteral("F"), const QString& stream = QStringLiteral("A"));
    // Saves one mark row per given subject (std::nullopt: no row for that subject),
    // each with `grade`; then the total of the marks, the average over `subjectCount`
    // and `overallGrade`.
    void giveMarks(qint64 pupilId, const std::vector<qint64>& subjectIds, const std::vector<std::optional<double>>& marks,
                   const QString& grade, const QString& overallGrade);
    // Ranks the class as a save of marks does.
    void rank(qint64 classId);
    // Deletes the profile row, as in a database that never had one.
    void removeProfile();
};
